#include "stage/PlayerStatus.h"

#include <gtest/gtest.h>

#include <cstring>

#include "stage/StageConstants.h"

namespace {

using stage::PlayerStatus;

PlayerStatus poisoned()
{
    PlayerStatus status;
    std::memset(&status, 0x5A, sizeof status);
    return status;
}

struct Expected {
    int state, stateTimer, shipType, powerLevel, powerGauge, pendingPoints, score, lives, modeCounter, modeFlag,
        subWeaponKind, subWeaponLevel, bombs, extendsGiven;
};

void expectFields(const PlayerStatus& s, const Expected& e)
{
    EXPECT_EQ(s.state, e.state);
    EXPECT_EQ(s.stateTimer, e.stateTimer);
    EXPECT_EQ(s.shipType, e.shipType);
    EXPECT_EQ(s.powerLevel, e.powerLevel);
    EXPECT_EQ(s.powerGauge, e.powerGauge);
    EXPECT_EQ(s.pendingPoints, e.pendingPoints);
    EXPECT_EQ(s.score, e.score);
    EXPECT_EQ(s.lives, e.lives);
    EXPECT_EQ(s.modeCounter, e.modeCounter);
    EXPECT_EQ(s.modeFlag, e.modeFlag);
    EXPECT_EQ(s.subWeaponKind, e.subWeaponKind);
    EXPECT_EQ(s.subWeaponLevel, e.subWeaponLevel);
    EXPECT_EQ(s.bombs, e.bombs);
    EXPECT_EQ(s.extendsGiven, e.extendsGiven);
    for (int i = 0; i < stage::kPlayerInputCount; ++i) {
        EXPECT_EQ(s.inputs[i].pressed, 0) << i;
        EXPECT_EQ(s.inputs[i].held, -1) << i;
    }
}

TEST(PlayerStatus, ResetLeavesAnIdlePlayerWithNoSubWeaponAndInputsUp)
{
    PlayerStatus status = poisoned();
    status.reset();
    expectFields(status, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0});
}

TEST(PlayerStatus, StartFliesTheChosenShipWithTheStartValues)
{
    PlayerStatus status = poisoned();
    status.start(2, stage::kStartLives, stage::kStartCounter, stage::kStartBombs);
    expectFields(status, {2, 0, 2, 0, 0, 0, 0, 3, 6000, 0, -1, 0, 3, 0});
}

TEST(PlayerStatus, IsThirtyTwoIntsInTheRecordOrder)
{
    EXPECT_EQ(sizeof(PlayerStatus), 128u);
    EXPECT_EQ(offsetof(PlayerStatus, subWeaponKind), 40u);
    EXPECT_EQ(offsetof(PlayerStatus, inputs), 52u);
    EXPECT_EQ(offsetof(PlayerStatus, extendsGiven), 124u);
}

}  // namespace
