/*
 * Resets, starts and feeds the per-player record. reset and start differ only in state, ship,
 * lives, counter and bombs, and both put every input up. takeInputWord then moves each input pair
 * on by one frame from its bit.
 */
#include "stage/PlayerStatus.h"

namespace stage {

namespace {

// The largest int32, where a held count stops growing.
constexpr std::int32_t kMaxHeld = 0x7FFFFFFF;

void releaseInputs(PlayerInput (&inputs)[kPlayerInputCount])
{
    for (PlayerInput& input : inputs) {
        input.pressed = 0;
        // With held at -1, the first frame down raises it to 0, which justPressed reads as an
        // edge.
        input.held = kInputUpHeld;
    }
}

}  // namespace

void PlayerStatus::reset()
{
    state = kPlayerIdle;
    stateTimer = 0;
    shipType = 0;
    powerLevel = 0;
    powerGauge = 0;
    pendingPoints = 0;
    score = 0;
    lives = 0;
    modeCounter = 0;
    modeFlag = 0;
    subWeaponKind = kNoSubWeapon;
    subWeaponLevel = 0;
    bombs = 0;
    releaseInputs(inputs);
    extendsGiven = 0;
}

void PlayerStatus::start(std::int32_t ship, std::int32_t startLives, std::int32_t startCounter, std::int32_t startBombs)
{
    state = kPlayerFlying;
    stateTimer = 0;
    shipType = ship;
    powerLevel = 0;
    powerGauge = 0;
    pendingPoints = 0;
    score = 0;
    lives = startLives;
    modeCounter = startCounter;
    modeFlag = 0;
    subWeaponKind = kNoSubWeapon;
    subWeaponLevel = 0;
    bombs = startBombs;
    releaseInputs(inputs);
    extendsGiven = 0;
}

void PlayerStatus::takeInputWord(std::uint32_t word)
{
    // Bits at kPlayerInputCount and above have no pair and are ignored.
    for (int bit = 0; bit < kPlayerInputCount; ++bit) {
        PlayerInput& pair = inputs[bit];
        // Holding for three frames gives held -1 → 0, 1, 2 with pressed 1 throughout; one clear
        // bit puts it back to -1.
        if ((word >> bit) & 1u) {
            pair.pressed = 1;
            // Held forever stays at its largest count rather than overflowing.
            if (pair.held < kMaxHeld)
                pair.held += 1;
        } else {
            pair.pressed = 0;
            pair.held = kInputUpHeld;
        }
    }
}

}  // namespace stage
