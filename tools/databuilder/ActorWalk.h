#pragma once
// The pattern walk: our stand-in for play-testing the actor data. It follows every pattern from its first point the
// way the pattern interpreter runs it (restarts and branches both ways, children, loops, the course hold). Given the
// courses' spawns it flies each spawned actor in camera-relative course coordinates at the nominal course speed and
// checks that bosses never run out of pattern, that items and carriers pass where the ships can take or shoot them,
// and that every fire command can fire. Whether the data is safe to run is not its business: the game's own
// interpreter flies every pattern of the built data set under the sanitizers (tests/tools/PatternRunTests.cpp), and
// it ignores a command whose index lies outside its table.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tools/databuilder/ActorSource.h"
#include "tools/databuilder/CourseSource.h"

namespace tools {

// Where the walk assumes the ships and the camera: the course runs 8 steps a tick (16 course units); the flight box at
// the course camera's distance of 150 is 150 × tan(22.5°) × 4/3 × 0.9 wide each side; its depth is taken at the usual
// camera pitch. The stick moves a ship across and along the box, never up or down: the ships fly at the height of
// the path under the camera. In the side view the camera stands 250 off and actors fire only within three box
// depths of the course position.
inline constexpr float kWalkStepsPerTick = 8;
inline constexpr float kReachX = 74;
inline constexpr float kReachY = 0;
inline constexpr float kReachZ = 61;
inline constexpr float kShipRadius = 5;
inline constexpr float kSpawnAheadZ = 1992;    // 1000 steps ahead less the steps of the tick that spawns it
inline constexpr float kActiveAheadZ = 2000;   // fire commands start programs only this far ahead
inline constexpr float kSideActiveAheadZ = 245;
inline constexpr float kRemovalZ = 2000;       // 1000 steps from the camera an enemy is removed
inline constexpr int kCourseHoldTicks = 120;
inline constexpr int kWalkTickBudget = 400000;  // per spawn, over every branch the walk follows
inline constexpr int kWalkChildDepth = 4;

// One actor a course spawns: its type and pattern, lateral and height offsets from the course path at its step, the
// course steps (first, last) where the course shows the side view, and the course, whose path height the ships follow
// while the actor is in flight (none: a level path), and the stage.
struct WalkSpawn {
    std::string file;
    int line = 0;
    int type = 0;
    int pattern = 0;
    float x = 0;
    float y = 0;
    int yaw = 0;
    int step = 0;
    std::vector<std::pair<int, int>> sideViews;
    std::shared_ptr<const CourseSource> course;
    int stage = -1;  // the stage index, -1 when the spawn comes from no course
};

// The course steps (first, last) whose camera attribute, as the course path records it, is the side view.
std::vector<std::pair<int, int>> sideViewSteps(const CourseSource& course);

// Throws SourceError naming the source line at fault.
void walkPatterns(const ActorSet& set, const std::vector<WalkSpawn>& spawns);

}  // namespace tools
