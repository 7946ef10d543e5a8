#pragma once
// A Shape placed in the world and lit: per level of detail one shading colour per triangle corner. The Stage holds
// one Object per shape, zeroed once and built by the power-on loader with its colours in the Stage's colour pool.

#include <cstdint>

#include "engine/EngineLimits.h"
#include "engine/Lights.h"
#include "engine/Shape.h"
#include "engine/Vector.h"
#include "platform/ErrorContext.h"

namespace engine {

struct Texture;
struct Strip;

// How the three angles (or the direction and up vectors) place the model.
enum PlacingType : std::int32_t {
    kPlaceY = 0,        // Y
    kPlaceZY = 1,       // Z, then Y
    kPlaceXY = 2,       // X, then Y
    kPlaceYX = 3,       // Y, then X
    kPlaceFixed = 4,    // no rotation
    kPlaceYZX = 5,      // Y, then Z, then X
    kPlaceVectors = 6,  // direction and up; drawn through gluLookAt, never lit, centred or picked
};

struct ObjectImage {
    std::int32_t valid;  // 1: owns its colour array (built from its own level); 0: empty or sharing
    std::int32_t count;  // colours: the level's corners
    Color* shadingColorArray;
    std::int32_t unused;

    // valid 1, count = the level's corners, colours in `buffer`, or a new array when `buffer` is null.
    void initBy(const ShapeImage& level, Color* buffer);
    void clear();
    void shareBy(const ObjectImage& source);

    static const platform::ErrorContext errors;
};

// Every field starts zeroed, whatever the owner's construction: initBy first frees what ownsArrays says it owns.
class Object {
public:
    Object() = default;
    ~Object();
    // An object may own its colour arrays; a copy would free them twice.
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    void initBy(Texture* textureSlots, Shape* shapeArray, std::int32_t index, Color* buffer, std::int32_t fixed,
                std::int32_t placing, const Vector3& at, const Vector3& facing, const Vector3& upVector,
                std::int32_t ax, std::int32_t ay, std::int32_t az);
    void releaseShading();

    // worldCenter = translateCoord(the shape's centre).
    void updateCenter();
    // Model to world in place: the placing type's rotations, then + position. Returns v.
    Vector3& translateCoord(Vector3& v) const;
    // The rotations only.
    Vector3& rotateVector(Vector3& v) const;
    // Multiplies the current OpenGL matrix by the placement.
    void translate() const;

    const Shape& shape() const { return shapes[shapeIndex]; }

    // Lighting of one level's corner colours (the *By forms) or of every level whose shape level has valid 1.
    void clearShadingBy(int level);
    void clearShadingAll();
    void setShadingBy(int level, const Color& color);
    void setShadingAll(const Color& color);
    void computeParallelLightBy(int level, const Color& color, const Vector3& direction);
    void computeParallelLightAll(const Color& color, const Vector3& direction);
    void computeSpotLightBy(int level, const Color& color, float lightRadius, const Vector3& lightPosition);
    void computeSpotLightAll(const Color& color, float lightRadius, const Vector3& lightPosition);
    void addAmbientLightBy(int level, const Color& color);
    void addAmbientLightAll(const Color& color);
    void addParallelLightBy(int level, const Color& color, const Vector3& direction);
    void addParallelLightAll(const Color& color, const Vector3& direction);
    void addSpotLightBy(int level, const Color& color, float lightRadius, const Vector3& lightPosition);
    void addSpotLightAll(const Color& color, float lightRadius, const Vector3& lightPosition);
    void computeLightBy(int level, const AmbientLight* ambient, int ambientCount, const ParallelLight* parallel,
                        int parallelCount, const SpotLight* spot, int spotCount);
    void computeLightAll(const AmbientLight* ambient, int ambientCount, const ParallelLight* parallel,
                         int parallelCount, const SpotLight* spot, int spotCount);
    void addLightBy(int level, const AmbientLight* ambient, int ambientCount, const ParallelLight* parallel,
                    int parallelCount, const SpotLight* spot, int spotCount);
    void addLightAll(const AmbientLight* ambient, int ambientCount, const ParallelLight* parallel, int parallelCount,
                     const SpotLight* spot, int spotCount);

    // Drawing and picking, defined with the drawing code.
    void draw(int level, unsigned colorMode, float alphaFactor, Strip* strips, int* stripCount);
    void drawScaled(int level, unsigned colorMode, float alphaFactor, Strip* strips, int* stripCount, float scale);
    void hitCheckBy(int level, const Vector3& origin, const Vector3& direction, int* plane, Vector3* point);
    int hitCheckSegmentBy(int level, const Vector3& from, const Vector3& to);

    Texture* textures{};  // the Stage's 25 slots
    Shape* shapes{};      // the Stage's shape array
    std::int32_t shapeIndex{};
    std::int32_t ownsArrays{};
    ObjectImage image[kLevelsOfDetail]{};
    std::int32_t elementCount{};          // corners of the levels that own their arrays
    std::int32_t maxTranslucentPlanes{};  // most translucent planes of one level, counted at initBy
    Vector3 worldCenter{};
    std::int32_t unused{};
    std::int32_t fixedColor{};  // 1: keeps the flat colour of setShadingAll; 0: lit each frame
    std::int32_t placingType{};
    Vector3 position{};
    Vector3 direction{};
    Vector3 up{};
    std::int32_t angleX{};
    std::int32_t angleY{};
    std::int32_t angleZ{};

    static const platform::ErrorContext errors;

private:
    enum class LightKind { Parallel, Spot };
    // Brings a world direction or offset into model space: the negated angles in reverse order.
    void inverseRotate(Vector3& v, LightKind kind) const;
    // The level's shape data and colours; refuses a level outside 0..2.
    ObjectImage& checkedImage(int level, const char* operation);
    int translucentPlanesOf(const ShapeImage& level) const;

    template <typename Light>
    void forEachValidLevel(Light light);
    void parallelLight(int level, const Color& color, const Vector3& direction, bool add);
    void spotLight(int level, const Color& color, float lightRadius, const Vector3& lightPosition, bool add);
};

}  // namespace engine
