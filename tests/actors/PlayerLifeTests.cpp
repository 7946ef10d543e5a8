// The ships' life: the damage accumulator, the blinking start, regeneration, the terrain, death and the respawn
// timeline, and two ships in one spot.

#include <gtest/gtest.h>

#include <vector>

#include "tests/actors/ShipWorld.h"

namespace {

using actors::ShipState;

class PlayerLife : public actortest::ShipWorld {
protected:
    // A hit as the shot pass or a collision would add it, after the ship's tick.
    void hit(int player, int damage) { stage->ships[player].partDamage[0] += damage; }
    int state(int player) const { return stage->ships[player].state; }
};

TEST_F(PlayerLife, HitsAreAppliedOnTheNextTickFromTheAccumulatorsRestingValue)
{
    struct Case {
        std::vector<int> hits;     // added after each tick
        std::vector<int> life;     // after each tick
        std::vector<int> applied;  // the tick applied damage: hit flash, effect 16, drawn red
    };
    const Case cases[] = {
        {{1, 0}, {51, 52}, {0, 0}},                     // a lone 1 costs nothing
        {{10, 0, 0}, {51, 43, 44}, {0, 1, 0}},          // 10 costs 9
        {{10, 10, 0, 0}, {51, 43, 34, 35}, {0, 1, 1, 0}},  // the tick after a hit, the full 10
    };
    for (const Case& c : cases) {
        SetUp();
        actors::Actor& ship = flying(0, 0);
        ship.hitPoints = 50;
        for (std::size_t t = 0; t < c.hits.size(); ++t) {
            SCOPED_TRACE(t);
            clearPools();
            stage->hitFlash = 0;
            tick();
            EXPECT_EQ(ship.hitPoints, c.life[t]);
            EXPECT_EQ(stage->hitFlash, c.applied[t]);
            EXPECT_EQ(liveEffects(16), c.applied[t]);
            // The accumulator is 0 for the tick after the damage, and the ship is drawn red.
            EXPECT_EQ(ship.partDamage[0], c.applied[t] == 1 ? 0 : -1);
            stage->drawEntryCount = 0;
            stage->drawPlayer(0);
            EXPECT_EQ(stage->drawEntries[0].colorMode, c.applied[t] == 1 ? 1 : 0);
            hit(0, c.hits[t]);
        }
        EXPECT_EQ(ship.partDamage[0], -1);
    }
}

TEST_F(PlayerLife, TheFirst150FlyingTicksBlinkAndDiscardEveryHit)
{
    actors::Actor& ship = join(0, 0);
    ticks(31);
    ASSERT_EQ(state(0), static_cast<int>(ShipState::Flying));
    ship.hitPoints = 50;
    for (int t = 1; t < 150; ++t) {
        hit(0, 30);
        tick();
        EXPECT_EQ(ship.partDamage[0], -1) << t;
        EXPECT_EQ(ship.ship.flashFlag, (ship.age - 1) % 2) << t;
    }
    EXPECT_EQ(ship.ship.stateTimer, 149);
    EXPECT_EQ(ship.hitPoints, 80);
    hit(0, 30);
    tick();
    EXPECT_EQ(ship.ship.stateTimer, 150);
    EXPECT_EQ(ship.partDamage[0], -1);
    // A hit landing while the timer is exactly 150 is kept and applied two ticks later, with the next one's.
    hit(0, 30);
    tick();
    EXPECT_EQ(ship.ship.stateTimer, 151);
    EXPECT_EQ(ship.ship.flashFlag, 0);
    EXPECT_EQ(ship.partDamage[0], -1 + 30);
    hit(0, 10);
    tick();
    EXPECT_EQ(ship.hitPoints, 80 - 39);
    EXPECT_EQ(ship.ship.stateTimer, 151);
}

TEST_F(PlayerLife, AShipAtOneLifeRegeneratesToFullIn79Ticks)
{
    actors::Actor& ship = flying(0, 1);
    ship.hitPoints = 1;
    ticks(78);
    EXPECT_EQ(ship.hitPoints, 79);
    tick();
    EXPECT_EQ(ship.hitPoints, 80);
    tick();
    EXPECT_EQ(ship.hitPoints, 80);
}

TEST_F(PlayerLife, TerrainCostsFiveThenSixATickAndOnlyFlyingShipsTouchIt)
{
    // Every floor of the matrix at 100, above the ships' height 0.
    for (auto& row : stage->hitMatrix.floor)
        for (std::int16_t& f : row)
            f = 100;
    actors::Actor& ship = flying(0, 0);
    ship.hitPoints = 50;
    const int expected[] = {51, 47, 42, 37};
    for (int t = 0; t < 4; ++t) {
        clearPools();
        tick();
        EXPECT_EQ(ship.hitPoints, expected[t]) << t;
        EXPECT_EQ(ship.partDamage[0], t == 0 ? 5 : 6) << t;
        EXPECT_EQ(liveEffects(13), 1) << t;
    }

    // Flown on into the ground, the ship dies of it.
    ship.hitPoints = 8;
    for (int t = 0; t < 3; ++t)
        tick();
    EXPECT_EQ(state(0), static_cast<int>(ShipState::Destroyed));
    EXPECT_LE(ship.hitPoints, 0);

    // An appearing ship passes through unharmed.
    SetUp();
    for (auto& row : stage->hitMatrix.floor)
        for (std::int16_t& f : row)
            f = 100;
    actors::Actor& appearing = join(1, 2);
    ticks(30);
    EXPECT_EQ(appearing.partDamage[0], -1);
    EXPECT_EQ(liveEffects(13), 0);

    // A ship whose cell lies beside the matrix (column 65) touches nothing there and reads nothing outside it.
    SetUp();
    for (auto& row : stage->hitMatrix.floor)
        for (std::int16_t& f : row)
            f = 100;
    actors::Actor& aside = flying(0, 0);
    aside.ship.viewPosition[0] = -12.1f;
    tick();
    EXPECT_GT(aside.position.x, 900.0f);
    EXPECT_EQ(aside.partDamage[0], -1);
    EXPECT_EQ(liveEffects(13), 0);
}

TEST_F(PlayerLife, DeathAndRespawnFrameByFrame)
{
    defineStill(1, 2000);
    const int victim = spawn(kPlane, 1, {0.0f, 0.0f, actortest::kCameraZ + 500.0f});
    stage->actors[victim].partHitPoints[0] = 40;
    actors::Actor& ship = flying(0, 1, 2);
    stage::PlayerStatus& status = stage->playerStatuses[0];
    status.subWeaponLevel = 3;
    status.powerGauge = 500;
    status.bombs = 1;
    ship.fireProgram = 2;
    ship.hitPoints = 5;
    hit(0, 11);
    clearPools();
    tick();
    EXPECT_EQ(state(0), static_cast<int>(ShipState::Destroyed));
    EXPECT_EQ(ship.ship.stateTimer, 0);
    EXPECT_EQ(liveEffects(19), 1);
    EXPECT_EQ(stage->actors[victim].partDamage[0], -1 + 10);
    EXPECT_EQ(status.lives, 3);

    const std::uint32_t draws = engine::randomPosition();
    for (int k = 1; k <= 62; ++k) {
        SCOPED_TRACE(k);
        clearPools();
        tick();
        EXPECT_EQ(liveEffects(13), k <= 30 ? 1 : 0);
        EXPECT_EQ(liveEffects(29), k <= 20 ? 1 : 0);
        EXPECT_EQ(liveEffects(30), k == 31 ? 1 : 0);
        stage->drawEntryCount = 0;
        stage->drawPlayer(0);
        if (k < 62) {
            EXPECT_EQ(state(0), static_cast<int>(ShipState::Destroyed));
            EXPECT_EQ(ship.ship.stateTimer, k);
            // Drawn for its first 31 frames (timer 0..30), then only its explosion remains.
            EXPECT_EQ(stage->drawEntryCount, k <= 30 ? 1 : 0);
            EXPECT_EQ(status.lives, 3);
        }
    }
    EXPECT_EQ(engine::randomPosition() - draws, 30u);
    EXPECT_EQ(state(0), static_cast<int>(ShipState::Appearing));
    EXPECT_EQ(ship.ship.stateTimer, 0);
    EXPECT_EQ(status.lives, 2);
    EXPECT_EQ(status.bombs, 3);
    EXPECT_EQ(status.powerLevel, 1);
    EXPECT_EQ(status.powerGauge, 0);
    EXPECT_EQ(status.subWeaponLevel, 1);
    EXPECT_EQ(ship.hitPoints, 80);
    EXPECT_EQ(ship.fireProgram, 2);
    // Back at the start, and already gliding in this tick.
    EXPECT_EQ(view(0, 0), -0.5f);
    EXPECT_EQ(view(0, 1), 0.0f);
    EXPECT_EQ(view(0, 2), 1.5f + (0.5f - 1.5f) * 0.05f);
    EXPECT_EQ(ship.partDamage[0], -1);
}

TEST_F(PlayerLife, NoDeathBurstOnStageFiveAndThePowerLevelStopsAtZero)
{
    defineStill(1, 2000);
    const int survivor = spawn(kPlane, 1, {0.0f, 0.0f, actortest::kCameraZ + 500.0f});
    stage->stageIndex = 5;
    actors::Actor& ship = flying(0, 0, 0);
    ship.hitPoints = 1;
    hit(0, 5);
    tick();
    EXPECT_EQ(state(0), static_cast<int>(ShipState::Destroyed));
    EXPECT_EQ(stage->actors[survivor].partDamage[0], -1);
    ticks(62);
    EXPECT_EQ(state(0), static_cast<int>(ShipState::Appearing));
    EXPECT_EQ(stage->playerStatuses[0].powerLevel, 0);
}

TEST_F(PlayerLife, TwoShipsInOneSpotNeverHurtEachOtherAndEachTakesItsOwnHits)
{
    flying(0, 0);
    flying(1, 2);
    for (int t = 0; t < 20; ++t) {
        for (int p = 0; p < 2; ++p)
            stage->ships[p].ship.viewPosition[0] = 0.25f;
        tick();
        ASSERT_EQ(stage->ships[0].worldPosition.x, stage->ships[1].worldPosition.x);
    }
    EXPECT_EQ(stage->ships[0].partDamage[0], -1);
    EXPECT_EQ(stage->ships[1].partDamage[0], -1);
    EXPECT_EQ(stage->ships[0].hitPoints, 80);

    // An enemy touching both hurts both; each ship applies its own accumulator.
    defineStill(1, 2000);
    const int enemy = spawn(kPlane, 1, stage->ships[0].worldPosition);
    stage->actors[enemy].partPosition[0] = stage->ships[0].worldPosition;
    stage->collideActorParts(enemy);
    EXPECT_EQ(stage->ships[0].partDamage[0], -1 + 33);
    EXPECT_EQ(stage->ships[1].partDamage[0], -1 + 33);
    stage->ships[1].partDamage[0] += 10;
    tick();
    EXPECT_EQ(stage->ships[0].hitPoints, 80 - 32);
    EXPECT_EQ(stage->ships[1].hitPoints, 80 - 42);
}

}  // namespace
