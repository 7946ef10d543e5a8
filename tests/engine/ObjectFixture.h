/*
 * Builds one shape whose levels of detail each hold either one triangle or nothing, as the pattern
 * says, and an Object that places it. The constructor gives each 'L' level the next unused slice
 * of three corners in the pools, sets its indices and its one normal, adds to the shape's totals,
 * then calls shareLevels and computeBounds. place must come after construction, since initBy takes
 * the finished shape. Corners stay at the origin unless a test writes vertices, and color reads a
 * level's shading colour back from the placed Object.
 */
#pragma once
// One shape over small pools of its own, with up to three one-triangle levels, and an Object placing it.

#include "engine/Object.h"
#include "tests/engine/TrigonomFixture.h"

namespace enginetest {

struct OneTriangleScene {
    engine::Vector3 vertices[9]{};
    engine::Vector3 normals[9]{};
    std::int32_t vertexIndex[9]{};
    std::int32_t normalIndex[9]{};
    std::int32_t textureId[3]{};
    engine::Vector2 uv[9]{};
    engine::Color colors[9]{};
    engine::Shape shapes[1]{};
    engine::Object object{};

    // pattern: 'L' a level with one triangle, 'E' empty; every corner's normal is `normal`.
    explicit OneTriangleScene(const char* pattern = "LEE", engine::Vector3 normal = {0, 1, 0})
    {
        engine::Shape& shape = shapes[0];
        int used = 0;
        // pattern is read once for each of the kLevelsOfDetail levels, so it needs that many
        // characters; with "ELE", level 1 takes slice 0.
        for (int l = 0; l < engine::kLevelsOfDetail; ++l) {
            engine::ShapeImage& level = shape.mutableLevels()[l];
            if (pattern[l] != 'L') {
                level.clear();
                continue;
            }
            level = {1, 3, vertices + 3 * used, 1, normals + 3 * used, 3, vertexIndex + 3 * used,
                     normalIndex + 3 * used, textureId + used, uv + 3 * used};
            for (int c = 0; c < 3; ++c) {
                level.vertexIndex[c] = c;
                level.normalIndex[c] = 0;
            }
            level.normals[0] = normal;
            level.textureId[0] = -1;
            // Each 'L' level adds one triangle's worth to the totals: 3 corners, 1 normal, 3
            // indices.
            shape.totalVertices += 3;
            shape.totalNormals += 1;
            shape.totalIndices += 3;
            ++used;
        }
        shape.shareLevels();
        shape.computeBounds();
    }

    void place(std::int32_t placing, engine::Vector3 position = {0, 0, 0}, int ax = 0, int ay = 0, int az = 0,
               engine::Color* buffer = nullptr)
    {
        // The null texture table matches the untextured corners; a given buffer replaces the
        // scene's own colours.
        object.initBy(nullptr, shapes, 0, buffer ? buffer : colors, 0, placing, position, {0, 0, 1}, {0, 1, 0}, ax,
                      ay, az);
    }

    const engine::Color& color(int level, int corner) const
    {
        return object.image[level].shadingColorArray[corner];
    }
};

}  // namespace enginetest
