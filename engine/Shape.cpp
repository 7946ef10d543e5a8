/*
 * Clears, shares and bounds a Shape's levels. shareLevels passes the level-sharing rule two
 * things: a test that treats a level with no vertices as empty, and aliasBy as the way to fill
 * such a level. computeBounds puts the centre in the middle of a box over the vertices of every
 * level with valid 1, and sets the radius to the distance of the farthest such vertex.
 */
#include "engine/Shape.h"

#include <cmath>

#include "engine/LevelSharing.h"

namespace engine {

const platform::ErrorContext Shape::errors("class Shape");

void Shape::clear()
{
    for (ShapeImage& image : level)
        image.clear();
    totalVertices = 0;
    totalNormals = 0;
    totalIndices = 0;
}

void Shape::shareLevels()
{
    engine::shareLevels(
        level, [](const ShapeImage& image) { return image.numVertices == 0; },
        [](ShapeImage& target, const ShapeImage& source) { target.aliasBy(source); });
}

void Shape::computeBounds()
{
    // With no vertices the result is a zero centre and radius, and the levels are not read.
    if (totalVertices == 0) {
        centerPoint.set(0.0f, 0.0f, 0.0f);
        radius = 0.0f;
        return;
    }
    // The box starts at the origin, so it always contains it. Example: if every x lies in 2..4,
    // low.x stays 0, high.x becomes 4 and the centre x is 2.
    Vector3 low{0.0f, 0.0f, 0.0f};
    Vector3 high{0.0f, 0.0f, 0.0f};
    for (const ShapeImage& image : level) {
        if (image.valid != 1)
            continue;
        for (std::int32_t i = 0; i < image.numVertices; ++i) {
            const Vector3& v = image.vertices[i];
            low.set(v.x < low.x ? v.x : low.x, v.y < low.y ? v.y : low.y, v.z < low.z ? v.z : low.z);
            high.set(v.x > high.x ? v.x : high.x, v.y > high.y ? v.y : high.y, v.z > high.z ? v.z : high.z);
        }
    }
    centerPoint.set((high.x + low.x) * 0.5f, (high.y + low.y) * 0.5f, (high.z + low.z) * 0.5f);
    float largest = 0.0f;
    for (const ShapeImage& image : level) {
        if (image.valid != 1)
            continue;
        for (std::int32_t i = 0; i < image.numVertices; ++i) {
            const Vector3& v = image.vertices[i];
            const float dx = v.x - centerPoint.x;
            const float dy = v.y - centerPoint.y;
            const float dz = v.z - centerPoint.z;
            // Squared distances are compared, and one square root is taken at the end.
            const float squared = dx * dx + dy * dy + dz * dz;
            if (squared > largest)
                largest = squared;
        }
    }
    radius = std::sqrt(largest);
}

}  // namespace engine
