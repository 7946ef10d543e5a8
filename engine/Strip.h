#pragma once
// One translucent triangle, captured in eye space while an object draws and drawn after the scene in depth order.

#include "engine/Color.h"
#include "engine/DepthKey.h"
#include "engine/Vector.h"
#include "platform/ErrorContext.h"

namespace engine {

struct Texture;

struct Strip {
    Vector3 vertex[3];
    Texture* texture;
    Vector2 uv[3];
    Color color[3];
    Vector3 center;  // mean of the corners; its depth orders the triangle

    static void sortByDepth(DepthKey* keys, int low, int high) { sortDepthKeys(keys, low, high); }

    static const platform::ErrorContext errors;
};

}  // namespace engine
