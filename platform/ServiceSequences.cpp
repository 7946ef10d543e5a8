/*
 * Each frame, the two sequence functions sample the current inputs and move a step counter that
 * the caller owns. MenuStartKey decides the keyboard start bit from its own press history. The
 * functions keep no state between calls; only the key object does.
 */
#include "platform/ServiceSequences.h"

#include <array>

#include "platform/InputMap.h"
#include "platform/Interrupts.h"

namespace platform {

namespace {

constexpr unsigned kTest = 1;
constexpr unsigned kCoin2 = 2;
constexpr unsigned kInput14 = 4;

// The combination each clearing step waits for.
constexpr std::array<unsigned, kClearCoinsSteps> kClearCoinsCombinations{
    kTest | kCoin2, kTest, kTest | kInput14, kTest, kTest | kCoin2 | kInput14, 0,
};

enum Direction : unsigned { kUp = 1, kDown = 2, kLeft = 4, kRight = 8 };

// The direction each resolution step waits for; the fifth takes Left or Right.
constexpr std::array<unsigned, kResolutionSteps> kResolutionDirections{kUp, kDown, kUp, kDown, kLeft | kRight};

bool down(int code)
{
    return isKeyDown(code) != 0;
}

unsigned player2Directions()
{
    unsigned directions = 0;
    // Row index 1 is player 2. A row counts when either its cabinet input or its key is down, so
    // both sources merge into one direction mask.
    for (const InputMapRow& row : kStickAndButtons) {
        if (!down(row.cabinet[1]) && !down(row.key[1]))
            continue;
        if (row.mask == kInputUp)
            directions |= kUp;
        else if (row.mask == kInputDown)
            directions |= kDown;
        else if (row.mask == kInputLeft)
            directions |= kLeft;
        else if (row.mask == kInputRight)
            directions |= kRight;
    }
    return directions;
}

}  // namespace

bool MenuStartKey::follow(bool keyDown, bool bombDown, bool menuOpen)
{
    // Only the first frame of a press records whether the menu was open; the later frames of that
    // press keep the record.
    if (keyDown && !wasDown_) {
        pressInMenu_ = menuOpen;
        armed_ = menuOpen;
    }
    if (keyDown && bombDown)
        armed_ = false;
    // While the key is held, every frame starts if the press began with the menu closed, and none
    // starts if it began in the menu. On release, it starts once if the press is still armed and
    // the menu is still open.
    const bool start = keyDown ? !pressInMenu_ : wasDown_ && armed_ && menuOpen;
    if (!keyDown) {
        pressInMenu_ = false;
        armed_ = false;
    }
    wasDown_ = keyDown;
    return start;
}

bool followClearCoinsSequence(int& step)
{
    const unsigned inputs = (down(kServiceTestSwitch) ? kTest : 0u) | (down(kServiceCoinSwitch2) ? kCoin2 : 0u) |
                            (down(kServicePlayer2Input14) ? kInput14 : 0u);
    if (step < 0 || step >= kClearCoinsSteps)
        step = 0;
    // Any other input leaves the step unchanged. For example, holding test and coin 2 after
    // reaching step 1 keeps the step at 1 until coin 2 is released.
    if (inputs != kClearCoinsCombinations[static_cast<std::size_t>(step)])
        return false;
    if (++step < kClearCoinsSteps)
        return false;
    step = 0;
    return true;
}

ResolutionChoice followResolutionSequence(int& step)
{
    const InputMapRow& fire = kFireRow;
    const InputMapRow& bomb = kBombRow;
    if (step < 0 || step >= kResolutionSteps)
        step = 0;
    if (step == 0) {
        const bool cabinetPair = down(fire.cabinet[0]) && down(bomb.cabinet[0]);
        const bool keyPair = down(fire.key[0]) && down(bomb.key[0]);
        if (!cabinetPair && !keyPair)
            return ResolutionChoice::None;
    } else {
        const bool fireHeld = down(fire.cabinet[0]) || down(fire.key[0]);
        const bool bombHeld = down(bomb.cabinet[0]) || down(bomb.key[0]);
        if (!fireHeld || !bombHeld) {
            step = 0;
            return ResolutionChoice::None;
        }
    }
    // Only this step's own direction counts. Once a held Up has advanced to step 1, it gives 0
    // here until Down is pressed.
    const unsigned directions = player2Directions() & kResolutionDirections[static_cast<std::size_t>(step)];
    if (directions == 0)
        return ResolutionChoice::None;
    if (++step < kResolutionSteps)
        return ResolutionChoice::None;
    step = 0;
    // The keys can give Left and Right at once; Left then wins.
    return (directions & kLeft) ? ResolutionChoice::Low : ResolutionChoice::High;
}

}  // namespace platform
