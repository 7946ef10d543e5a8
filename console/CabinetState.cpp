/*
 * These functions work on CabinetState alone. They range-check the stored settings, set the prices
 * from the price table entry for the coin type, write the four settings back to the store, turn
 * one coin into credits, map the difficulty to a rank base, and find rising coin bits. countCoin
 * writes the settings on every coin, before any credit is given.
 */
#include "console/CabinetState.h"

#include "console/PriceTable.h"

namespace console {

namespace {
constexpr std::uint32_t kCoinBit = 1u << 7;
}

void applyStoredSettings(CabinetState& cabinet, const SettingsImage& stored)
{
    cabinet.difficulty = stored[0] >= 0 && stored[0] <= kDifficultyMax ? stored[0] : kDefaultDifficulty;
    cabinet.coinType = stored[1] >= 0 && stored[1] <= kCoinTypeMax ? stored[1] : kDefaultCoinType;
    // Only 0 and 1 are accepted; 2, for example, falls back to the default.
    cabinet.demoSound = stored[2] == 0 || stored[2] == 1 ? stored[2] : kDefaultDemoSound;
    cabinet.totalCoins = stored[3] >= 0 && stored[3] <= kTotalCoinsMax ? stored[3] : 0;
}

void setPrices(CabinetState& cabinet)
{
    const Price& price = priceOf(cabinet.coinType);
    cabinet.startPrice = price.startPrice;
    cabinet.continuePrice = price.continuePrice;
}

void writeSettingsImage(const CabinetState& cabinet, SettingsStore& store)
{
    const SettingsImage image = {cabinet.difficulty, cabinet.coinType, cabinet.demoSound, cabinet.totalCoins};
    store.writeSettings(image);
}

void countCoin(CabinetState& cabinet, SettingsStore& store, SoundOutput& sound)
{
    sound.playSound(kCoinSound, kDefaultSoundVariant);
    // Held at the maximum: a count above it would read as garbage, and be cleared, at the next start.
    if (cabinet.totalCoins < kTotalCoinsMax)
        cabinet.totalCoins += 1;
    writeSettingsImage(cabinet, store);
    // With a start price of 3, the remainder goes 1, 2, 3; the third coin adds 3 / 3 = 1 credit
    // and leaves a remainder of 0. A negative price gives that many credits per coin, so -2 gives
    // 2. A price of 0 changes nothing here.
    if (cabinet.startPrice > 0) {
        cabinet.coinRemainder += 1;
        cabinet.credits += cabinet.coinRemainder / cabinet.startPrice;
        cabinet.coinRemainder %= cabinet.startPrice;
    } else if (cabinet.startPrice < 0) {
        cabinet.credits -= cabinet.startPrice;
        cabinet.coinRemainder = 0;
    }
}

std::int32_t rankBaseFor(std::int32_t difficulty)
{
    if (difficulty <= 0)
        return 0;
    // Difficulty 1 gives 1; 2 and above give 2.
    return difficulty == 1 ? 1 : 2;
}

bool CoinEdges::rises(int slot, std::uint32_t word)
{
    // The coin bit rises only when it is set now and was clear in the same slot's previous call;
    // slot must be 0 or 1.
    const bool down = (word & kCoinBit) != 0;
    const bool rose = down && !previous_[slot];
    previous_[slot] = down;
    return rose;
}

}  // namespace console
