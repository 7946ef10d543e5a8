#pragma once
// One model: three levels of detail as views into the Stage's pools, their totals and a bounding sphere. The Stage
// holds 600 of them, zeroed at construction and filled by the power-on loader; unused slots have totalVertices 0.

#include <cstdint>

#include "engine/EngineLimits.h"
#include "engine/ShapeImage.h"
#include "engine/Vector.h"
#include "platform/ErrorContext.h"

namespace engine {

class Shape {
public:
    Shape() = default;
    // Levels hold views into pools the Stage owns; a copy would be a second owner of the same pool range.
    Shape(const Shape&) = delete;
    Shape& operator=(const Shape&) = delete;

    const ShapeImage* levels() const { return level; }
    ShapeImage* mutableLevels() { return level; }
    const Vector3* center() const { return &centerPoint; }

    void clear();

    // Makes the empty levels aliases of the loaded ones by the level-sharing rule.
    void shareLevels();

    // Recomputes the bounding sphere from the levels with valid 1. The box the centre comes from always contains the
    // model's origin, and the collision radii derive from it, so it is kept so.
    void computeBounds();

    // Builds the shape from "<name>-<level>.obj" files into the pools from `at` on (model-building path; the game
    // loads "Shape.dat").
    void initBy(std::int32_t shapeId, const char* name, const ShapeImageViews& at);

    // Model-building operations, defined with the model text formats.
    void addBy(const char* name);
    void translateBy(float x, float y, float z);
    void scaleBy(float x, float y, float z);
    void smoothNormals();
    void sortPlanesByTexture();
    void setDefaultTextureBy(int slot, float u, float v);
    void loadTextureInfoBy(const char* name);
    void saveTextureInfoBy(const char* name) const;

    std::int32_t id{};
    ShapeImage level[kLevelsOfDetail]{};
    std::int32_t totalVertices{};
    std::int32_t totalNormals{};
    std::int32_t totalIndices{};
    Vector3 centerPoint{};  // named `center` in the record; the accessor keeps that name
    float radius{};

    static const platform::ErrorContext errors;
};

}  // namespace engine
