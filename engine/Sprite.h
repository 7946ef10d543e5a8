#pragma once
// A camera-facing billboard, drawn after the scene in depth order.

#include "engine/Color.h"
#include "engine/DepthKey.h"
#include "engine/Vector.h"
#include "platform/ErrorContext.h"

namespace engine {

struct Texture;

struct Sprite {
    Texture* texture;
    Color color;  // all four corners
    Vector2 uv0;  // texture coordinates of two opposite corners
    Vector2 uv1;
    Vector2 offset0;  // the corners' offsets from the centre in the camera's plane
    Vector2 offset1;
    Vector3 position;  // centre

    static void sortByDepth(DepthKey* keys, int low, int high) { sortDepthKeys(keys, low, high); }

    static const platform::ErrorContext errors;
};

}  // namespace engine
