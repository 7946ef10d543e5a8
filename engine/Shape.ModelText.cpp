// Whole-shape operations of the model-building path: sub-models per level, moving, scaling, smoothing, sorting and
// texture assignment.

#include <cstdio>
#include <string>

#include "engine/ModelText.h"
#include "engine/Shape.h"

namespace engine {

namespace {

std::string levelName(const char* name, int l)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "-%d", l);
    return std::string(name) + buffer;
}

}  // namespace

// The levels lie one after another in the pools; a level that grows would write over the next. So every level is
// read out, grown, and all are written back one after another from where the first one starts.
void Shape::addBy(const char* name)
{
    modeltext::LevelData data[kLevelsOfDetail];
    int firstValid = -1;
    for (int l = 0; l < kLevelsOfDetail; ++l) {
        if (level[l].valid != 1)
            continue;
        data[l] = modeltext::copyOut(level[l]);
        if (firstValid < 0)
            firstValid = l;
    }
    bool added = false;
    for (int l = 0; l < kLevelsOfDetail; ++l) {
        const std::string sub = levelName(name, l);
        if (!modeltext::fileExists(sub + ".obj"))
            continue;
        if (level[l].valid != 1) {
            ShapeImage::errors.message("%s is added to void base image in addBy() - ignored!", sub.c_str());
            continue;
        }
        modeltext::addSubModel(data[l], sub);
        added = true;
    }
    if (!added)
        return;

    ShapeImageViews at{level[firstValid].vertices, level[firstValid].normals,  level[firstValid].vertexIndex,
                       level[firstValid].normalIndex, level[firstValid].textureId, level[firstValid].uv};
    totalVertices = 0;
    totalNormals = 0;
    totalIndices = 0;
    for (int l = 0; l < kLevelsOfDetail; ++l) {
        ShapeImage& image = level[l];
        if (image.valid != 1)
            continue;
        image.vertices = at.vertices;
        image.normals = at.normals;
        image.vertexIndex = at.vertexIndex;
        image.normalIndex = at.normalIndex;
        image.textureId = at.textureId;
        image.uv = at.uv;
        modeltext::copyIn(image, data[l]);
        at = {at.vertices + image.numVertices, at.normals + image.numNormals, at.vertexIndex + image.numIndices,
              at.normalIndex + image.numIndices, at.textureId + image.numPlanes(), at.uv + image.numIndices};
        totalVertices += image.numVertices;
        totalNormals += image.numNormals;
        totalIndices += image.numIndices;
    }
    // Aliases copied their source's counts; emptied, they are made again from the grown levels.
    for (ShapeImage& image : level)
        if (image.valid != 1)
            image.clear();
    shareLevels();
    computeBounds();
}

// The centre moves with the vertices; the radius stays and the bounds are not recomputed.
void Shape::translateBy(float x, float y, float z)
{
    for (ShapeImage& image : level) {
        if (image.valid != 1)
            continue;
        for (std::int32_t i = 0; i < image.numVertices; ++i)
            image.vertices[i] = {image.vertices[i].x + x, image.vertices[i].y + y, image.vertices[i].z + z};
    }
    centerPoint = {centerPoint.x + x, centerPoint.y + y, centerPoint.z + z};
}

// Normals stay as they are.
void Shape::scaleBy(float x, float y, float z)
{
    for (ShapeImage& image : level) {
        if (image.valid != 1)
            continue;
        for (std::int32_t i = 0; i < image.numVertices; ++i)
            image.vertices[i] = {image.vertices[i].x * x, image.vertices[i].y * y, image.vertices[i].z * z};
    }
    computeBounds();
}

void Shape::smoothNormals()
{
    for (ShapeImage& image : level)
        if (image.valid == 1)
            image.smoothNormals();
}

void Shape::sortPlanesByTexture()
{
    for (ShapeImage& image : level)
        if (image.valid == 1)
            image.sortPlanesByTexture();
}

// Untextured planes get planar mapping on the slot, with (u, v) at every corner.
void Shape::setDefaultTextureBy(int slot, float u, float v)
{
    if (totalIndices == 0)
        return;
    if (slot < 0 || slot >= kTextureSlots)
        errors.terminate("invalid texture slot %d in setDefaultTextureBy()", slot);
    for (ShapeImage& image : level) {
        if (image.valid != 1)
            continue;
        for (std::int32_t p = 0; p < image.numPlanes(); ++p) {
            if (image.textureId[p] >= 0)
                continue;
            image.textureId[p] = kPlanarTextureBase + slot;
            for (int k = 0; k < 3; ++k)
                image.uv[3 * p + k] = {u, v};
        }
    }
}

void Shape::loadTextureInfoBy(const char* name)
{
    for (int l = 0; l < kLevelsOfDetail; ++l) {
        if (level[l].valid != 1)
            continue;
        const std::string levelFile = levelName(name, l);
        if (modeltext::fileExists(levelFile + ".tex"))
            level[l].loadTextureInfoBy(levelFile.c_str());
        else
            level[l].saveTextureInfoBy(levelFile.c_str());
    }
}

void Shape::saveTextureInfoBy(const char* name) const
{
    for (int l = 0; l < kLevelsOfDetail; ++l)
        if (level[l].valid == 1)
            level[l].saveTextureInfoBy(levelName(name, l).c_str());
}

}  // namespace engine
