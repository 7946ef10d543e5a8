// The live tick of the pattern interpreter: the pattern's points, the movement word, the turrets, the damage by
// part rule, the part motions and the collisions.

#include <gtest/gtest.h>

#include "tests/actors/ActorWorld.h"

namespace {

using actortest::ActorWorld;
using actortest::kCameraStep;
using actortest::kCameraZ;
using actortest::Point;
using actors::PartMotion;
using actors::PartRule;

constexpr int kStill = 1;

class Patterns : public ActorWorld {
protected:
    void SetUp() override
    {
        ActorWorld::SetUp();
        defineUsualActors();
        defineStill(kStill, 2000);
    }
    void tick(int n = 1)
    {
        for (int k = 0; k < n; ++k)
            stage->updateActors();
    }
    void setWord(actors::Actor& a, int word) { stage->setMotionWord(a, word); }
};

TEST_F(Patterns, AnActorFliesItsPointsFromItsOriginTurnedByItsStartYaw)
{
    definePattern(2, {{{0.0f, 0.0f, 0.0f}}, {{0.0f, 0.0f, -10.0f}, -12.7f}, {{0.0f, 0.0f, -20.0f}}});
    const engine::Vector3 origin{5.0f, 6.0f, kCameraZ + 100.0f};
    const int slot = spawn(kPlane, 2, origin);
    actors::Actor& a = stage->actors[slot];
    tick();
    EXPECT_EQ(a.position.z, origin.z);
    EXPECT_EQ(a.step, 1);
    EXPECT_EQ(a.age, 1);
    tick();
    EXPECT_EQ(a.position.z, origin.z - 10.0f);
    EXPECT_EQ(a.yaw, -12);  // truncated toward zero
    EXPECT_EQ(a.worldPosition.z, origin.z - 10.0f);
    tick();
    EXPECT_EQ(a.position.z, origin.z - 20.0f);
    tick();  // the step has reached the point count
    EXPECT_EQ(a.alive, 0);

    const int turned = spawn(kPlane, 2, origin, 900);
    tick(2);
    EXPECT_NEAR(stage->actors[turned].position.x, origin.x - 10.0f, 1e-3f);
    EXPECT_NEAR(stage->actors[turned].position.z, origin.z, 1e-3f);
    EXPECT_EQ(stage->actors[turned].yaw, 900 - 12);
}

TEST_F(Patterns, APatternCarriedWithTheCourseMovesItsOriginByTheTicksSteps)
{
    defineStill(2, 100, 0);
    const int slot = spawn(kPlane, 2, {0.0f, 0.0f, kCameraZ + 100.0f});
    stage->stepsThisTick = 5;
    tick(3);
    EXPECT_EQ(stage->actors[slot].startPosition.z, kCameraZ + 130.0f);
    EXPECT_EQ(stage->actors[slot].position.z, kCameraZ + 120.0f);
}

TEST_F(Patterns, TheMovementWordDriftsTheActorTowardItsTargetPlayer)
{
    struct Case {
        int word;
        float x;  // start, the ship at x 0 and y 0
        float y;
        float afterX;
        float afterY;
    };
    const Case cases[] = {
        {5300, 10.0f, 10.0f, 8.0f, 8.8f},
        {5300, 1.5f, -1.0f, 0.0f, 0.0f},  // closer than a step: lands on the target
        {0, 10.0f, 10.0f, 10.0f, 10.0f},
        {-5300, 10.0f, 10.0f, 10.0f, 10.0f},  // negative digits act as none
    };
    for (const Case& c : cases) {
        SetUp();
        const int slot = spawn(kPlane, kStill, {c.x, c.y, kCameraZ + 100.0f});
        actors::Actor& a = stage->actors[slot];
        tick();
        setWord(a, c.word);
        tick();
        EXPECT_FLOAT_EQ(a.position.x, c.afterX) << c.word << " " << c.x;
        EXPECT_FLOAT_EQ(a.position.y, c.afterY) << c.word << " " << c.x;
        EXPECT_FLOAT_EQ(a.startPosition.x, c.afterX) << c.word;  // the origin moves with it
    }
}

TEST_F(Patterns, TheWordSplitsIntoItsFourDigits)
{
    actors::Actor& a = stage->actors[0];
    setWord(a, 1234);
    EXPECT_EQ(a.state, 1234);
    EXPECT_EQ(a.followX, 1);
    EXPECT_EQ(a.followY, 2);
    EXPECT_EQ(a.turnRate, 3);
    EXPECT_EQ(a.aimLimit, 4);
    setWord(a, -1234);
    EXPECT_EQ(a.followX, -1);
    EXPECT_EQ(a.aimLimit, -4);
}

TEST_F(Patterns, TurretsTurnTowardTheirTargetByTheTurnRateExceptWhileABeamRuns)
{
    stage->partTables[kTank].partMotion[1] = static_cast<int>(PartMotion::Turret);
    // The ship lies to the right of the tank's turret: bearing 900.
    placeShip(0, {300.0f, 0.0f, kCameraZ + 100.0f});
    for (const int program : {0, 15, 16, 20, 21}) {
        const int slot = spawn(kTank, kStill, {0.0f, 0.0f, kCameraZ + 100.0f});
        actors::Actor& a = stage->actors[slot];
        tick();
        setWord(a, 20);  // turn rate 2: 8 tenths a tick
        a.fireProgram = program;
        a.fireTimer = -1000;  // nothing fires in these ticks
        tick();
        const bool beam = program >= 16 && program <= 20;
        EXPECT_EQ(a.partYaw[1], beam ? 0 : 8) << program;
        EXPECT_EQ(a.partYaw[0], 0) << program;  // not a turret
        stage->freeActor(slot);
    }
    // Within one step of the bearing it lands on it.
    const int slot = spawn(kTank, kStill, {0.0f, 0.0f, kCameraZ + 100.0f});
    actors::Actor& a = stage->actors[slot];
    tick();
    setWord(a, 20);
    a.partYaw[1] = 895;
    tick();
    EXPECT_EQ(a.partYaw[1], 900);
}

TEST_F(Patterns, OnItsFirstTickATurretAimsFromItsOwnPartBase)
{
    stage->partTables[kTank].partMotion[1] = static_cast<int>(PartMotion::Turret);
    placeShip(0, {300.0f, 0.0f, kCameraZ + 100.0f});
    actors::PatternPointState word{};
    word.motionWord = 90;  // turn rate 9: 36 tenths a tick
    defineStill(2, 100, 1, {word});
    // Aimed from a base the part does not have yet (the world origin), the ship would lie straight ahead.
    const int slot = spawn(kTank, 2, {0.0f, 0.0f, kCameraZ + 100.0f});
    tick();
    EXPECT_EQ(stage->actors[slot].partYaw[1], 36);
}

TEST_F(Patterns, DamageIsAppliedByPartRule)
{
    struct Case {
        const char* name;
        PartRule rule;
        int hitPoints;
        int damage;  // the accumulator before the tick
        int partAfter;
        int totalLost;
        int breakEffects;
        int damageAfter;
    };
    const Case cases[] = {
        {"resting part hit by 5", PartRule::Normal, 20, -1 + 5, 16, 4, 0, 0},
        {"broken below zero", PartRule::Normal, 3, 5, -2, 3, 1, 0},
        {"exactly zero: dead without a break", PartRule::Normal, 5, 5, 0, 5, 0, 0},
        {"a hit without damage rests again", PartRule::Normal, 20, 0, 20, 0, 0, -1},
        {"armour is never applied", PartRule::Armoured, 20, 50, 20, 0, 0, 50},
    };
    for (const Case& c : cases) {
        SetUp();
        stage->partTables[kTank].partRule[1] = static_cast<int>(c.rule);
        stage->partTables[kTank].partBreakEffect[1] = 9;
        stage->partTables[kTank].partMaxHitPoints[1] = c.hitPoints;
        const int slot = spawn(kTank, kStill, {0.0f, 0.0f, kCameraZ + 100.0f});
        actors::Actor& a = stage->actors[slot];
        tick();
        const int total = a.hitPoints;
        a.partDamage[1] = c.damage;
        tick();
        EXPECT_EQ(a.partHitPoints[1], c.partAfter) << c.name;
        EXPECT_EQ(total - a.hitPoints, c.totalLost) << c.name;
        EXPECT_EQ(liveEffects(9), c.breakEffects) << c.name;
        EXPECT_EQ(a.partDamage[1], c.damageAfter) << c.name;
    }
}

TEST_F(Patterns, ACoreKeepsOneHitPointWhileTheActorLivesAndSpreadsItsExcess)
{
    struct Case {
        int core;
        int hitPoints;
        int partHitPoints[2];
        int partDamage[2];
    };
    // The core's own damage grows as the spread passes it: a core first gives the later part 13 / 2 + 1.
    const Case cases[] = {
        {1, 21, {20, 1}, {4, 0}},
        {0, 15, {1, 14}, {0, 0}},
    };
    for (const Case& c : cases) {
        SetUp();
        defineType(20, 2, 10.0f, 20);
        actors::ActorPartTable& table = stage->partTables[20];
        table.partMaxHitPoints[c.core] = 5;
        table.partRule[c.core] = static_cast<int>(PartRule::Core);
        table.partBreakEffect[c.core] = 9;
        const int slot = spawn(20, kStill, {0.0f, 0.0f, kCameraZ + 100.0f});
        actors::Actor& a = stage->actors[slot];
        tick();
        a.partDamage[c.core] = 8;
        tick();
        EXPECT_EQ(a.hitPoints, c.hitPoints) << c.core;
        EXPECT_EQ(a.partHitPoints[0], c.partHitPoints[0]) << c.core;
        EXPECT_EQ(a.partHitPoints[1], c.partHitPoints[1]) << c.core;
        EXPECT_EQ(a.partDamage[0], c.partDamage[0]) << c.core;
        EXPECT_EQ(a.partDamage[1], c.partDamage[1]) << c.core;
        EXPECT_EQ(liveEffects(9), 0);
    }
}

TEST_F(Patterns, ACoreBreaksOnlyWithTheWholeActor)
{
    defineType(20, 2, 10.0f, 20);
    actors::ActorPartTable& table = stage->partTables[20];
    table.partMaxHitPoints[1] = 5;
    table.partRule[1] = static_cast<int>(PartRule::Core);
    table.partBreakEffect[1] = 9;
    table.partRule[0] = static_cast<int>(PartRule::Armoured);
    table.partMaxHitPoints[0] = 0;
    const int slot = spawn(20, kStill, {0.0f, 0.0f, kCameraZ + 100.0f});
    actors::Actor& a = stage->actors[slot];
    tick();
    a.partDamage[1] = 9;
    tick();
    EXPECT_EQ(a.alive, 0);  // its death kind vanishes it
    EXPECT_EQ(liveEffects(9), 1);
    EXPECT_EQ(liveEffects(actors::kDeathBlastEffect), 1);
}

TEST_F(Patterns, TheSlowingBossLowersTheCourseSpeedAsItsPartsBreak)
{
    defineType(60, 9, 10.0f, 1);
    stage->stageIndex = actors::kSlowingBossStage;
    const int slot = spawn(60, kStill, {0.0f, 0.0f, kCameraZ + 100.0f});
    stage->bossMode = 1;
    actors::Actor& a = stage->actors[slot];
    tick();
    for (int p = 0; p < 9; ++p)
        a.partDamage[p] = 3;  // every part below zero
    a.partHitPoints[0] = 100;
    a.hitPoints = 200;
    tick();
    EXPECT_EQ(stage->stepModifier, -(7 * 2 + 4));
}

TEST_F(Patterns, PartsMoveByTheirMotion)
{
    defineType(20, 8, 10.0f, 20);
    actors::ActorPartTable& table = stage->partTables[20];
    const PartMotion motions[] = {PartMotion::RollForward,      PartMotion::RollSideways,    PartMotion::LeanWithMovement,
                                  PartMotion::BankWithMovement, PartMotion::SwingRight,      PartMotion::SwingLeft,
                                  PartMotion::RandomRollRight,  PartMotion::RandomRollLeft};
    for (int p = 0; p < 8; ++p)
        table.partMotion[p] = static_cast<int>(motions[p]);
    stage->actorTypes[20].partRadius[2] = 0.0f;  // no radius over no movement: the clamp takes it as 1
    stage->actorTypes[20].partRadius[3] = 0.0f;
    const int slot = spawn(20, kStill, {0.0f, 0.0f, kCameraZ + 100.0f});
    actors::Actor& a = stage->actors[slot];
    stage->stepsThisTick = 5;
    scriptRandom({123, 456});
    tick();
    EXPECT_EQ(a.partPitch[0], 572);  // trunc(5 x 2 x 3600 / (10 x 2 pi))
    EXPECT_EQ(a.partRoll[1], 572);
    EXPECT_EQ(a.partRoll[4], 0);  // age 0
    EXPECT_EQ(a.partRoll[5], 0);
    EXPECT_EQ(a.partRoll[6], 123);
    EXPECT_EQ(a.partRoll[7], -456);
    // The first tick moves only with the course: v'.z = -10 over radius 0 gives no lean; then nothing moves, and
    // no radius over no movement is taken as 1.
    EXPECT_EQ(a.partPitch[2], 0);
    const int bank = engine::interpolateAngle(0, 300, 0.05f);
    EXPECT_EQ(a.partRoll[3], bank);  // no sideways movement and no radius
    stage->stepsThisTick = 0;
    tick();
    EXPECT_EQ(a.partPitch[0], 572);
    EXPECT_EQ(a.partRoll[4], 700);
    EXPECT_EQ(a.partRoll[5], -700);
    EXPECT_EQ(a.partPitch[2], engine::interpolateAngle(0, 300, 0.05f));
    EXPECT_EQ(a.partRoll[3], engine::interpolateAngle(bank, 300, 0.05f));
    // A wheel keeps its angle within one turn.
    stage->stepsThisTick = 5;
    tick(20);
    EXPECT_GE(a.partPitch[0], 0);
    EXPECT_LT(a.partPitch[0], 3600);
    EXPECT_EQ(a.partPitch[0], (572 * 21) % 3600);
}

TEST_F(Patterns, SettledPartsMeetTheShipsAndTheTerrain)
{
    struct Case {
        int type;
        int shipDamage;
    };
    for (const Case c : {Case{40, 100}, Case{21, 100}, Case{10, 33}}) {
        SetUp();
        defineType(c.type, 1, 10.0f, 500);
        // Contact box: 10 x 0.25 + 5 on each axis.
        const int slot = spawn(c.type, kStill, {0.0f, 7.4f, kCameraZ});
        actors::Actor& a = stage->actors[slot];
        tick(15);
        EXPECT_EQ(stage->ships[0].partDamage[0], -1) << c.type;  // not before its fifteenth tick
        tick();
        EXPECT_EQ(stage->ships[0].partDamage[0], -1 + c.shipDamage) << c.type;
        EXPECT_EQ(a.partDamage[0], -1 + 100) << c.type;
        EXPECT_EQ(liveEffects(actors::kSmokeEffect), 2) << c.type;
    }
    // The terrain: a part under the floor takes 100 and smokes.
    SetUp();
    for (int row = 0; row < stage::kMatrixRows; ++row)
        for (int column = 0; column < stage::kMatrixColumns; ++column)
            stage->hitMatrix.floor[row][column] = 10;
    defineType(55, 2, 10.0f, 5000);  // a boss: no terrain test, no crash
    defineType(10, 2, 10.0f, 5000);
    const int boss = spawn(55, kStill, {0.0f, 0.0f, kCameraZ + 300.0f});
    const int plane = spawn(10, kStill, {0.0f, 0.0f, kCameraZ + 300.0f});
    stage->actors[plane].age = 15;
    stage->actors[boss].age = 15;
    tick();
    EXPECT_EQ(stage->actors[plane].partDamage[0], 99);
    EXPECT_EQ(stage->actors[plane].partDamage[1], 99);
    EXPECT_EQ(stage->actors[boss].partDamage[0], -1);
}

TEST_F(Patterns, RandomDrawsComeInTheTicksOrder)
{
    // Two turrets re-pick their targets, command 1 draws its pattern, motion 8 its roll.
    stage->playerStatuses[1].start(0, 3, 0, 3);
    stage->playingPlayers[1] = 1;
    stage->playingShipCount = 2;
    placeShip(1, {50.0f, 0.0f, kCameraZ});
    defineType(20, 3, 10.0f, 20);
    actors::ActorPartTable& table = stage->partTables[20];
    table.partMotion[0] = static_cast<int>(PartMotion::Turret);
    table.partMotion[1] = static_cast<int>(PartMotion::Turret);
    table.partMotion[2] = static_cast<int>(PartMotion::RandomRollRight);
    actors::PatternPointState first{};
    first.motionWord = 10;
    first.command = static_cast<std::uint16_t>(actors::PatternCommand::RandomPattern);
    defineStill(2, 100, 1, {first});
    spawn(20, 2, {0.0f, 0.0f, kCameraZ + 100.0f});
    scriptRandom({1, 0, 3, 5});
    tick();
    EXPECT_EQ(drawsSinceScript(), 4u);
    EXPECT_EQ(stage->actors[0].partTargetPlayer[0], 1);
    EXPECT_EQ(stage->actors[0].partTargetPlayer[1], 0);
    EXPECT_EQ(stage->actors[0].partRoll[2], 5);
}

}  // namespace
