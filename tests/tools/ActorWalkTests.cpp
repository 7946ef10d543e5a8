#include "tools/databuilder/ActorWalk.h"

#include <gtest/gtest.h>

#include "tests/tools/ActorTestSources.h"
#include "tools/databuilder/CourseSource.h"

namespace tools {
namespace {

const std::string kSources = VORK_DATA_SOURCES;

// The shipped sources with one more file, walked with the given spawns (none: the walk of the compiler alone).
std::string walkError(const std::string& extra, std::vector<WalkSpawn> spawns = {})
{
    return errorWith(extra, [&](const ActorSet& set) { walkPatterns(set, spawns); });
}

WalkSpawn spawnOf(int type, int pattern, float x = 0, float y = 0)
{
    WalkSpawn s;
    s.file = "course.txt";
    s.line = 7;
    s.type = type;
    s.pattern = pattern;
    s.x = x;
    s.y = y;
    return s;
}

// Three patterns that may switch to each other at every tenth point while drifting apart, so no flight repeats.
const std::string& tangle()
{
    static const std::string text = [] {
        std::string t;
        for (int p = 301; p <= 303; ++p) {
            t += "pattern " + std::to_string(p) + "\n  line " + std::to_string(p - 300) + " 0 -600 600\n";
            for (int k = 1; k < 60; ++k)
                t += "  at " + std::to_string(10 * k) + " BranchX 0 " + std::to_string(p == 301 ? 302 : 301) +
                     " 0 " + std::to_string(p == 303 ? 302 : 303) + "\n";
        }
        return t;
    }();
    return text;
}

TEST(ActorWalk, TheShippedActorsPassTheWalkWithEveryCourseSpawn)
{
    const ActorSet set = compileActors(shippedSources());
    std::vector<WalkSpawn> spawns;
    int bosses = 0, items = 0, carriers = 0;
    for (int k = 0; k < 8; ++k) {
        const std::string path = kSources + "/stages/Course" + std::to_string(k + 1) + ".txt";
        const auto course = std::make_shared<const CourseSource>(compileCourse(SourceText::load(path), k));
        for (const SpawnSource& s : course->spawns) {
            spawns.push_back({path, s.line, s.actorType, s.pattern, s.position[0],
                              s.position[1] - course->pathHeightAt(s.step), s.yaw, s.step, sideViewSteps(*course),
                              course, k});
            bosses += s.actorType >= 50 && s.actorType < 90;
            items += s.actorType >= 90;
            carriers += s.actorType == 24;
        }
    }
    EXPECT_NO_THROW(walkPatterns(set, spawns));
    EXPECT_EQ(bosses, 8);
    EXPECT_GE(items, 8);
    EXPECT_GE(carriers, 8);
}

TEST(ActorWalk, CommandsWithIndicesOutsideTheirTablesNameTheirLine)
{
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"pattern 301\n  hold 20\n  at 10 Fire 20\n", "extra.act:3: error: fire program 20 fires nothing"},
        {"pattern 301\n  hold 20\n  at 10 Fire 1 38 1\n", "extra.act:3: error: fire program 38 fires nothing"},
        {"pattern 301\n  hold 20\n  at 10 Effect 99\n", "extra.act:3: error: effect type 99 is not defined"},
        {"pattern 301\n  hold 20\n  at 10 SetMotion 12000\n", "extra.act:3: error: movement words lie in 0..9999"},
        {"pattern 301\n  hold 20\n  at 10 MotionByX 10 1000 -1 0\n",
         "extra.act:3: error: movement words lie in 0..9999"},
        {"pattern 301\n  hold 20\n  at 10 SetFocusPart 16\n", "extra.act:3: error: part 16 lies outside 0..15"},
        {"pattern 301\n  hold 20\n  at 10 BranchPartAlive -1 1 1\n", "extra.act:3: error: part -1 lies outside 0..15"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(walkError(c.text), c.error) << c.text;
}

TEST(ActorWalk, FlightsOfSpawnedActorsAreCheckedWhereTheyGo)
{
    struct Case {
        const char* text;
        WalkSpawn spawn;
        std::string error;
    };
    const std::string boss = "error: the boss (type 50 at course.txt:7) ";
    const std::string item = "error: the item of pattern 301 (spawned at ";
    const std::string reach = ") never passes the ships' reach";
    const std::string fire = "error: the fire command never runs inside the firing window (actor type ";
    const std::string window = "spawned at course.txt:7): actors fire from the course position to 2000 ahead, 245 in "
                               "the side view";
    const Case cases[] = {
        // A boss that runs out of points, removes itself, or loops into a pattern that ends.
        {"pattern 301\n  line 0 40 -1400 100\n  at 50 HoldCourse\n", spawnOf(50, 301),
         "extra.act:1: " + boss + "runs out of pattern 301: a boss loops until destroyed"},
        {"pattern 301\n  hold 100\n  at 50 BranchAge 200 301 0\n", spawnOf(50, 301),
         "extra.act:1: " + boss + "runs out of pattern 301: a boss loops until destroyed"},
        {"pattern 301\n  hold 100\n  at 90 Remove\n", spawnOf(51, 301),
         "extra.act:3: error: the boss (type 51 at course.txt:7) removes itself"},
        {"pattern 301\n  hold 100\n  at 90 BranchAge -1 302 302\n"
         "pattern 302\n  hold 100\n  at 90 BranchHitPoints 50 301 303\n"
         "pattern 303\n  hold 50\n",
         spawnOf(50, 301), "extra.act:7: " + boss + "runs out of pattern 303: a boss loops until destroyed"},
        // Items must come through the ships' reach: far enough back, not too far aside.
        {"pattern 301\n  line 0 0 -900 100\n", spawnOf(93, 301), "extra.act:1: " + item + "course.txt:7" + reach},
        {"pattern 301\n  line 0 0 -2300 200\n", spawnOf(93, 301, 200),
         "extra.act:1: " + item + "course.txt:7" + reach},
        {"pattern 301\n  line 0 300 -2300 200\n", spawnOf(90, 301), "extra.act:1: " + item + "course.txt:7" + reach},
        // The ships fly at the path's height: an item that passes 40 below them is out of their reach, unless its
        // movement word drifts it up to them.
        {"pattern 301\n  line 0 0 -2100 250\n", spawnOf(92, 301, 0, -40), "extra.act:1: " + item + "course.txt:7" + reach},
        {"pattern 301\n  word 0300\n  line 0 0 -2100 250\n", spawnOf(92, 301, 0, -40), "no error"},
        // An item a flier lets go of is flown from where it was let go.
        {"pattern 301 child 93\n  line 0 0 -500 100\n"
         "pattern 302\n  line 0 0 -1000 100\n  at 50 SpawnChild 301 0 0 0\n",
         spawnOf(4, 302), "extra.act:1: " + item + "point 50 of pattern 302" + reach},
        // A carrier must come where the ships can shoot it.
        {"pattern 301\n  line 100 0 -500 100\n", spawnOf(24, 301, 300),
         "extra.act:1: error: the carrier of pattern 301 (spawned at course.txt:7) never comes where the ships can "
         "shoot it"},
        // Fire commands must be able to fire: an anchored turret the camera has passed, a flier behind the ships, and
        // a branch the actor takes only sometimes.
        {"pattern 301 anchored\n  hold 250\n  at 20 Fire 1\n  at 200 Fire 2\n", spawnOf(10, 301),
         "extra.act:4: " + fire + "10 " + window},
        {"pattern 301\n  line 0 0 -2500 100\n  at 90 Fire 1\n", spawnOf(4, 301),
         "extra.act:3: " + fire + "4 " + window},
        {"pattern 301\n  line 0 0 -500 20\n  at 10 BranchX 10 302 0 0\n"
         "pattern 302\n  line 0 0 -2500 100\n  at 90 Fire 1\n",
         spawnOf(4, 301), "extra.act:6: " + fire + "4 " + window},
        // Only parts of a program's fire group fire it; with two players programs 1..9 are raised by one.
        {"pattern 301\n  hold 100\n  at 20 Fire 21\n  at 90 BranchAge -1 301 301\n", spawnOf(50, 301),
         "extra.act:3: error: actor type 50 (spawned at course.txt:7) has no part in fire group 5 for program 21"},
        {"actor 30 pair death burn\n  part 0 shape 10 hp 5 group 1\n  part 1 shape 10 hp 5 group 1\n"
         "pattern 301\n  hold 100\n  at 20 Fire 4\n  at 30 Fire 5\n",
         spawnOf(30, 301),
         "extra.act:7: error: actor type 30 (spawned at course.txt:7) has no part in fire group 2 for program 6"},
        // Flights that branch without end cannot be checked.
        {tangle().c_str(), spawnOf(4, 301),
         "course.txt:7: error: the flight of pattern 301 branches into more than 400000 ticks of flying: too many ways "
         "to check"},
        // The stage-3 boss slows the course by its parts 1..7.
        {"", [] {
             WalkSpawn s = spawnOf(51, 65);
             s.stage = 3;
             return s;
         }(),
         "course.txt:7: error: the boss of stage 3 (type 51) slows the course as its parts 1..7 break: it needs at "
         "least 8 parts"},
        // The spawn itself.
        {"", spawnOf(88, 1), "course.txt:7: error: actor type 88 is not defined"},
        {"", spawnOf(4, 498), "course.txt:7: error: pattern 498 is not defined"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(walkError(c.text, {c.spawn}), c.error) << c.text;
}

TEST(ActorWalk, SoundFlightsPass)
{
    // A boss whose phases branch both ways and always come back; an item from the far end of the spawn distance; a
    // turret that fires only while the camera is still short of it.
    const char* text =
        "pattern 301\n  line 0 40 -1400 100\n  hold 10\n  at 0 SetFocusPart 1\n  at 100 BranchAge -1 302 302\n"
        "pattern 302\n  weave 0 0 0 60 0 2 200\n  hold 10\n  at 10 HoldCourse\n  at 50 Fire 6\n"
        "  at 200 BranchHitPoints 300 302 303\n"
        "pattern 303\n  arc 0 -100 360 200\n  hold 10\n  at 10 HoldCourse\n  at 50 Fire 36\n"
        "  at 200 RandomPattern 302 303 303\n"
        "pattern 304\n  line 0 0 -2100 250\n"
        "pattern 305 anchored\n  hold 250\n  at 20 Fire 1\n  at 110 Fire 2\n";
    EXPECT_EQ(walkError(text, {spawnOf(50, 301), spawnOf(92, 304, 60, 0), spawnOf(10, 305, 200)}), "no error");
}

TEST(ActorWalk, CarriersAreShotDownAlongTheirWholeFlightAndTheirItemsChecked)
{
    ActorSet set = compileActors(shippedSources());
    // A bomb item that only drifts a little way back: dropped far ahead it never reaches the ships.
    PatternSource& drop = set.patterns[34];
    drop.points.resize(100);
    for (int k = 0; k < 100; ++k)
        drop.points[k] = {0, 0, -6.f * static_cast<float>(k)};
    drop.valuesA.assign(100, 0);
    drop.valuesB.assign(100, 0);
    drop.states.resize(10);
    try {
        walkPatterns(set, {});
        FAIL() << "no error";
    } catch (const SourceError& error) {
        EXPECT_EQ(describe(error),
                  kSources + "/actors/Patterns.act:" + std::to_string(drop.line) +
                      ": error: the item of pattern 34 (dropped by a carrier shot down at point 0 of pattern 35) never "
                      "passes the ships' reach");
    }
}

TEST(ActorWalk, TheSideViewIsWhereThePathRecordsTheSideCamera)
{
    // A record's code is in force over the segment the record ends, from just after the record before it.
    CourseSource course;
    course.commands = {{0, 8, 300}, {33000, 1, 300}, {35000, kCameraSideCode, 300}, {37500, 1, 300},
                       {40000, kCameraCourseCode, 300}, {60000, kCameraSideCode, 300}, {kLastCommandStep, 1, 300}};
    course.path = CoursePath(course.commands, 300);
    const std::vector<std::pair<int, int>> expected = {{33001, 37500}, {40001, kLastCommandStep}};
    EXPECT_EQ(sideViewSteps(course), expected);
    EXPECT_TRUE(sideViewSteps(CourseSource {}).empty());
}

TEST(ActorWalk, InTheSideViewActorsFireOnlyCloseAhead)
{
    const char* far = "pattern 301\n  line 0 0 -1000 50\n  at 40 Fire 1\n";     // about 1200 ahead
    const char* near = "pattern 301\n  line 0 0 -1850 100\n  hold 20\n  at 100 Fire 1\n";  // about 140 ahead
    WalkSpawn course = spawnOf(4, 301);
    course.step = 30000;
    course.sideViews = {{33001, 37500}};
    WalkSpawn side = course;
    side.step = 35000;
    EXPECT_EQ(walkError(far, {course}), "no error");
    EXPECT_EQ(walkError(near, {course}), "no error");
    EXPECT_EQ(walkError(near, {side}), "no error");
    EXPECT_EQ(walkError(far, {side}),
              "extra.act:3: error: the fire command never runs inside the firing window (actor type 4 spawned at "
              "course.txt:7): actors fire from the course position to 2000 ahead, 245 in the side view");
    // A boss in boss mode keeps the course camera's limit.
    const char* boss = "pattern 301\n  line 0 0 -1000 50\n  hold 60\n  at 40 Fire 1\n  at 100 BranchAge -1 301 301\n";
    WalkSpawn bossSpawn = spawnOf(50, 301);
    bossSpawn.step = 35000;
    bossSpawn.sideViews = side.sideViews;
    EXPECT_EQ(walkError(boss, {bossSpawn}), "no error");
}

TEST(ActorWalk, ItemsAreReachedAtThePathHeightWhereTheShipsMeetThem)
{
    // The path climbs 400 between steps 30000 and 32000; an item that keeps its height misses the ships there.
    auto course = std::make_shared<CourseSource>();
    course->commands = {{0, 8, 300}, {30000, 1, 300}, {32000, 1, 700}, {kLastCommandStep, 1, 700}};
    course->path = CoursePath(course->commands, 300);
    const char* text = "pattern 301\n  line 0 0 -2300 280\n";
    WalkSpawn level = spawnOf(93, 301);
    level.step = 30000;
    EXPECT_EQ(walkError(text, {level}), "no error");
    WalkSpawn climbing = level;
    climbing.course = course;
    EXPECT_EQ(walkError(text, {climbing}),
              "extra.act:1: error: the item of pattern 301 (spawned at course.txt:7) never passes the ships' reach");
    // One that climbs with the path is taken, and so is one that follows the ships up.
    EXPECT_EQ(walkError("pattern 301\n  line 0 200 -2300 280\n", {climbing}), "no error");
    EXPECT_EQ(walkError("pattern 301\n  word 0500\n  line 0 0 -2300 280\n", {climbing}), "no error");
}

TEST(ActorWalk, FollowingActorsDriftOnlyUntilTheyAreInsideTheFlightBox)
{
    // 1.2 a tick from 200 aside; 0.4 a tick is too slow to come in before the item passes.
    EXPECT_EQ(walkError("pattern 301\n  word 3000\n  line 0 0 -2300 200\n", {spawnOf(93, 301, 200)}), "no error");
    EXPECT_EQ(walkError("pattern 301\n  word 1000\n  line 0 0 -2300 200\n", {spawnOf(93, 301, 200)}),
              "extra.act:1: error: the item of pattern 301 (spawned at course.txt:7) never passes the ships' reach");
    // A word set on the way counts from there.
    EXPECT_EQ(walkError("pattern 301\n  line 0 0 -2300 200\n  at 20 SetMotion 3000\n", {spawnOf(93, 301, 200)}),
              "no error");
}

TEST(ActorWalk, ArcsAndWeavesCloseOnTheirEnds)
{
    std::vector<SourceText> sources = shippedSources();
    sources.push_back(SourceText::fromString(
        "p.act", "pattern 301\n  line 100 0 0 10\n  arc 0 0 90 9\n  arc 0 0 270 27\n  weave 0 30 -300 50 20 2 40\n"));
    const ActorSet set = compileActors(sources);
    const PatternSource& p = set.patterns[301];
    ASSERT_EQ(p.points.size(), 86u);
    // A quarter turn from +x goes to -z; the full turn comes back.
    EXPECT_NEAR(p.points[18][0], 0.f, 1e-3);
    EXPECT_NEAR(p.points[18][2], -100.f, 1e-3);
    EXPECT_NEAR(p.points[45][0], 100.f, 1e-3);
    EXPECT_NEAR(p.points[45][2], 0.f, 1e-3);
    // Half way through two waves the sine is back at zero; the end lies on the line's end.
    EXPECT_NEAR(p.points[65][0], 100.f, 1e-3);
    EXPECT_NEAR(p.points[85][0], 100.f, 1e-3);
    EXPECT_NEAR(p.points[85][1], 30.f, 1e-3);
    EXPECT_NEAR(p.points[85][2], -300.f, 1e-3);
}

TEST(ActorWalk, PartsFireInAllEightGroups)
{
    std::vector<SourceText> sources = shippedSources();
    sources.push_back(SourceText::fromString("g.act", "actor 30 x death vanish\n  part 0 shape 10 hp 1 group 8\n"));
    EXPECT_EQ(compileActors(sources).types[30].parts[0].fireGroup, 8);
    sources.back() = SourceText::fromString("g.act", "actor 30 x death vanish\n  part 0 shape 10 hp 1 group 9\n");
    try {
        compileActors(sources);
        FAIL() << "no error";
    } catch (const SourceError& error) {
        EXPECT_EQ(describe(error), "g.act:2: error: '9' lies outside 0..8");
    }
}

}  // namespace
}  // namespace tools
