#pragma once
// One level of detail of a model. It owns no storage: counts and views into the Stage's geometry pools
// (Stage::vertexPool, normalPool, vertexIndexPool, normalIndexPool, textureIdPool, uvPool). An empty level is an
// alias of a loaded one: valid 0 and a copy of the source's views and counts.

#include <cstdint>

#include "engine/EngineLimits.h"
#include "engine/Vector.h"
#include "platform/ErrorContext.h"

namespace engine {

// Texture id of a plane: negative untextured; 0..9999 slot with per-corner coordinates; 10000 + n slot n, planar.
inline bool isPlanarTextureId(std::int32_t id) { return id >= kPlanarTextureBase; }
inline std::int32_t textureSlotOf(std::int32_t id) { return id % kPlanarTextureBase; }
// The ids the Stage's 25 slots can serve; the loader refuses any other.
inline bool isValidTextureId(std::int32_t id)
{
    return id < kTextureSlots || (id >= kPlanarTextureBase && id < kPlanarTextureBase + kTextureSlots);
}

// Where a level's data goes in the pools, for the model-building path.
struct ShapeImageViews {
    Vector3* vertices;
    Vector3* normals;
    std::int32_t* vertexIndex;
    std::int32_t* normalIndex;
    std::int32_t* textureId;  // one per plane
    Vector2* uv;
};

struct ShapeImage {
    std::int32_t valid;
    std::int32_t numVertices;
    Vector3* vertices;
    std::int32_t numNormals;
    Vector3* normals;
    std::int32_t numIndices;  // corners: three per plane
    std::int32_t* vertexIndex;
    std::int32_t* normalIndex;
    std::int32_t* textureId;  // numIndices / 3 entries
    Vector2* uv;

    std::int32_t numPlanes() const { return numIndices / 3; }

    // Copies every field of the source and marks this level as not holding its own data.
    void aliasBy(const ShapeImage& source);
    // Counts and valid to 0; the views stay.
    void clear();

    // True when the counts are whole planes and every corner's vertex and normal index and every plane's texture id
    // lies within the level's own data and the Stage's texture slots. Drawing and lighting rely on it.
    bool indicesInRange() const;

    // Model-building operations, defined with the model text formats.
    void initBy(const char* name, const ShapeImageViews& views);
    void addBy(const char* name);
    void saveBy(const char* fileName) const;
    void loadTextureInfoBy(const char* name);
    void addTextureInfoBy(const char* name, int firstPlane);
    void saveTextureInfoBy(const char* name) const;
    void smoothNormals();
    void sortPlanesByTexture();

    static const platform::ErrorContext errors;
};

}  // namespace engine
