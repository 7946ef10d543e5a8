/*
 * Table-driven checks of the cabinet's settings and coin logic without a Console or OpenGL.
 * applyStoredSettings range-checks stored words into a CabinetState, then setPrices derives the
 * start and continue prices from the applied coin type, so every case calls them in that order on
 * a fresh zeroed state. priceOf maps coin types to menu texts and prices. countCoin turns each
 * coin into credits, a settings write and a coin sound. CoinEdges finds coin rises for each
 * player, and rankBaseFor maps difficulty to a rank base.
 */
#include "console/CabinetState.h"

#include <gtest/gtest.h>

#include "console/PriceTable.h"
#include "tests/console/CabinetFakes.h"

namespace {

using namespace console;
using consoletest::FakeSettingsStore;
using consoletest::RecordingSound;

struct StoredCase {
    SettingsImage stored;
    SettingsImage expected;
    std::int32_t startPrice;
    std::int32_t continuePrice;
};

TEST(CabinetSettings, StoredValuesAreRangeCheckedIntoDefaults)
{
    // The kept rows bound difficulty to 0..2, coin type to 0..7, demo sound to 0..1 and the total
    // to at most 1000000. Rows with every word outside these bounds fall back to {1, 2, 1, 0}.
    // Type 1 ("1/2") gives prices of -2, and type 0 (free) gives 0.
    const StoredCase cases[] = {
        {{-1, -1, -1, -1}, {1, 2, 1, 0}, 1, 1},
        {{2, 4, 0, 12345}, {2, 4, 0, 12345}, 2, 1},
        {{0, 1, 1, 1000000}, {0, 1, 1, 1000000}, -2, -2},
        {{3, 8, 2, 1000001}, {1, 2, 1, 0}, 1, 1},
        {{1, 7, 1, 5}, {1, 7, 1, 5}, 5, 5},  // "5/1" survives a restart
        {{1, 0, 1, 0}, {1, 0, 1, 0}, 0, 0},
        {{-2, -1, -1, -5}, {1, 2, 1, 0}, 1, 1},
    };
    for (const StoredCase& c : cases) {
        CabinetState cabinet{};
        applyStoredSettings(cabinet, c.stored);
        setPrices(cabinet);
        EXPECT_EQ(cabinet.difficulty, c.expected[0]);
        EXPECT_EQ(cabinet.coinType, c.expected[1]);
        EXPECT_EQ(cabinet.demoSound, c.expected[2]);
        EXPECT_EQ(cabinet.totalCoins, c.expected[3]);
        EXPECT_EQ(cabinet.startPrice, c.startPrice);
        EXPECT_EQ(cabinet.continuePrice, c.continuePrice);
    }
}

TEST(CabinetSettings, PriceTableTextsAndTheFallBackForOtherTypes)
{
    const char* texts[] = {"FREE", "1/2", "1/1", "2/1", "2(1)/1", "3/1", "4/1", "5/1"};
    for (int t = 0; t < kPriceCount; ++t)
        EXPECT_STREQ(priceOf(t).menuText, texts[t]);
    // Types outside 0..7 on either side get a price of 5, the same as the "5/1" row.
    EXPECT_EQ(priceOf(9).startPrice, 5);
    EXPECT_EQ(priceOf(-1).continuePrice, 5);
}

struct CoinCase {
    const char* name;
    std::int32_t coinType;
    std::int32_t credits, remainder, total;  // before
    int coins;
    std::int32_t creditsAfter, remainderAfter, totalAfter;
};

TEST(CabinetCoins, EachCoinTypeTurnsCoinsIntoCredits)
{
    // Traces: at "3/1", two coins leave remainder 2 and no credit, and the third turns them into 1
    // credit with remainder 0. At "1/2", each coin gives 2 credits and clears any remainder. Free
    // play keeps credits at 1 and still raises the total from 5 to 6. A total of 1000000 stays
    // put.
    const CoinCase cases[] = {
        {"1/1", 2, 0, 0, 0, 1, 1, 0, 1},
        {"3/1 two coins", 5, 0, 0, 0, 2, 0, 2, 2},
        {"3/1 three coins", 5, 0, 0, 0, 3, 1, 0, 3},
        {"1/2", 1, 0, 0, 0, 2, 4, 0, 2},
        {"1/2 clears a remainder", 1, 0, 1, 0, 1, 2, 0, 1},
        {"2(1)/1", 4, 0, 0, 0, 1, 0, 1, 1},
        {"2(1)/1 two coins", 4, 0, 0, 0, 2, 1, 0, 2},
        {"4/1", 6, 0, 0, 0, 4, 1, 0, 4},
        {"5/1 four coins", 7, 0, 0, 0, 4, 0, 4, 4},
        {"5/1 five coins", 7, 0, 0, 0, 5, 1, 0, 5},
        {"free play counts the audit only", 0, 1, 0, 5, 1, 1, 0, 6},
        {"the audit count saturates", 2, 0, 0, 1000000, 1, 1, 0, 1000000},
    };
    for (const CoinCase& c : cases) {
        SCOPED_TRACE(c.name);
        CabinetState cabinet{};
        const SettingsImage stored = {1, c.coinType, 1, c.total};
        applyStoredSettings(cabinet, stored);
        setPrices(cabinet);
        cabinet.credits = c.credits;
        cabinet.coinRemainder = c.remainder;
        FakeSettingsStore store;
        RecordingSound sound;
        for (int i = 0; i < c.coins; ++i)
            countCoin(cabinet, store, sound);
        EXPECT_EQ(cabinet.credits, c.creditsAfter);
        EXPECT_EQ(cabinet.coinRemainder, c.remainderAfter);
        EXPECT_EQ(cabinet.totalCoins, c.totalAfter);
        // Every coin writes the settings once, and the last write carries the new total.
        ASSERT_EQ(store.writes.size(), static_cast<std::size_t>(c.coins));
        EXPECT_EQ(store.writes.back(), (std::vector<std::int32_t>{1, c.coinType, 1, c.totalAfter}));
        // Every coin plays sound 26 with variant 0 exactly once.
        EXPECT_EQ(sound.log, std::vector<std::string>(c.coins, "playSound(26,0)"));
    }
}

TEST(CabinetCoins, AHeldCoinRisesOncePerPlayer)
{
    CoinEdges edges;
    const std::uint32_t coin = 0x80;
    // Only bit 0x80 matters. Frame 0 rises, frames 1-2 are still held, frame 3 releases and frame
    // 4 rises. 0x7F has the coin bit clear, so it is a release, and frame 6 rises despite the
    // extra 0x100.
    const std::uint32_t frames[] = {coin, coin | 1, coin, 0, coin, 0x7F, coin | 0x100};
    const bool expected[] = {true, false, false, false, true, false, true};
    for (std::size_t i = 0; i < std::size(frames); ++i)
        EXPECT_EQ(edges.rises(0, frames[i]), expected[i]) << i;
    // Player 1 keeps its own edge, so player 0 holding the coin does not hide player 1's first
    // coin.
    EXPECT_TRUE(edges.rises(1, coin));
    // reset forgets the held state, so the next held coin counts as a new rise.
    edges.reset();
    EXPECT_TRUE(edges.rises(0, coin));
}

TEST(CabinetCoins, RankBaseFollowsTheDifficulty)
{
    // Difficulties above 2 clamp to rank base 2.
    EXPECT_EQ(rankBaseFor(0), 0);
    EXPECT_EQ(rankBaseFor(1), 1);
    EXPECT_EQ(rankBaseFor(2), 2);
    EXPECT_EQ(rankBaseFor(5), 2);
}

}  // namespace
