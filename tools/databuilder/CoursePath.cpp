#include "tools/databuilder/CoursePath.h"

#include <algorithm>
#include <stdexcept>

namespace tools {

namespace {

constexpr int kNoScenery = -1;

}  // namespace

GameTables::GameTables(const RandomTable* random) : saved_(std::make_unique<engine::TrigonomTables>(engine::Trigonom::tables()))
{
    engine::Trigonom::loadGeneratedTables();
    if (random)
        std::copy(random->begin(), random->end(), engine::Trigonom::tables().random);
}

GameTables::~GameTables()
{
    engine::Trigonom::tables() = *saved_;
}

std::unique_ptr<stage::Stage> stageWithCourse(const std::vector<CourseCommandSource>& commands, float startHeight,
                                              int scenerySelector)
{
    if (commands.size() > static_cast<std::size_t>(stage::kCourseCommandCapacity))
        throw std::logic_error("a course holds at most 400 commands");
    auto stage = std::make_unique<stage::Stage>();
    stage::StageCourse& course = stage->course;
    course.leadStep = 0;
    course.leadHeight = startHeight;
    for (std::size_t i = 0; i < commands.size(); ++i)
        course.commands[i] = {commands[i].step, commands[i].code, commands[i].height};
    course.commandCount = static_cast<std::int32_t>(commands.size());
    stage->commands = course.commands;
    stage->commandCount = course.commandCount;
    stage->scenerySelector = scenerySelector;
    return stage;
}

// The stage lays the path as the game does; each step is read from its ring as it is laid. The course steps run
// without ticks, so the turns and the speed (which the ticks drive) are not the game's: the builder reads neither.
CoursePath::CoursePath(const std::vector<CourseCommandSource>& commands, float startHeight)
    : commands_(commands), startHeight_(startHeight)
{
    if (commands.empty() || commands.back().step != kLastCommandStep)
        throw std::logic_error("a course path needs a list that ends with a record it never reaches");
    steps_.resize(kPathSteps);
    const GameTables tables;
    const std::unique_ptr<stage::Stage> stage = stageWithCourse(commands, startHeight, kNoScenery);
    auto record = [&](int step, int scramble) {
        const int j = stage::pathIndex(step);
        CoursePathStep& out = steps_[static_cast<std::size_t>(step)];
        out.height = stage->path[j].y;
        out.event = static_cast<std::int8_t>(stage->pathEvent[j]);
        out.heightPercent = static_cast<std::int8_t>(stage->pathHeight[j]);
        out.camera = static_cast<std::int8_t>(stage->pathCamera[j]);
        out.scramble = static_cast<std::int8_t>(scramble);
        out.command = static_cast<std::int16_t>(stage->commandIndex);
    };

    // Step 0 carries the first record's height and empty attributes; the first record's own code counts as neither
    // a scramble nor a stage end the set-up forgets.
    stage->beginCoursePath(0);
    record(0, 0);
    stage->stageEnd = 0;
    for (int s = 1; s <= kSetUpSteps; ++s) {
        stage->layStartPathStep(s);
        record(s, stage->flyScramble);
        if (stage->stageEnd) {
            if (swallowedStageEnd_ < 0)
                swallowedStageEnd_ = stage->commandIndex;
            stage->stageEnd = 0;
        }
    }
    stage->finishCourseStart();
    for (int s = kSetUpSteps + 1; s < kPathSteps; ++s) {
        stage->advanceCourseStep(nullptr);
        record(s, stage->flyScramble);
        if (stage->stageEnd && stageEndStep_ < 0) {
            stageEndStep_ = stage->currentStep - 1;
            stageEndCommand_ = stage->commandIndex;
        }
    }
}

}  // namespace tools
