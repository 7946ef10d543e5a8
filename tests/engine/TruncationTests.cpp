// The defined truncation: toward zero for every value the game works with, NaN as 0, and anything beyond the held
// range (infinities, the float range's ends) at its ends, which leave room for sums.

#include "engine/Truncation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/Trigonom.h"

namespace {

using engine::kTruncLimit;
using engine::truncToInt;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(Truncation, TowardZeroWithinTheRangeAndHeldAtItsEndsBeyond)
{
    struct Case {
        float in;
        std::int32_t out;
    };
    const Case cases[] = {
        {0.0f, 0},
        {-0.0f, 0},
        {2.7f, 2},
        {-2.7f, -2},
        {3599.9f, 3599},
        {-1800.5f, -1800},
        {16777216.0f, 16777216},
        {268435440.0f, 268435440},  // the last float below the limit
        {268435456.0f, kTruncLimit},
        {-268435456.0f, -kTruncLimit},
        {3.0e9f, kTruncLimit},
        {-3.0e9f, -kTruncLimit},
        {std::numeric_limits<float>::max(), kTruncLimit},
        {std::numeric_limits<float>::lowest(), -kTruncLimit},
        {kInf, kTruncLimit},
        {-kInf, -kTruncLimit},
        {kNaN, 0},
        {-kNaN, 0},
        {std::numeric_limits<float>::denorm_min(), 0},
        {-std::numeric_limits<float>::denorm_min(), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(truncToInt(c.in), c.out) << c.in;
        EXPECT_EQ(truncToInt(static_cast<double>(c.in)), c.out) << c.in << " as a double";
    }
    EXPECT_EQ(truncToInt(268435455.9), 268435455);
    EXPECT_EQ(truncToInt(-268435455.9), -268435455);
    EXPECT_EQ(truncToInt(std::numeric_limits<double>::max()), kTruncLimit);
    EXPECT_EQ(truncToInt(-std::numeric_limits<double>::infinity()), -kTruncLimit);
}

TEST(Truncation, SumsOfHeldValuesStayWithinAnInt)
{
    // What the ships' yaw and the drawing's angle add: a heading, an offset within a turn, a lateral yaw, a camera.
    const std::int32_t held = truncToInt(kInf);
    const std::int32_t yaw = held + (engine::kFullTurn - 1) + held;
    const std::int32_t turned = truncToInt(-kInf) - yaw;
    EXPECT_EQ(turned, -3 * kTruncLimit - (engine::kFullTurn - 1));
    EXPECT_EQ(-truncToInt(-kInf), kTruncLimit);
}

}  // namespace
