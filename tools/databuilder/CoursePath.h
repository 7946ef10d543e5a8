#pragma once
// The course path as the stage lays it from a course's command list, laid by the stage's own code: the eased height
// of every step and the course state each step records (event, height percentage, camera mode, fly or scramble), and
// the step at which a stage-end command fires. The builder derives spawn heights, the terrain matrix and the course
// checks from it, so they agree with the path the game lays.
//
// Two rules meet at step 20000. The course set-up lays steps 1..20000 at once and takes a command when its list
// reaches the step (C[c].step <= s); from then on each course step lays the point 10001 ahead of the camera and takes
// a command when the camera is 10000 behind it (C[c].step <= s - 1). The set-up also clears the fly or scramble flag
// and the stage end after laying its steps, so only commands taken after step 20000 set them for the course.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/EngineLimits.h"
#include "engine/Trigonom.h"
#include "stage/Stage.h"
#include "stage/StageConstants.h"

namespace tools {

struct CourseCommandSource {
    std::int32_t step = 0;
    std::int32_t code = 0;
    float height = 0;
    int line = 0;  // the source line, for messages
};

inline constexpr std::int32_t kLastCommandStep = 0x7FFFFFFF;  // a step the course never reaches
inline constexpr int kCourseStartStep = stage::kCourseStartStep;  // the camera's step after the course set-up
inline constexpr int kCourseAhead = stage::kCourseAhead;           // the path is laid this far ahead of the camera
inline constexpr int kSetUpSteps = stage::kCourseSetUpSteps;       // the steps the course set-up lays at once
inline constexpr int kGroundRowSteps = stage::kGroundRowSteps;     // the scenery makes one ground row every 1000 steps
inline constexpr int kStepsPerMatrixRow = 10;                // a matrix row is 20 units of course z
inline constexpr int kMatrixSteps = stage::kMatrixRows * kStepsPerMatrixRow;
// The steps the builder follows: the matrix's steps and the two ground rows the last matrix row reaches into.
inline constexpr int kPathSteps = kMatrixSteps + 2 * kGroundRowSteps + 1;

inline constexpr int kStageEndCode = 38;
inline constexpr int kFlyCode = 36;
inline constexpr int kScrambleCode = 37;

struct CoursePathStep {
    float height = 0;
    std::int8_t event = 0;
    std::int8_t heightPercent = 0;
    std::int8_t camera = 0;
    std::int8_t scramble = 0;
    std::int16_t command = 0;  // the list index of the record whose segment holds the step
};

using RandomTable = std::array<std::uint32_t, engine::kRandomTableSize>;

// While alive, the game's trigonometry tables are the ones our "TRIGONOM.TBL" holds, with `random` (when given) as
// the random table; the tables before are back afterwards.
class GameTables {
public:
    explicit GameTables(const RandomTable* random = nullptr);
    ~GameTables();
    GameTables(const GameTables&) = delete;
    GameTables& operator=(const GameTables&) = delete;

private:
    std::unique_ptr<engine::TrigonomTables> saved_;
};

// A stage holding the command list in its course record, with `startHeight` in front of the list and the scenery
// of `scenerySelector` (none outside 0..7), ready for its course set-up.
std::unique_ptr<stage::Stage> stageWithCourse(const std::vector<CourseCommandSource>& commands, float startHeight,
                                              int scenerySelector);

class CoursePath {
public:
    CoursePath() = default;
    // `startHeight` is the height key the course holds in front of its list (slope 0). `commands` must be ordered
    // by step and end with a record that is never reached.
    CoursePath(const std::vector<CourseCommandSource>& commands, float startHeight);

    const std::vector<CourseCommandSource>& commands() const { return commands_; }
    float startHeight() const { return startHeight_; }

    bool empty() const { return steps_.empty(); }
    // `step` in 0..kPathSteps - 1.
    const CoursePathStep& at(int step) const { return steps_.at(static_cast<std::size_t>(step)); }
    float heightAt(int step) const { return at(step).height; }

    // The camera's step when a stage-end command fires (10000 behind the path's front), or -1 when none does after
    // the set-up. `stageEndCommand` is the list index of that command.
    int stageEndStep() const { return stageEndStep_; }
    int stageEndCommand() const { return stageEndCommand_; }
    // Stage-end commands that the set-up takes and then forgets: the list index of the first, or -1.
    int swallowedStageEndCommand() const { return swallowedStageEnd_; }

private:
    std::vector<CourseCommandSource> commands_;
    float startHeight_ = 0;
    std::vector<CoursePathStep> steps_;
    int stageEndStep_ = -1;
    int stageEndCommand_ = -1;
    int swallowedStageEnd_ = -1;
};

}  // namespace tools
