/*
 * Implements aliasing, clearing and the range check; aliasBy and clear change only valid and the
 * counts, so the pool views stay in place and still point into the Stage's pools.
 */
#include "engine/ShapeImage.h"

namespace engine {

const platform::ErrorContext ShapeImage::errors("struct ShapeImage");

void ShapeImage::aliasBy(const ShapeImage& source)
{
    *this = source;
    // Reset after the whole-struct copy, which also copied the source's valid flag.
    valid = 0;
}

void ShapeImage::clear()
{
    valid = 0;
    numVertices = 0;
    numNormals = 0;
    numIndices = 0;
}

bool ShapeImage::indicesInRange() const
{
    // Negative counts or a partial plane, such as 7 corners, fail before any index is read.
    if (numVertices < 0 || numNormals < 0 || numIndices < 0 || numIndices % 3 != 0)
        return false;
    for (std::int32_t c = 0; c < numIndices; ++c) {
        if (vertexIndex[c] < 0 || vertexIndex[c] >= numVertices)
            return false;
        if (normalIndex[c] < 0 || normalIndex[c] >= numNormals)
            return false;
    }
    for (std::int32_t p = 0; p < numPlanes(); ++p) {
        if (!isValidTextureId(textureId[p]))
            return false;
    }
    return true;
}

}  // namespace engine
