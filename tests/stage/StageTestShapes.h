#pragma once
// Builds one-triangle models in a Stage's pools and an Object for every shape, as the power-on loader would.

#include "stage/Stage.h"

namespace stagetests {

// Shape `index` becomes one untextured triangle with three levels sharing its data, bounding radius `radius`.
inline void buildTriangleShape(stage::Stage& s, int index, float radius)
{
    const int v = 3 * index;
    s.vertexPool[v] = {0.0f, 0.0f, 0.0f};
    s.vertexPool[v + 1] = {1.0f, 0.0f, 0.0f};
    s.vertexPool[v + 2] = {0.0f, 0.0f, 1.0f};
    s.normalPool[index] = {0.0f, 1.0f, 0.0f};
    for (int k = 0; k < 3; ++k) {
        s.vertexIndexPool[v + k] = k;
        s.normalIndexPool[v + k] = 0;
    }
    s.textureIdPool[index] = -1;
    engine::Shape& shape = s.shapes[index];
    engine::ShapeImage& level = shape.level[0];
    level.valid = 1;
    level.numVertices = 3;
    level.vertices = &s.vertexPool[v];
    level.numNormals = 1;
    level.normals = &s.normalPool[index];
    level.numIndices = 3;
    level.vertexIndex = &s.vertexIndexPool[v];
    level.normalIndex = &s.normalIndexPool[v];
    level.textureId = &s.textureIdPool[index];
    level.uv = &s.uvPool[v];
    shape.level[1].aliasBy(level);
    shape.level[2].aliasBy(level);
    shape.totalVertices = 3;
    shape.totalNormals = 1;
    shape.totalIndices = 3;
    shape.radius = radius;
}

// Shape `index` with three levels of its own: level L is L + 1 untextured triangles, so that the vertices drawn tell
// the level. Its data lies in the pools from `first` on (27 vertices and corners).
inline void buildLevelShape(stage::Stage& s, int index, float radius, int first)
{
    engine::Shape& shape = s.shapes[index];
    for (int k = 0; k < 9; ++k) {
        const float t = static_cast<float>(k / 3);
        const engine::Vector3 corners[3] = {{t, 0.0f, 0.0f}, {t + 1.0f, 0.0f, 0.0f}, {t, 1.0f, 0.0f}};
        s.vertexPool[first + k] = corners[k % 3];
        s.vertexIndexPool[first + k] = k;
        s.normalIndexPool[first + k] = 0;
    }
    s.normalPool[first] = {0.0f, 0.0f, 1.0f};
    for (int p = 0; p < 3; ++p)
        s.textureIdPool[first + p] = -1;
    for (int level = 0; level < engine::kLevelsOfDetail; ++level) {
        engine::ShapeImage& image = shape.level[level];
        image.valid = 1;
        image.numVertices = 9;
        image.vertices = &s.vertexPool[first];
        image.numNormals = 1;
        image.normals = &s.normalPool[first];
        image.numIndices = 3 * (level + 1);
        image.vertexIndex = &s.vertexIndexPool[first];
        image.normalIndex = &s.normalIndexPool[first];
        image.textureId = &s.textureIdPool[first];
        image.uv = &s.uvPool[first];
    }
    shape.totalVertices = 27;
    shape.totalNormals = 3;
    shape.totalIndices = 18;
    shape.radius = radius;
}

// Every object shows shape 0 with its colours in the colour pool.
inline void buildObjects(stage::Stage& s)
{
    const engine::Vector3 zero{0.0f, 0.0f, 0.0f};
    for (int i = 0; i < engine::kShapeCount; ++i)
        s.objects[i].initBy(s.textures, s.shapes, 0, &s.colorPool[3 * i], 0, 0, zero, zero, zero, 0, 0, 0);
}

}  // namespace stagetests
