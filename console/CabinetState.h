#pragma once
// The cabinet side of the Console: operator settings, prices, credits and the operator menu's cursor. The Console
// derives from it, so these are the Console's own fields; the coin counting and the menu work on them alone.

#include <cstdint>

#include "console/CabinetPorts.h"
#include "console/ConsoleConstants.h"

namespace console {

struct CabinetState {
    std::int32_t difficulty;     // 0 EASY, 1 NORMAL, 2 HARD
    std::int32_t coinType;       // index of the price table
    std::int32_t demoSound;      // 1: the attract screens play music
    std::int32_t startPrice;
    std::int32_t continuePrice;
    std::int32_t totalCoins;     // 0..1000000, the operator's audit count
    std::int32_t credits;
    std::int32_t coinRemainder;  // coins toward the next credit
    std::int32_t operatorMenuOpen;
    std::int32_t menuCursor;     // 0..6
    std::int32_t menuPlayer;     // the slot whose test switch and lever run the menu
};

// Applies the stored settings with their range checks; values out of range take their defaults.
void applyStoredSettings(CabinetState& cabinet, const SettingsImage& stored);
void setPrices(CabinetState& cabinet);
void writeSettingsImage(const CabinetState& cabinet, SettingsStore& store);

// One counted coin: the coin sound, the audit count (held at its maximum), the settings written, then credits by the
// start price.
void countCoin(CabinetState& cabinet, SettingsStore& store, SoundOutput& sound);

// The rank base the difficulty gives: 0, 1, or 2 for anything above.
std::int32_t rankBaseFor(std::int32_t difficulty);

// Coin edges from the raw input words: a held coin counts once, and no screen that resets the input pairs can hide
// or repeat one.
class CoinEdges {
public:
    // Returns whether the coin bit of `word` rises in this frame for the player `slot`.
    bool rises(int slot, std::uint32_t word);
    void reset() { previous_[0] = previous_[1] = false; }

private:
    bool previous_[2] = {false, false};
};

}  // namespace console
