/*
 * Builds a Shape from its level files and places each loaded level right after the earlier ones in
 * the pools, starting at `at`. Once the levels are read, the empty ones become aliases of loaded
 * ones and the bounding sphere is computed.
 */
#include "engine/Shape.h"

#include <cstdio>

#include "host/DataPath.h"

namespace engine {

// Kept apart from Shape.cpp: it needs the model text reader, which only the model-building tools link.
void Shape::initBy(std::int32_t shapeId, const char* name, const ShapeImageViews& at)
{
    id = shapeId;
    totalVertices = 0;
    totalNormals = 0;
    totalIndices = 0;
    bool loaded = false;
    for (int l = 0; l < kLevelsOfDetail; ++l) {
        char fileName[256];
        std::snprintf(fileName, sizeof fileName, "%s-%d.obj", name, l);
        // This only checks that the file exists; the level's initBy opens it again.
        std::FILE* probe = host::openDataFile(fileName, "rt");
        if (!probe) {
            level[l].clear();
            continue;
        }
        std::fclose(probe);
        char levelName[256];
        std::snprintf(levelName, sizeof levelName, "%s-%d", name, l);
        // Each level starts right after the levels loaded before it. Texture ids take one slot per
        // plane, so their offset is totalIndices / 3.
        const ShapeImageViews views{at.vertices + totalVertices, at.normals + totalNormals,
                                    at.vertexIndex + totalIndices, at.normalIndex + totalIndices,
                                    at.textureId + totalIndices / 3, at.uv + totalIndices};
        level[l].initBy(levelName, views);
        totalVertices += level[l].numVertices;
        totalNormals += level[l].numNormals;
        totalIndices += level[l].numIndices;
        loaded = true;
    }
    if (loaded)
        shareLevels();
    // Runs even when no level loaded; totalVertices is then 0 and the sphere is zero.
    computeBounds();
}

}  // namespace engine
