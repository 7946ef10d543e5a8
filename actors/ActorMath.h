#pragma once
// Number conversions of the actors' arithmetic that must stay defined whatever the data holds.

#include <cstdint>

namespace actors {

// trunc(f) as an int: toward zero, NaN as 0, and values beyond the int range held at its ends.
inline std::int32_t truncToInt(float f)
{
    if (!(f == f))
        return 0;
    if (f >= 2147483648.0f)
        return 2147483647;
    if (f < -2147483648.0f)
        return -2147483647 - 1;
    return static_cast<std::int32_t>(f);
}

inline std::int32_t truncToInt(double f)
{
    if (!(f == f))
        return 0;
    if (f >= 2147483648.0)
        return 2147483647;
    if (f <= -2147483649.0)
        return -2147483647 - 1;
    return static_cast<std::int32_t>(f);
}

// Held to -1..1; NaN becomes 1.
inline float unitClamp(float f)
{
    if (!(f <= 1.0f))
        return 1.0f;
    if (f < -1.0f)
        return -1.0f;
    return f;
}

}  // namespace actors
