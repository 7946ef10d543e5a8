#pragma once
// Float to int conversion that stays defined whatever the value: the world's angles, steps and counts come from
// floats that damaged tables can fill with NaN, infinities or values far beyond any int.

#include <concepts>
#include <cstdint>

namespace engine {

// The ends a truncated value is held to: far beyond any angle, step, count or score the game works with (a float
// is exact to 2^24 only), yet small enough that a sum or difference of a few truncated values, and the negation of
// one, never overflows an int.
inline constexpr std::int32_t kTruncLimit = 1 << 28;
static_assert(7LL * kTruncLimit <= INT32_MAX, "seven held values sum within an int");

// trunc(f) as an int: toward zero, NaN as 0, and values beyond kTruncLimit held there.
template <std::floating_point F>
std::int32_t truncToInt(F f)
{
    if (!(f == f))
        return 0;
    if (f >= static_cast<F>(kTruncLimit))
        return kTruncLimit;
    if (f <= -static_cast<F>(kTruncLimit))
        return -kTruncLimit;
    return static_cast<std::int32_t>(f);
}

}  // namespace engine
