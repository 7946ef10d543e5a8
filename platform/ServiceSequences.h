#pragma once
// The two operator service sequences, followed once a frame while the operator menu is open.
//
// Coin-total clearing, on cabinet inputs only: player 1's test switch (0x20D, still held from the press that
// opened the menu), coin switch 2 (0x20B) and player 2's input 14 (0x21B). Each step waits for its exact
// combination of the three; any other combination leaves the step as it is:
//   1 test + coin 2,  2 test,  3 test + 0x21B,  4 test,  5 test + coin 2 + 0x21B,  6 none of the three.
// The sixth clears the total coin count in memory (the next settings write stores it).
//
// Resolution, on player 2's stick (cabinet or W/A/S/D) while player 1 holds fire and bomb: the first step needs
// both buttons as a pair from one source (both cabinet buttons, or both keys "[" and "]") with Up; every later step
// first goes back to the start when fire or bomb is up on every source, then advances on its direction:
//   1 Up,  2 Down,  3 Up,  4 Down,  5 Left (low resolution, 320 x 240) or Right (512 x 384).
// Alternating directions keep a held direction from walking through several steps.

#include <cstdint>

namespace platform {

inline constexpr int kClearCoinsSteps = 6;
inline constexpr int kResolutionSteps = 5;

inline constexpr int kServiceTestSwitch = 0x20D;
inline constexpr int kServiceCoinSwitch2 = 0x20B;
inline constexpr int kServicePlayer2Input14 = 0x21B;

enum class ResolutionChoice { None, Low, High };

// The keyboard gives a player's fire and start on one key ("[" for player 1), and the resolution sequence holds that
// key down together with the bomb key, so in the operator menu its start would act on the cursor's item (closing the
// menu on QUIT, entering a test screen). While the menu is open the key's start therefore comes on its release, and
// only when the bomb key was never down during the press. A press that began with the menu closed gives no start
// in the menu, and one that began in the menu gives none after the menu has closed. Cabinet buttons are separate
// inputs and are not affected.
class MenuStartKey {
public:
    // Whether the key sets the start bit of this frame's word.
    bool follow(bool keyDown, bool bombDown, bool menuOpen);
    void reset() { *this = MenuStartKey{}; }

private:
    bool wasDown_ = false;
    bool pressInMenu_ = false;
    bool armed_ = false;  // a release gives the start
};

// Advances `step`; returns true when the sequence is complete (and `step` is back at 0).
bool followClearCoinsSequence(int& step);

// Advances `step`; returns the chosen variant when the sequence is complete (and `step` is back at 0).
ResolutionChoice followResolutionSequence(int& step);

}  // namespace platform
