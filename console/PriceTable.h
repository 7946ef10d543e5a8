#pragma once
// Prices by coin type: coins per credit to start and to continue. A positive price is coins per credit, a negative
// one credits per coin, 0 free play.

#include <cstdint>

namespace console {

struct Price {
    const char* menuText;
    std::int32_t startPrice;
    std::int32_t continuePrice;
};

inline constexpr int kPriceCount = 8;
inline constexpr Price kPriceTable[kPriceCount] = {
    {"FREE", 0, 0},   {"1/2", -2, -2}, {"1/1", 1, 1}, {"2/1", 2, 2},
    {"2(1)/1", 2, 1}, {"3/1", 3, 3},   {"4/1", 4, 4}, {"5/1", 5, 5},
};

// Any coin type outside 0..6 prices as "5/1".
inline const Price& priceOf(std::int32_t coinType)
{
    return coinType >= 0 && coinType < kPriceCount ? kPriceTable[coinType] : kPriceTable[kPriceCount - 1];
}

}  // namespace console
