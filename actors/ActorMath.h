#pragma once
// The small vector and number helpers of the actors' arithmetic; the conversions stay defined whatever the data holds.

#include <cstdint>

#include "engine/Truncation.h"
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

// The engine's defined truncation, under the name the actors have always used.
using engine::truncToInt;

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
