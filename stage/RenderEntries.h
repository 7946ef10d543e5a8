#pragma once
// The two render records the stage renderer owns: a placed model to draw and a shadow quad laid on the terrain.

#include <cstdint>

#include "engine/Vector.h"

namespace engine {
class Object;
}

namespace stage {

struct ObjectDrawEntry {
    engine::Object* object;  // one of the Stage's objects
    std::int32_t colorMode;  // 0 shaded, 1 red, 2 white
    float alpha;             // multiplied by the distance fade
    std::int32_t scaled;     // 1 draws with the uniform scale
    float scale;
    std::int32_t placingType;
    engine::Vector3 position;
    engine::Vector3 direction;  // carried, not given to the object
    engine::Vector3 up;         // carried, not given to the object
    std::int32_t angles[3];     // about X, Y and Z
};

struct Shadow {
    engine::Vector3 position;  // the course point whose matrix floor carries the shadow
    engine::Vector3 corners[4];  // course coordinates
    engine::Vector2 uv[4];
    float alpha;
};

}  // namespace stage
