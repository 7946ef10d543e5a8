#pragma once
// The light records the lighting operations of Object take. Never stored in files.

#include "engine/Color.h"
#include "engine/Vector.h"
#include "platform/ErrorContext.h"

namespace engine {

struct AmbientLight {
    Color color;

    static const platform::ErrorContext errors;
};

struct ParallelLight {
    Color color;
    Vector3 direction;  // need not be unit length

    static const platform::ErrorContext errors;
};

struct SpotLight {
    Color color;
    float radius;  // full strength up to this distance, falling with the square of the distance beyond
    Vector3 position;  // world

    static const platform::ErrorContext errors;
};

}  // namespace engine
