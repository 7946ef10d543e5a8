#pragma once
// The terrain matrix of a stage, made from its course by the stage's own scenery generator and its matrix tool: the
// builder flies the whole course a step at a time through the generator, over the random table of our
// "TRIGONOM.TBL", and runs the tool at every tenth step, as the matrix row of that step. The tool raises floors and
// lowers ceilings from the open default by the ground's rule; the ground the ships collide with is the ground they see.
//
// The course check then flies the course through the matrix: the ships stay within a flight box around the path, so
// the path must keep the box's half height clear of every floor and ceiling the ships can reach.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineLimits.h"
#include "stage/StageHitCheckingMatrix.h"
#include "tools/databuilder/CoursePath.h"

namespace tools {

// The generators by stage index 0..7.
enum class GroundRule { Valley, Plain, Chasm, Wave, Highland, Tunnel, Sky, Gorge };
inline constexpr int kGroundRules = 8;

const char* groundRuleName(GroundRule rule);
GroundRule groundRuleOfStage(int stage);

// The table the engine's generator makes from its own seed, which our "TRIGONOM.TBL" holds (a test holds the two
// together): the courses' scenery, spawns and matrices are all laid with it.
RandomTable defaultRandomTable();

// One ground row: the cross-section's columns -10..10 (index c + 10) as lateral x and height, the chasm's edges and
// the tunnel's width factor.
inline constexpr int kGroundColumns = 21;
inline constexpr int kCourseLineColumn = 10;
struct GroundRow {
    float x[kGroundColumns] {};
    float y[kGroundColumns] {};
    float leftEdge = 0, rightEdge = 0;
    float tunnelWidth = 1;
};

// Rows for the steps 0, 1000, ..., up to the last the path holds.
inline constexpr int kGroundRowCount = (kPathSteps - 1) / kGroundRowSteps + 1;

// The rows the generator makes: the set-up's 21 rows for steps 0..20000, then one row each 1000 steps. The sea makes
// none and the tunnel's floor is level: both read as level rows at height 0.
std::vector<GroundRow> makeGroundRows(const CoursePath& path, GroundRule rule, const RandomTable& random);

// The height of the drawn ground at lateral x and a course step: straight between the columns of a row, and between
// the rows before and after the step. Beyond the outermost columns the ground keeps their height.
float groundSurfaceAt(const std::vector<GroundRow>& rows, float x, int step);

// Every row of the matrix from the open default by the rule.
void buildTerrainMatrix(const CoursePath& path, GroundRule rule, const RandomTable& random,
                        stage::StageHitCheckingMatrix& matrix);

// The ground of a stage along its course, for what stands on it: scenery and ground spawns.
class StageGround {
public:
    StageGround(const CoursePath& path, GroundRule rule, const RandomTable& random);
    // The drawn ground.
    float surfaceAt(float x, int step) const { return groundSurfaceAt(rows_, x, step); }
    // Where an actor standing on the ground starts: on the drawn ground but never under the matrix's floor, which it
    // would crash into. Over the open chasm, which has no floor, nothing can stand: no value.
    std::optional<float> standingHeightAt(float x, int step) const;

private:
    std::vector<GroundRow> rows_;
    std::unique_ptr<stage::StageHitCheckingMatrix> matrix_;
};

// The flight box's half height at the course camera (distance 150) and the side view (250): 0.9 x distance x the
// horizontal field's tangent, rounded up.
inline constexpr float kCourseViewBoxHalfHeight = 75;
inline constexpr float kSideViewBoxHalfHeight = 125;
// The side view's larger box still counts this many steps after the view returns: the camera eases back.
inline constexpr int kSideViewEaseSteps = 1000;
// How far from the path a ship can be: lateral (the box's width with its depth turned by the camera yaw) and along
// the course (the box's depth).
inline constexpr float kShipReachX = 200;
inline constexpr float kShipReachZ = 120;

struct ClearanceFault {
    int step = 0;
    float pathHeight = 0;
    float margin = 0;
    bool ceiling = false;
    int limit = 0;    // the floor or ceiling in the way
    float x = 0;      // the centre of its cell
    int command = 0;  // the list index of the record whose segment holds the step
};

// The first step in firstStep..lastStep at which the matrix comes within the flight box of the path, or nothing.
std::optional<ClearanceFault> findClearanceFault(const CoursePath& path, const stage::StageHitCheckingMatrix& matrix,
                                                 int firstStep, int lastStep);
std::string describeClearanceFault(const ClearanceFault& fault);

}  // namespace tools
