#pragma once
// A textured quad, drawn after the scene in depth order.

#include "engine/Color.h"
#include "engine/DepthKey.h"
#include "engine/Vector.h"
#include "platform/ErrorContext.h"

namespace engine {

struct Texture;

struct Plate {
    Texture* texture;
    Color color;
    Vector2 uv0;  // texture coordinates of two opposite corners
    Vector2 uv1;
    Vector3 corner[4];
    Vector3 position;  // the point whose depth orders the plate

    static void sortByDepth(DepthKey* keys, int low, int high) { sortDepthKeys(keys, low, high); }

    static const platform::ErrorContext errors;
};

}  // namespace engine
