#pragma once
// The per-player record outside the ship: where the player stands in the cabinet's flow, the aircraft, power,
// score, lives, sub-weapon, bombs and the decoded inputs of the current frame. A plain record of 32 ints.

#include <cstdint>

namespace stage {

// Play-flow states.
enum PlayerState : std::int32_t {
    kPlayerIdle = 0,
    kPlayerChoosing = 1,
    kPlayerFlying = 2,
    kPlayerContinue = 3,
    kPlayerNameEntry = 4,
    kPlayerGameOver = 5,
};

// Indices of the input pairs, in the bit order of the player input word.
enum PlayerInputIndex : int {
    kInputLeft = 0,
    kInputUp,
    kInputRight,
    kInputDown,
    kInputFire,
    kInputBomb,
    kInputStart,
    kInputCoin,
    kInputTest,
    kPlayerInputCount,
};

inline constexpr std::int32_t kNoSubWeapon = -1;
inline constexpr std::int32_t kInputUpHeld = -1;  // frames held while the input is up

// pressed is 1 while the input is down; held is -1 while it is up, 0 on the frame it goes down, then counts the
// frames it stays down. An edge is pressed 1 with held 0.
struct PlayerInput {
    std::int32_t pressed;
    std::int32_t held;

    // Pressed on this frame: down now and up on the frame before.
    bool justPressed() const { return pressed == 1 && held == 0; }
};

struct PlayerStatus {
    std::int32_t state;
    std::int32_t stateTimer;
    std::int32_t shipType;
    std::int32_t powerLevel;
    std::int32_t powerGauge;
    std::int32_t pendingPoints;
    std::int32_t score;
    std::int32_t lives;
    // The game-mode-1 counter and flag: game mode 1 never occurs, but the values are kept as the flow sets them.
    std::int32_t modeCounter;
    std::int32_t modeFlag;
    std::int32_t subWeaponKind;  // -1 none, 6 or 7
    std::int32_t subWeaponLevel;
    std::int32_t bombs;
    PlayerInput inputs[kPlayerInputCount];
    std::int32_t extendsGiven;

    // Back to idle with nothing: inputs "up", no sub-weapon.
    void reset();
    // Flying with an empty score and power. The inputs go "up" too, so a button still held gives a fresh edge on
    // the next frame.
    void start(std::int32_t ship, std::int32_t startLives, std::int32_t startCounter, std::int32_t startBombs);
    // One frame's input word into the pairs, bit k into pair k: a set bit presses the input or counts one more frame
    // held, a clear bit puts it up.
    void takeInputWord(std::uint32_t word);
};

static_assert(sizeof(PlayerStatus) == 32 * sizeof(std::int32_t));

}  // namespace stage
