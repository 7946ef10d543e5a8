// The pattern commands, each on one actor: restarts and branches, the movement word, fire, children, effects, the
// course hold and removal. The command stands on the second state of a 21-point pattern, so it runs on the
// actor's eleventh tick (point 10).

#include <gtest/gtest.h>

#include <functional>

#include "tests/actors/ActorWorld.h"

namespace {

using actortest::ActorWorld;
using actortest::kCameraZ;
using actors::PatternCommand;

// Pattern number that run() redefines for each call, with the command under test on its second
// state.
constexpr int kCommanded = 1;

class PatternCommands : public ActorWorld {
protected:
    // Tests call SetUp() again for each case, so every case starts from a fresh world in which
    // patterns 2 to 6 exist as still 100-point patterns. A branch or restart to any of them
    // therefore leaves the actor alive and standing where it was.
    void SetUp() override
    {
        ActorWorld::SetUp();
        defineUsualActors();
        for (int p = 2; p <= 5; ++p)
            defineStill(p, 100);
        defineStill(6, 100);
        // Gives pattern 6 a child type, so a SpawnChild command naming pattern 6 creates a plane.
        stage->patterns[6].childType = kPlane;
    }

    // Runs the actor to its command's tick; `before` sets up what the command will see.
    actors::Actor& run(const actors::PatternPointState& command, int type = kPlane,
                       const engine::Vector3& at = {10.0f, 0.0f, kCameraZ + 100.0f},
                       const std::function<void(actors::Actor&)>& before = {})
    {
        // The first state is empty, so the only command in the pattern is the one under test.
        defineStill(kCommanded, 21, 1, {actors::PatternPointState{}, command});
        const int slot = spawn(type, kCommanded, at);
        actors::Actor& a = stage->actors[slot];
        // Ten ticks bring the actor to point 9. The eleventh tick below reaches point 10, where
        // the second state's command runs.
        for (int t = 0; t < 10; ++t)
            stage->updateActors();
        // `before` runs after the settling ticks, so what it writes is not overwritten before the
        // command reads it.
        if (before)
            before(a);
        stage->updateActors();
        return a;
    }
};

TEST_F(PatternCommands, RestartsAndBranchesChooseTheirPatternByWhatTheyTest)
{
    struct Case {
        const char* name;
        actors::PatternPointState state;
        engine::Vector3 at;  // the ship stands at x 0, y 0 and the camera's z
        std::function<void(actors::Actor&)> before;
        int pattern;  // after the command: 1 is staying
    };
    const engine::Vector3 ahead{10.0f, 0.0f, kCameraZ + 100.0f};
    // The ship stands at x 0, so the actor at x 10 lies 10 beyond it. A BranchX with tolerance 9
    // takes B (pattern 2), tolerance 10 takes C, and an actor at x -10 takes D. Hit points and age
    // have only two ways: a value above A takes B, otherwise C. A restart of 0, a negative one, or
    // 500 (past the table) leaves pattern 1 in place.
    const Case cases[] = {
        {"x beyond the tolerance", command(PatternCommand::BranchX, 9, 2, 3, 4), ahead, {}, 2},
        {"x at the tolerance", command(PatternCommand::BranchX, 10, 2, 3, 4), ahead, {}, 3},
        {"x short of the target", command(PatternCommand::BranchX, 9, 2, 3, 4), {-10.0f, 0.0f, kCameraZ}, {}, 4},
        {"y above", command(PatternCommand::BranchY, 4, 2, 3, 4), {0.0f, 5.0f, kCameraZ}, {}, 2},
        {"y below", command(PatternCommand::BranchY, 4, 2, 3, 4), {0.0f, -5.0f, kCameraZ}, {}, 4},
        {"z ahead", command(PatternCommand::BranchZ, 99, 2, 3, 4), ahead, {}, 2},
        {"z at the tolerance", command(PatternCommand::BranchZ, 100, 2, 3, 4), ahead, {}, 3},
        {"hit points not above", command(PatternCommand::BranchHitPoints, 20, 2, 3), ahead, {}, 3},  // a plane has 20
        {"hit points above", command(PatternCommand::BranchHitPoints, 19, 2, 3), ahead, {}, 2},
        {"age below", command(PatternCommand::BranchAge, 9, 2, 3), ahead, {}, 2},  // age 10 at point 10
        {"age at", command(PatternCommand::BranchAge, 10, 2, 3), ahead, {}, 3},
        {"a zero restart stays", command(PatternCommand::BranchAge, 9, 0, 3), ahead, {}, 1},
        {"a negative restart stays", command(PatternCommand::BranchAge, 9, -1, 3), ahead, {}, 1},
        {"no pattern past the table", command(PatternCommand::BranchAge, 9, 500, 3), ahead, {}, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        const actors::Actor& a = run(c.state, kPlane, c.at, c.before);
        EXPECT_EQ(a.pattern, c.pattern) << c.name;
        if (c.pattern != 1) {
            // The new pattern starts where the actor stands and begins with its point 1 next tick.
            EXPECT_EQ(a.step, 1) << c.name;
            EXPECT_EQ(a.startPosition.x, c.at.x) << c.name;
        } else {
            // No restart happened, so the old pattern runs on from point 10 to point 11.
            EXPECT_EQ(a.step, 11) << c.name;
        }
    }
}

TEST_F(PatternCommands, TheHitPointBranchWatchesTheFocusPartThatCommand22Sets)
{
    struct Case {
        int focus;
        int threshold;
        int pattern;
    };
    // The tank is down to 45 in all, its part 1 to 5.
    for (const Case c : {Case{0, 44, 2}, Case{0, 45, 3}, Case{1, 4, 2}, Case{1, 5, 3}}) {
        SetUp();
        // The tank's total is 45 and its part 1 has 5. With focus 0 the branch compares the total:
        // threshold 44 goes to B, 45 to C. With focus 1 it compares part 1: threshold 4 goes to B,
        // 5 to C.
        const actors::Actor& a = run(command(PatternCommand::BranchHitPoints, c.threshold, 2, 3), kTank,
                                     {0.0f, 0.0f, kCameraZ + 100.0f}, [&](actors::Actor& actor) {
                                         // These values are written just before the command's
                                         // tick, so the branch reads them rather than the table's
                                         // starting hit points.
                                         actor.partHitPoints[1] = 5;
                                         actor.hitPoints = 45;
                                         actor.focusPart = c.focus;
                                     });
        EXPECT_EQ(a.pattern, c.pattern) << c.focus << " " << c.threshold;
    }
    // SetFocusPart 2 is kept. Part 3, which the tank lacks, and -1 both end with focus 0.
    for (const auto& [part, focus] : {std::pair{2, 2}, std::pair{3, 0}, std::pair{-1, 0}}) {
        SetUp();
        EXPECT_EQ(run(command(PatternCommand::SetFocusPart, part), kTank).focusPart, focus) << part;
    }
}

TEST_F(PatternCommands, TheAngleBranchComparesTheBearingWithTheActorsYaw)
{
    const engine::Vector3 at{40.0f, 0.0f, kCameraZ + 100.0f};
    // Bearing from the actor at x 40 to the ship at x 0 and the camera's z. Each case turns the
    // start yaw away from it by `turn`.
    const int bearing = engine::coarseAtan2(kCameraZ - at.z, 0.0f - at.x);
    struct Case {
        int turn;  // the actor's yaw from the bearing
        int pattern;
        int word;
    };
    // Tolerance 10 degrees: a yaw 101 tenths left of the bearing sees it to the right.
    for (const Case c : {Case{-101, 4, 44}, Case{-100, 3, 33}, Case{100, 3, 33}, Case{101, 2, 22}}) {
        SetUp();
        // The angle branch picks B, C or D from where the bearing lies against the actor's yaw.
        // With tolerance 10, yaws 100 tenths off either side still take C.
        defineStill(kCommanded, 21, 1, {actors::PatternPointState{}, command(PatternCommand::BranchAngle, 10, 2, 3, 4)});
        // spawnActor is called directly so the start yaw can be set. The actor lands in slot 0
        // because the world is fresh.
        stage->spawnActor({kPlane, 0, at, bearing + c.turn, kCommanded});
        // Ten settling ticks plus the command's tick, matching what run() does.
        for (int t = 0; t < 11; ++t)
            stage->updateActors();
        EXPECT_EQ(stage->actors[0].pattern, c.pattern) << c.turn;

        SetUp();
        // MotionByAngle makes the same three-way choice but writes the word from B, C or D. The
        // expected words 44, 33 and 22 line up with the patterns 4, 3 and 2 above.
        defineStill(kCommanded, 21, 1,
                    {actors::PatternPointState{}, command(PatternCommand::MotionByAngle, 10, 22, 33, 44)});
        stage->spawnActor({kPlane, 0, at, bearing + c.turn, kCommanded});
        for (int t = 0; t < 11; ++t)
            stage->updateActors();
        EXPECT_EQ(stage->actors[0].state, c.word) << c.turn;
    }
}

TEST_F(PatternCommands, MotionCommandsSetTheWordEvenToZero)
{
    struct Case {
        const char* name;
        actors::PatternPointState state;
        engine::Vector3 at;
        int word;
    };
    const engine::Vector3 ahead{10.0f, 0.0f, kCameraZ + 100.0f};
    // SetMotion writes A even when it is zero; the 9999 in the last argument does not replace it.
    // In the "by" commands the word is chosen the way the branches choose a pattern. For example,
    // MotionByY with tolerance 5 at y -6 lies below the ship and takes D (33). MotionByZ at z +3
    // lies within 5 and takes C, which is 0.
    const Case cases[] = {
        {"set", command(PatternCommand::SetMotion, 1234), ahead, 1234},
        {"set zero", command(PatternCommand::SetMotion, 0, 0, 0, 0, 9999), ahead, 0},
        {"by x", command(PatternCommand::MotionByX, 5, 11, 22, 33), ahead, 11},
        {"by x within", command(PatternCommand::MotionByX, 10, 11, 22, 33), ahead, 22},
        {"by y", command(PatternCommand::MotionByY, 5, 11, 22, 33), {0.0f, -6.0f, kCameraZ}, 33},
        {"by z", command(PatternCommand::MotionByZ, 5, 11, 0, 33), {0.0f, 0.0f, kCameraZ + 3.0f}, 0},
        {"by hit points", command(PatternCommand::MotionByHitPoints, 19, 11, 22), ahead, 11},
        {"by hit points not above", command(PatternCommand::MotionByHitPoints, 20, 11, 22), ahead, 22},
        {"by age", command(PatternCommand::MotionByAge, 9, 11, 22), ahead, 11},
        {"by age not above", command(PatternCommand::MotionByAge, 10, 11, 22), ahead, 22},
    };
    for (const Case& c : cases) {
        SetUp();
        const actors::Actor& a = run(c.state, kPlane, c.at);
        EXPECT_EQ(a.state, c.word) << c.name;
        // The thousands digit becomes followX: 1234 gives 1, and 22 or 33 give 0.
        EXPECT_EQ(a.followX, c.word / 1000) << c.name;
    }
}

TEST_F(PatternCommands, TheFirstStatesWordIsTakenOnTheFirstTickOnly)
{
    actors::PatternPointState first{};
    first.motionWord = 4321;
    actors::PatternPointState second{};
    second.motionWord = 1111;
    // The second state's 1111 is never taken, though the actor passes point 10 on its eleventh
    // tick.
    defineStill(kCommanded, 21, 1, {first, second});
    const int slot = spawn(kPlane, kCommanded, {0.0f, 0.0f, kCameraZ + 100.0f});
    for (int t = 0; t < 12; ++t)
        stage->updateActors();
    EXPECT_EQ(stage->actors[slot].state, 4321);
    // aimLimit is the last digit of 4321.
    EXPECT_EQ(stage->actors[slot].aimLimit, 1);
}

TEST_F(PatternCommands, ARandomRestartDrawsOneOfItsThree)
{
    // Each draw is scripted inside `before`, so only the command tick's draws are counted. Draw 0
    // takes the first pattern (2), 4 the second (3) and 5 the third (4).
    for (const auto& [draw, pattern] : {std::pair{0u, 2}, std::pair{4u, 3}, std::pair{5u, 4}}) {
        SetUp();
        const actors::Actor& a = run(command(PatternCommand::RandomPattern, 2, 3, 4), kPlane,
                                     {0.0f, 0.0f, kCameraZ + 100.0f}, [&](actors::Actor&) { scriptRandom({draw}); });
        EXPECT_EQ(a.pattern, pattern) << draw;
        EXPECT_EQ(drawsSinceScript(), 1u);
    }
}

TEST_F(PatternCommands, AfterARestartTheNewPatternsFirstCommandNeverRuns)
{
    // Pattern 2's first state carries Remove. If that command ran, the actor would die.
    defineStill(2, 100, 1, {command(PatternCommand::Remove)});
    const actors::Actor& a = run(command(PatternCommand::BranchAge, 0, 2, 3));
    EXPECT_EQ(a.pattern, 2);
    for (int t = 0; t < 5; ++t)
        stage->updateActors();
    EXPECT_EQ(a.alive, 1);
    // The restart tick put the actor at step 1, and five more ticks bring it to 6 with the actor
    // still alive.
    EXPECT_EQ(a.step, 6);
}

TEST_F(PatternCommands, PartAliveBranchesOnAnyOfTheRecordsParts)
{
    struct Case {
        int part;
        bool alive;
        int pattern;
    };
    // The three-part tank: its fourth and last entries hold no hit points; numbers outside the record stay put.
    for (const Case c : {Case{1, true, 2}, Case{1, false, 3}, Case{2, true, 2}, Case{3, true, 3}, Case{15, true, 3},
                         Case{16, true, 1}, Case{-1, true, 1}}) {
        SetUp();
        // Part 1 alive takes B and dead takes C. The tank's part 3 and entry 15 hold no hit
        // points, so they take C. Part numbers 16 and -1 lie outside the record and leave pattern
        // 1 in place.
        const actors::Actor& a = run(command(PatternCommand::BranchPartAlive, c.part, 2, 3), kTank,
                                     {0.0f, 0.0f, kCameraZ + 100.0f}, [&](actors::Actor& actor) {
                                         if (!c.alive)
                                             actor.partHitPoints[1] = 0;
                                     });
        EXPECT_EQ(a.pattern, c.pattern) << c.part << " " << c.alive;
    }
}

TEST_F(PatternCommands, FireStartsAProgramOnlyInsideTheFiringWindow)
{
    struct Case {
        const char* name;
        float z;
        int bossMode;
        int playerFactor;
        int program;  // A, B and C all name it
        int started;  // the volley that fires at once, 0 none
    };
    // The window runs from the camera's z to 2000 ahead of it; in boss mode, positions behind the
    // camera also fire. With a player factor of 2 or 3, program 5 rises to 6 and 1 to 2, while 10
    // stays 10. A factor of 1 leaves 5 as it is.
    const Case cases[] = {
        {"ahead", kCameraZ + 100.0f, 0, 0, 3, 3},
        {"behind the course position", kCameraZ - 1.0f, 0, 0, 3, 0},
        {"behind in the boss view", kCameraZ - 1.0f, 1, 0, 3, 3},
        {"beyond the active limit", kCameraZ + 2001.0f, 0, 0, 3, 0},
        {"at the active limit", kCameraZ + 2000.0f, 0, 0, 3, 3},
        {"two players raise 5 into the next group", kCameraZ + 100.0f, 0, 2, 5, 6},
        {"two players leave 10", kCameraZ + 100.0f, 0, 2, 10, 10},
        {"two players raise 1", kCameraZ + 100.0f, 0, 3, 1, 2},
        {"one player", kCameraZ + 100.0f, 0, 1, 5, 5},
        {"no program", kCameraZ + 100.0f, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        stage->bossMode = c.bossMode;
        stage->playerFactor = c.playerFactor;
        // Part 0 is marked on the screen, so the screen rule for fire parts does not hold back a
        // started volley.
        const actors::Actor& a =
            run(command(PatternCommand::Fire, c.program, c.program, c.program), kPlane, {0.0f, 0.0f, c.z},
                [](actors::Actor& actor) { actor.partOnScreen[0] = 1; });
        // Programs 1..5 fire that many shots of type 11, programs 6..10 one to five of type 12, then end.
        const int narrow = c.started >= 1 && c.started <= 5 ? c.started : 0;
        // For example, started 6 means one wide shot and no narrow ones.
        const int wide = c.started >= 6 ? c.started - 5 : 0;
        EXPECT_EQ(liveShots(actors::kVolleyShot), narrow) << c.name;
        EXPECT_EQ(liveShots(actors::kWideVolleyShot), wide) << c.name;
        EXPECT_EQ(a.fireProgram, 0) << c.name;
        // Each volley ends on the tick it starts, so a started program has run exactly one tick
        // and is already cleared.
        EXPECT_EQ(a.fireTimer, c.started != 0 ? 1 : 0) << c.name;
    }
}

TEST_F(PatternCommands, ChildrenStartBesideOrAheadOfTheirPart)
{
    struct Case {
        const char* name;
        int type;
        int b;
        int c;
        int d;
        engine::Vector3 start;  // the parent at (0, 0, z), part q at z + 10q
    };
    const float z = kCameraZ + 100.0f;
    // For the tank, D picks the part, and 5, which the tank lacks, falls back to part 0. B 150
    // puts the child beside the part on x, while B 250 puts it 250 ahead on z. The one-part plane
    // instead takes B, C and D as x, y and z offsets.
    const Case cases[] = {
        {"beside part 0", kTank, 150, 7, 0, {150.0f, 7.0f, z}},
        {"ahead of part 0", kTank, 250, 7, 0, {0.0f, 7.0f, z + 250.0f}},
        {"ahead of part 2", kTank, 250, 0, 2, {0.0f, 0.0f, z + 20.0f + 250.0f}},
        {"no such part: part 0", kTank, 10, 0, 5, {10.0f, 0.0f, z}},
        {"one part: three offsets", kPlane, 5, 6, 7, {5.0f, 6.0f, z + 7.0f}},
    };
    for (const Case& c : cases) {
        SetUp();
        run(command(PatternCommand::SpawnChild, 6, c.b, c.c, c.d), c.type, {0.0f, 0.0f, z});
        // The parent holds slot 0, so the first child takes slot 1.
        const actors::Actor& child = stage->actors[1];
        ASSERT_EQ(child.alive, 1) << c.name;
        EXPECT_EQ(child.type, kPlane) << c.name;
        EXPECT_EQ(child.pattern, 6) << c.name;
        EXPECT_NEAR(child.startPosition.x, c.start.x, 1e-3f) << c.name;
        EXPECT_NEAR(child.startPosition.y, c.start.y, 1e-3f) << c.name;
        EXPECT_NEAR(child.startPosition.z, c.start.z, 1e-3f) << c.name;
        EXPECT_EQ(child.startYaw, 0) << c.name;
        EXPECT_EQ(child.age, 1) << c.name;  // created above its parent's slot: it acts in the same pass
    }
}

TEST_F(PatternCommands, ChildrenNeedTheirPartAliveAndChargersTheirPartOnTheScreen)
{
    struct Case {
        const char* name;
        int type;
        int childType;
        int part;
        bool partAlive;
        bool onScreen;
        bool spawned;
    };
    // A child from part 1 needs that part alive. A charger child (types 21 and 23 here) also needs
    // the part on the screen. Part 0 spawns even when dead and off the screen, but the one-part
    // plane's charger still needs it on the screen.
    const Case cases[] = {
        {"dead part", kTank, kPlane, 1, false, true, false},
        {"live part", kTank, kPlane, 1, true, false, true},
        {"charger off the screen", kTank, 21, 1, true, false, false},
        {"charger on the screen", kTank, 23, 1, true, true, true},
        {"part 0 needs neither", kTank, 21, 0, false, false, true},
        {"one part: charger off the screen", kPlane, 21, 0, true, false, false},
    };
    for (const Case& c : cases) {
        SetUp();
        // Defines the two charger types so the child types exist in the type table.
        defineType(21, 1, 5.0f, 5);
        defineType(23, 1, 5.0f, 5);
        stage->patterns[6].childType = c.childType;
        run(command(PatternCommand::SpawnChild, 6, 0, 0, c.part), c.type, {0.0f, 0.0f, kCameraZ + 100.0f},
            [&](actors::Actor& a) {
                if (!c.partAlive)
                    a.partHitPoints[c.part] = 0;
                a.partOnScreen[c.part] = c.onScreen ? 1 : 0;
            });
        EXPECT_EQ(stage->actors[1].alive == 1, c.spawned) << c.name;
    }
}

TEST_F(PatternCommands, ChildPatternsAndTypesOutsideTheirTablesSpawnNothing)
{
    // Patterns -1 and 500 lie outside the pattern table. Pattern 7 exists, but its child type 100
    // lies outside the type table.
    for (const int pattern : {-1, 500, 7}) {
        SetUp();
        stage->patterns[7].childType = 100;
        run(command(PatternCommand::SpawnChild, pattern, 0, 0, 0));
        // The high-water mark stays at 1, so only the parent ever held a slot.
        EXPECT_EQ(stage->actorHighWater, 1) << pattern;
    }
}

TEST_F(PatternCommands, AnItemTurnsIntoWhatItSpawns)
{
    defineType(93, 1, 1.0f, 1);
    // Far from the ship, so nobody takes it first.
    const actors::Actor& item = run(command(PatternCommand::SpawnChild, 6, 0, 0, 0), 93, {300.0f, 0.0f, kCameraZ + 900.0f});
    // The item itself is gone after spawning, and its child sits in slot 1.
    EXPECT_EQ(item.alive, 0);
    EXPECT_EQ(stage->actors[1].alive, 1);
    // An item's child of an item type keeps the item's own yaw.
    EXPECT_EQ(stage->actors[1].type, kPlane);
}

TEST_F(PatternCommands, RemoveDamageSelfEffectAndHold)
{
    // Remove ends the actor on the command's own tick.
    EXPECT_EQ(run(command(PatternCommand::Remove)).alive, 0);

    SetUp();
    // Part 2 is killed first, to show DamageSelf skips dead parts.
    const actors::Actor& hurt = run(command(PatternCommand::DamageSelf), kTank, {0.0f, 0.0f, kCameraZ + 100.0f},
                                    [](actors::Actor& a) { a.partHitPoints[2] = 0; });
    // The live part 0 goes from its resting -1 to 9.
    EXPECT_EQ(hurt.partDamage[0], 9);
    // The dead part keeps the resting value -1.
    EXPECT_EQ(hurt.partDamage[2], -1);

    SetUp();
    stage->actorTypes[kPlane].explosionSize = 9.0f;
    const actors::Actor& maker = run(command(PatternCommand::Effect, 17, 1, 2, 3), kPlane, {5.0f, 0.0f, kCameraZ});
    const actors::Effect* e = findEffect(17);
    ASSERT_NE(e, nullptr);
    // The effect stands at the actor's position plus B, C and D: x 5 + 1, y 0 + 2, z camera + 3.
    EXPECT_EQ(e->position.x, 6.0f);
    EXPECT_EQ(e->position.y, 2.0f);
    EXPECT_EQ(e->position.z, kCameraZ + 3.0f);
    EXPECT_EQ(e->scale, 3.0f);
    EXPECT_EQ(e->param, 1);
    // Making an effect leaves its maker alive.
    EXPECT_EQ(maker.alive, 1);

    SetUp();
    run(command(PatternCommand::Effect, 150, 1, 2, 3));  // no such effect type
    // An effect type outside the table creates nothing, so the effect high-water mark stays 0.
    EXPECT_EQ(stage->effectHighWater, 0);

    SetUp();
    run(command(PatternCommand::HoldCourse));
    // HoldCourse sets the stage's event timer to 120.
    EXPECT_EQ(stage->eventTimer, 120);

    SetUp();
    // An unknown command number does nothing, and the actor keeps pattern 1.
    run(command(static_cast<PatternCommand>(23), 2, 3, 4, 5));  // no such command
    EXPECT_EQ(stage->actors[0].pattern, 1);
}

}  // namespace
