#pragma once
// The small vector and number helpers of the actors' arithmetic; the conversions stay defined whatever the data holds.

#include <cstdint>

#include "engine/Vector.h"

namespace actors {

// v turned by `angle` tenths of a degree in a plane of rotateByAxis (by default about the vertical).
inline engine::Vector3 turned(engine::Vector3 v, int angle, unsigned axis = engine::kAxisZX)
{
    engine::rotateByAxis(v, axis, angle);
    return v;
}

inline engine::Vector3 plus(const engine::Vector3& a, const engine::Vector3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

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

// A timer that counts ticks without bound stops at the int range's top rather than overflow.
inline void countUp(std::int32_t& timer)
{
    if (timer < 2147483647)
        ++timer;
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
