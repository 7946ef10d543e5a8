/*
 * Checks that a player's status starts from reset and start with known field values. It checks how
 * each input word turns into pressed and held counts per input, and that the struct keeps its
 * fixed layout of 32 ints.
 */
#include "stage/PlayerStatus.h"

#include <gtest/gtest.h>

#include <cstring>

#include "stage/StageConstants.h"

namespace {

using stage::PlayerStatus;

PlayerStatus poisoned()
{
    // Filling every byte with 0x5A makes any field that reset or start leaves unset fail the
    // check.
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
    // In both reset and start, every input ends up with pressed 0 and held -1, meaning up.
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
    // The ship chosen, 2, also becomes the state.
    expectFields(status, {2, 0, 2, 0, 0, 0, 0, 3, 6000, 0, -1, 0, 3, 0});
}

TEST(PlayerStatus, AnInputWordPressesCountsAndReleasesEachPairByItsBit)
{
    PlayerStatus status = poisoned();
    status.reset();
    // Bit k drives pair k: fire (bit 4) down for three frames, then up; left (bit 0) and test (bit 8) go down after.
    const std::uint32_t words[] = {0x010, 0x010, 0x010, 0x000, 0x101};
    for (const std::uint32_t word : words)
        status.takeInputWord(word);
    // Fire was held for three words and then released, so it is back to pressed 0 and held -1.
    // Left and test went down on the last word, so each shows pressed 1 and held 0.
    EXPECT_EQ(status.inputs[stage::kInputFire].pressed, 0);
    EXPECT_EQ(status.inputs[stage::kInputFire].held, -1);
    EXPECT_EQ(status.inputs[stage::kInputLeft].pressed, 1);
    EXPECT_EQ(status.inputs[stage::kInputLeft].held, 0);
    EXPECT_EQ(status.inputs[stage::kInputTest].pressed, 1);
    EXPECT_EQ(status.inputs[stage::kInputTest].held, 0);

    status.takeInputWord(0x010);
    status.takeInputWord(0x010);
    // After two words of fire down, held has counted 0 and then 1.
    EXPECT_EQ(status.inputs[stage::kInputFire].held, 1);
    EXPECT_EQ(status.inputs[stage::kInputLeft].held, -1);
    // Bits above the ninth name no input and change nothing.
    status.takeInputWord(0xFFFFFE00u);
    for (int i = 0; i < stage::kPlayerInputCount; ++i)
        EXPECT_EQ(status.inputs[i].pressed, 0) << i;
}

TEST(PlayerStatus, AnInputHeldForeverStaysAtTheLargestCount)
{
    PlayerStatus status = poisoned();
    status.reset();
    status.inputs[stage::kInputBomb] = {1, 0x7FFFFFFE};
    status.takeInputWord(1u << stage::kInputBomb);
    // held stops at 0x7FFFFFFF rather than going past the largest int.
    EXPECT_EQ(status.inputs[stage::kInputBomb].held, 0x7FFFFFFF);
    status.takeInputWord(1u << stage::kInputBomb);
    EXPECT_EQ(status.inputs[stage::kInputBomb].held, 0x7FFFFFFF);
}

TEST(PlayerStatus, IsThirtyTwoIntsInTheRecordOrder)
{
    EXPECT_EQ(sizeof(PlayerStatus), 128u);
    EXPECT_EQ(offsetof(PlayerStatus, subWeaponKind), 40u);
    // The nine pressed and held pairs run from byte 52 to byte 124, filling 72 bytes before
    // extendsGiven, the last int.
    EXPECT_EQ(offsetof(PlayerStatus, inputs), 52u);
    EXPECT_EQ(offsetof(PlayerStatus, extendsGiven), 124u);
}

}  // namespace
