/*
 * Tests compileCourse, which turns a course's source text into a CourseSource holding its
 * commands, scenery placements and spawns. Each test text is kHeader followed by a body of
 * command, spawn and scatter lines, compiled under the name "c" for one course number. The course
 * number changes the rules: course 0 has the intro turn limit, course 2 needs the chasm opened,
 * course 5 needs tunnel events, and 3 and 7 give waves and a gorge. The tests check the shipped
 * courses, the heights given to spawns and scenery, and the exact text of every refusal.
 */
#include "tools/databuilder/CourseSource.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tools {
namespace {

// The folder holding stages/Course1.txt to Course8.txt, supplied by the build as a macro.
const std::string kSources = VORK_DATA_SOURCES;

const char* const kHeader =
    "sky-top 0.3 0.4 0.6\nsky-middle 0.5 0.6 0.8\nsky-horizon 0.6 0.7 0.8\nfog 0.6 0.7 0.8\nfog-range 1500 9000\n"
    "light 1 1 1 direction 0.602 -0.201 0.773\nplanar-scale 200\nboss-time 90\nclouds 800 300 1500\n"
    "horizon-band 1\nside-view-yaw 900\nstart-height 300\n";  // 12 lines

// Returns the described SourceError, or "no error" when the text compiles. Course 2 is the
// default, so a case passes another number only where the rules differ. Any other exception
// escapes and fails the test.
std::string errorOf(const std::string& body, int course = 2)
{
    try {
        compileCourse(SourceText::fromString("c", kHeader + body), course);
    } catch (const SourceError& error) {
        return describe(error);
    }
    return "no error";
}

// It opens with the speed command, has height keys of 300 at 12000 and 400 at 20000, puts a type
// 50 boss at step 30000 and a stage end at 52000, and closes with 'command end'. It compiles on
// course 3, but not on 2 or 5 (see the last cases below).
const std::string kSoundBody =
    "command 2000 300 SPEED 2\ncommand 12000 300 MOVE FORWARD\ncommand 20000 400 MOVE LEFT 1\n"
    "command 50000 400 MOVE FORWARD\ncommand 52000 400 BOSS MODE START!\ncommand end 400 MOVE FORWARD\n"
    "spawn 30000 type 50 pattern 60 x 0 y 40\n";  // lines 13..19

TEST(CourseSource, TheShippedCoursesCompileWithinTheirLists)
{
    // The files are numbered from 1 but compiled as course indices 0 to 7.
    for (int k = 1; k <= 8; ++k) {
        const CourseSource course =
            compileCourse(SourceText::load(kSources + "/stages/Course" + std::to_string(k) + ".txt"), k - 1);
        EXPECT_LE(course.commands.size(), static_cast<std::size_t>(kCourseCommands));
        EXPECT_LE(course.placements.size(), static_cast<std::size_t>(kCoursePlacements));
        EXPECT_LE(course.spawns.size(), static_cast<std::size_t>(kCourseSpawns));
        EXPECT_EQ(course.commands.back().step, kLastCommandStep);
        for (std::size_t i = 1; i < course.spawns.size(); ++i)
            EXPECT_LE(course.spawns[i - 1].step, course.spawns[i].step);
        // A spawn at step 89999 passes, since 89999 + 10000 < 100000, while one at 90000 fails.
        for (const SpawnSource& spawn : course.spawns)
            EXPECT_LT(spawn.step + 10000, 100000) << "course " << k << ": the path ahead must stay in the matrix";
    }
}

TEST(CourseSource, SpawnHeightsFollowThePathBetweenItsHeightKeys)
{
    // Step 16000 is halfway between the keys, so the line stands at 350. Its slope is 100 / 8000 =
    // 0.0125 a step, and trailing by 49 steps gives 349.3875.
    const CourseSource course = compileCourse(SourceText::fromString("c", kHeader + kSoundBody), 3);
    // The path eases toward the line between the keys and trails it by 49 steps of its slope.
    EXPECT_NEAR(course.pathHeightAt(16000), 350.f - 0.0125f * 49.f, 0.01f);
    ASSERT_EQ(course.spawns.size(), 1u);
    // Past step 20000 the path holds at 400, so "y 40" puts the spawn at 440. The spawn's z is
    // expected at twice its step.
    EXPECT_NEAR(course.spawns[0].position[1], 440.f, 0.01f);
    EXPECT_FLOAT_EQ(course.spawns[0].position[2], 60000.f);
}

TEST(CourseSource, GroundSpawnsStandOnTheTerrainsFloor)
{
    struct Case {
        int course;
        const char* commands;
        float x;
        float height;
    };
    // 'plain' has no EVENT command. 'opened' sets EVENT 1 at step 5000, which opens course 2's
    // chasm.
    const char* const plain = "command 2000 300 SPEED 2\ncommand 50000 300 MOVE FORWARD\n"
                              "command 52000 300 BOSS MODE START!\ncommand end 300 MOVE FORWARD\n";
    const char* const opened = "command 2000 300 SPEED 2\ncommand 5000 300 EVENT 1\ncommand 50000 300 MOVE FORWARD\n"
                               "command 52000 300 BOSS MODE START!\ncommand end 300 MOVE FORWARD\n";
    // Each text also carries the boss spawn so that it compiles; only the ground spawn's height is
    // checked.
    const Case cases[] = {
        {7, plain, 0, 0},      // the gorge's floor
        {3, plain, 100, 10},   // on the waves
        {2, opened, 380, 0},   // on the rim of a narrow chasm (its edges lie within 300 of the course line)
    };
    for (const Case& c : cases) {
        const CourseSource course = compileCourse(
            SourceText::fromString("c", kHeader + std::string(c.commands) + "spawn 30000 type 50 pattern 60 x 0 y 40\n" +
                                            "spawn 31000 type 10 pattern 1 x " + std::to_string(c.x) + " y ground\n"),
            c.course);
        // Spawns are kept in step order, so the boss at 30000 is first and the ground spawn at
        // 31000 is second.
        ASSERT_EQ(course.spawns.size(), 2u);
        EXPECT_FLOAT_EQ(course.spawns[1].position[1], c.height) << c.course << " " << c.x;
    }
}

TEST(CourseSource, SceneryStandsOnTheDrawnGround)
{
    // The gorge's banks rise from its floor 500 out to 1000 high 800 out, whatever the numbers drawn.
    const CourseSource course = compileCourse(
        SourceText::fromString("c", kHeader + kSoundBody + "scatter 30000 31000 every 500 objects 100 x 650 650\n"), 7);
    // Steps 30000 to 31000 every 500 give three placements: 30000, 30500 and 31000.
    ASSERT_EQ(course.placements.size(), 3u);
    for (const PlacementSource& placement : course.placements) {
        EXPECT_FLOAT_EQ(std::abs(placement.position[0]), 650.f);
        // Between 500 and 800 out, the bank rises 1000 over 300, so at 650 out it stands (650 -
        // 500) / 300 * 1000 = 500 high.
        EXPECT_FLOAT_EQ(placement.position[1], 500.f);
    }
}

TEST(CourseSource, BadCoursesNameTheirLine)
{
    struct Case {
        std::string body;
        int course;
        const char* error;
    };
    // Messages without a line number come from whole-course checks. The play start is 10000 on
    // course 2 and 24000 on course 0, so steps 10500 and 24999 both fall within 1000 steps of it.
    // The scatter from 10000 to 99000 every 10 places (99000 - 10000) / 10 + 1 = 8901 objects. A
    // stage end fires 10000 steps behind the step of the record before it. After 45000 it fires at
    // 35000, less than 10000 after the boss at 36000. After 100000 it fires at 90000, and 90000 +
    // 10000 reaches the matrix's 100000. After 15000 it is taken during set-up, before step 20000.
    const Case cases[] = {
        {"command 2000 300 MOVE LEFT 1\ncommand end 300 MOVE FORWARD\n", 2,
         "c: error: the first command must set the speed (SPEED 0..4): the course takes it before its first step"},
        {"command 2000 300 SPEED 2\ncommand 9000 300 MOVE FORWARD\n", 2,
         "c: error: the last command must be 'command end': the course must never run past its list"},
        {"command 2000 300 SPEED 2\ncommand 2000 300 MOVE FORWARD\n", 2, "c:14: error: command steps must rise strictly"},
        {"command 2000 300 SPEED 2\ncommand 5000 300 MOVE LEFT 1\n", 0,
         "c:14: error: no turn before step 12000: the stage intro's camera circles the course there"},
        {"command 2000 300 SPEED 9\n", 2, "c:13: error: unknown command 'SPEED 9'"},
        {kSoundBody + "spawn 10500 type 4 pattern 1 x 0 y 0\n", 2,
         "c:20: error: no spawn within 1000 steps of the play start (10000)"},
        {kSoundBody + "spawn 24999 type 4 pattern 1 x 0 y 0\n", 0,
         "c:20: error: no spawn within 1000 steps of the play start (24000)"},
        {kSoundBody + "spawn 30000 type 1 pattern 1 x 0 y 0\n", 2,
         "c:20: error: spawned actor types lie in 3..99 (0..2 are the ships)"},
        {kSoundBody + "spawn 30000 type 4 pattern 1 x 500 y 0\n", 2,
         "c:20: error: spawns stay within the terrain matrix, |x| <= 400"},
        {"command 2000 300 SPEED 2\ncommand end 300 MOVE FORWARD\n", 2,
         "c: error: every course needs its boss (an actor type in 50..89)"},
        {kSoundBody + "scatter 10000 99000 every 10 objects 100 x 300 900\n", 2,
         "c: error: the scenery rules place 8901 objects; a course holds 2000"},
        {kSoundBody + "scatter 10000 20000 every 100 objects 600 x 300 900\n", 2,
         "c:20: error: objects are numbered 0..599"},
        {"command 2000 300 SPEED 2\ncommand 50000 300 MOVE FORWARD\ncommand end 300 MOVE FORWARD\n"
         "spawn 30000 type 50 pattern 60 x 0 y 40\n", 2,
         "c: error: the course needs a stage end ('BOSS MODE START!') after its boss: the end if the boss lets the "
         "course run on"},
        {"command 2000 300 SPEED 2\ncommand 15000 300 MOVE FORWARD\ncommand 16000 300 BOSS MODE START!\n"
         "command end 300 MOVE FORWARD\nspawn 30000 type 50 pattern 60 x 0 y 40\n", 2,
         "c:15: error: the course set-up takes this stage end and forgets it: it must fire after step 20000"},
        {"command 2000 300 SPEED 2\ncommand 45000 300 MOVE FORWARD\ncommand 47000 300 BOSS MODE START!\n"
         "command end 300 MOVE FORWARD\nspawn 36000 type 50 pattern 60 x 0 y 40\n", 2,
         "c:15: error: the stage end fires at step 35000, less than 10000 steps after the boss at step 36000"},
        {"command 2000 300 SPEED 2\ncommand 100000 300 MOVE FORWARD\ncommand 102000 300 BOSS MODE START!\n"
         "command end 300 MOVE FORWARD\nspawn 30000 type 50 pattern 60 x 0 y 40\n", 2,
         "c:15: error: the stage end fires at step 90000: the path ahead of it (10000 steps) must stay in the terrain "
         "matrix's 100000 steps"},
        {"command 2000 300 SPEED 2\ncommand 150000 300 MOVE FORWARD\ncommand 152000 300 BOSS MODE START!\n"
         "command end 300 MOVE FORWARD\nspawn 30000 type 50 pattern 60 x 0 y 40\n", 2,
         "c:15: error: the stage end fires beyond the terrain matrix's 100000 steps"},
        {kSoundBody, 5, "c: error: the tunnel needs 'EVENT 1..4' states to size it along the course"},
        {kSoundBody, 2, "c: error: the chasm needs an 'EVENT 1..4' to open: event 0 closes it"},
        {"command 2000 300 SPEED 2\ncommand 5000 300 EVENT 4\ncommand 50000 300 MOVE FORWARD\n"
         "command 52000 300 BOSS MODE START!\ncommand end 300 MOVE FORWARD\n"
         "spawn 30000 type 50 pattern 60 x 0 y 40\nspawn 31000 type 10 pattern 1 x 0 y ground\n", 2,
         "c:19: error: a 'ground' spawn at x 0, step 31000 stands over the open chasm"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf(c.body, c.course), c.error) << c.body;
    // An empty body fails first on the missing speed command.
    EXPECT_EQ(errorOf(""), "c: error: the first command must set the speed (SPEED 0..4): the course takes it before its first step");
    try {
        // A header without 'sky-middle' is refused before any command is checked, with no line
        // number.
        compileCourse(SourceText::fromString("c", "sky-top 1 1 1\n"), 0);
        FAIL() << "no error";
    } catch (const SourceError& error) {
        EXPECT_EQ(describe(error), "c: error: 'sky-middle' is missing");
    }
}

}  // namespace
}  // namespace tools
