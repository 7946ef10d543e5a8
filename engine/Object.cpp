/*
 * Places one shape in the world and keeps per-corner shading colours for each of its levels of
 * detail. initBy must come first: it binds the texture slots and shape, gives every loaded level a
 * colour array (its own allocation or a slice of a caller's buffer), lets empty levels share a
 * loaded level's array, and records the placement. The placing type drives three matching
 * transforms: translateCoord moves model points to world on the CPU, translate builds the same
 * transform on the GL matrix, and inverseRotate turns lights into model space. The lighting
 * operations write the colour arrays that drawing reads; compute forms overwrite them, add forms
 * accumulate and cap at 1.
 */
#include "engine/Object.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstring>
#include <new>

#include "engine/LevelSharing.h"

namespace engine {

const platform::ErrorContext ObjectImage::errors("struct ObjectImage");
const platform::ErrorContext Object::errors("class Object");
// The light records' error contexts are defined here beside Object's, whose lighting operations
// take them.
const platform::ErrorContext AmbientLight::errors("struct AmbientLight");
const platform::ErrorContext ParallelLight::errors("struct ParallelLight");
const platform::ErrorContext SpotLight::errors("struct SpotLight");

namespace {

// Limits a component to 1.0 by comparing bit patterns as ints: negatives (and negative NaNs) pass unchanged,
// +inf and positive NaNs become 1.
float limitToOne(float x)
{
    std::int32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    // The bit pattern of 1.0f. For example, 1.25f is 0x3FA00000, which is larger, so it becomes 1;
    // -2.0f has the sign bit set, so as an int it is negative and passes through.
    constexpr std::int32_t kOneBits = 0x3F800000;
    return bits > kOneBits ? 1.0f : x;
}

// Unlike limitToOne, a NaN passes through, because the comparison is false; +inf becomes 1.
float minOne(float x)
{
    return x > 1.0f ? 1.0f : x;
}

float dot(const Vector3& a, const Vector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Caps every component at 1, alpha included, after adding; there is no lower bound.
void addLimited(Color& to, const Color& add)
{
    to.set(limitToOne(to.r + add.r), limitToOne(to.g + add.g), limitToOne(to.b + add.b), limitToOne(to.a + add.a));
}

}  // namespace

// count is the level's corner count. With a buffer, the image points into the caller's storage and
// owns nothing. Otherwise it allocates count colours whose values stay indeterminate until
// lighting or a clear writes them, and it terminates if the allocation fails.
void ObjectImage::initBy(const ShapeImage& level, Color* buffer)
{
    valid = 1;
    count = level.numIndices;
    if (buffer) {
        shadingColorArray = buffer;
        return;
    }
    // A negative count allocates an empty array rather than passing a negative size to new.
    shadingColorArray = new (std::nothrow) Color[count > 0 ? count : 0];
    if (!shadingColorArray)
        errors.terminate("can't allocate shadingColorArray in initBy()");
}

// Keeps the old pointer; valid 0 and count 0 make the image look empty to shareLevels.
void ObjectImage::clear()
{
    valid = 0;
    count = 0;
}

// Takes the source's pointer and count, so the alias draws and lights the source's colours. valid
// 0 keeps releaseShading from freeing the shared array a second time.
void ObjectImage::shareBy(const ObjectImage& source)
{
    *this = source;
    valid = 0;
}

Object::~Object()
{
    releaseShading();
}

void Object::releaseShading()
{
    // Frees what each image owns (valid 1), not what the shape's levels say: the shape may have changed since.
    if (ownsArrays == 1) {
        for (ObjectImage& own : image) {
            if (own.valid == 1) {
                delete[] own.shadingColorArray;
                own.shadingColorArray = nullptr;
                own.valid = 0;
                own.count = 0;
            }
        }
    }
    // Reset even when nothing was owned, so a later call, such as the destructor's after a
    // buffer-backed initBy, frees nothing.
    ownsArrays = 0;
}

void Object::initBy(Texture* textureSlots, Shape* shapeArray, std::int32_t index, Color* buffer, std::int32_t fixed,
                    std::int32_t placing, const Vector3& at, const Vector3& facing, const Vector3& upVector,
                    std::int32_t ax, std::int32_t ay, std::int32_t az)
{
    // Runs before the pointers are replaced, so arrays from a previous initBy are freed and not
    // leaked.
    releaseShading();
    textures = textureSlots;
    shapes = shapeArray;
    shapeIndex = index;
    // The object owns its arrays only when it allocates them itself.
    ownsArrays = buffer ? 0 : 1;
    elementCount = 0;
    // Precondition: shapeArray[index] is already loaded, since its levels decide which images are
    // built.
    const ShapeImage* levels = shapes[shapeIndex].levels();
    bool built = false;
    // Valid levels take consecutive slices of the buffer in level order. For levels of 300 and 120
    // corners they take buffer[0..299] and buffer[300..419], and elementCount ends at 420, which
    // the buffer must hold.
    for (int l = 0; l < kLevelsOfDetail; ++l) {
        if (levels[l].valid == 1) {
            image[l].initBy(levels[l], buffer ? buffer + elementCount : nullptr);
            elementCount += levels[l].numIndices;
            built = true;
        } else {
            image[l].clear();
        }
    }
    // With no valid level every image is cleared and there is nothing to share.
    if (built) {
        // An empty level is one whose count is 0; it becomes an alias of a valid level and so uses
        // that level's colours.
        shareLevels(
            image, [](const ObjectImage& own) { return own.count == 0; },
            [](ObjectImage& target, const ObjectImage& source) { target.shareBy(source); });
    }
    fixedColor = fixed;
    placingType = placing;
    position = at;
    direction = facing;
    up = upVector;
    angleX = ax;
    angleY = ay;
    angleZ = az;
    // The most translucent planes any level built here holds, that is, the most strips one draw of
    // such a level can append. Aliased levels are skipped.
    maxTranslucentPlanes = 0;
    for (int l = 0; l < kLevelsOfDetail; ++l) {
        if (image[l].valid != 1)
            continue;
        const int planes = translucentPlanesOf(levels[l]);
        if (planes > maxTranslucentPlanes)
            maxTranslucentPlanes = planes;
    }
    // Must follow the placement assignments, since the centre is transformed with them.
    updateCenter();
}

// worldCenter is set only here, so after the position or angles change it is stale until this runs
// again.
void Object::updateCenter()
{
    Vector3 center = *shape().center();
    worldCenter = translateCoord(center);
}

// Angles are tenths of a degree. The cases list their rotations in the order they act on v;
// kPlaceZY, for example, turns about Z first and then about Y. kPlaceFixed leaves v as it is.
Vector3& Object::rotateVector(Vector3& v) const
{
    switch (placingType) {
    case kPlaceY:
        rotateByAxis(v, kAxisZX, angleY);
        break;
    case kPlaceZY:
        rotateByAxis(v, kAxisXY, angleZ);
        rotateByAxis(v, kAxisZX, angleY);
        break;
    case kPlaceXY:
        rotateByAxis(v, kAxisYZ, angleX);
        rotateByAxis(v, kAxisZX, angleY);
        break;
    case kPlaceYX:
        rotateByAxis(v, kAxisZX, angleY);
        rotateByAxis(v, kAxisYZ, angleX);
        break;
    case kPlaceFixed:
        break;
    case kPlaceYZX:
        rotateByAxis(v, kAxisZX, angleY);
        rotateByAxis(v, kAxisXY, angleZ);
        rotateByAxis(v, kAxisYZ, angleX);
        break;
    case kPlaceVectors:
        errors.terminate("vector type translation is not yet implemented in rotateVector()");
    default:
        errors.terminate("invalid placing type in rotateVector()");
    }
    return v;
}

// Rotates, then adds the position, and returns the same reference so that a call can be used as a
// value, as updateCenter does.
Vector3& Object::translateCoord(Vector3& v) const
{
    if (placingType == kPlaceVectors)
        errors.terminate("vector type translation is not yet implemented in translateCoord()");
    // Checked here as well, so a bad type is reported under this method's name before rotateVector
    // runs.
    if (placingType < kPlaceY || placingType > kPlaceVectors)
        errors.terminate("invalid placing type in translateCoord()");
    rotateVector(v);
    v.set(v.x + position.x, v.y + position.y, v.z + position.z);
    return v;
}

// Multiplies the current GL matrix rather than replacing it, so the caller sets up the matrix
// beforehand. The vector type puts the eye at position, looking along direction with up as its up
// vector.
void Object::translate() const
{
    // The last glRotatef acts first on a vertex, so the calls run in the reverse of translateCoord's order.
    const auto rotateX = [this] { glRotatef(static_cast<float>(angleX) / 10.0f, 1.0f, 0.0f, 0.0f); };
    const auto rotateY = [this] { glRotatef(static_cast<float>(angleY) / 10.0f, 0.0f, 1.0f, 0.0f); };
    const auto rotateZ = [this] { glRotatef(static_cast<float>(angleZ) / 10.0f, 0.0f, 0.0f, 1.0f); };
    if (placingType == kPlaceVectors) {
        gluLookAt(position.x, position.y, position.z, position.x + direction.x, position.y + direction.y,
                  position.z + direction.z, up.x, up.y, up.z);
        return;
    }
    if (placingType < kPlaceY || placingType > kPlaceVectors)
        errors.terminate("invalid placing type in translate()");
    // Dividing by 10 turns tenths into degrees: an angle of 900 rotates by 90 degrees.
    glTranslatef(position.x, position.y, position.z);
    switch (placingType) {
    case kPlaceY:
        rotateY();
        break;
    case kPlaceZY:
        rotateY();
        rotateZ();
        break;
    case kPlaceXY:
        rotateY();
        rotateX();
        break;
    case kPlaceYX:
        rotateX();
        rotateY();
        break;
    case kPlaceYZX:
        rotateX();
        rotateZ();
        rotateY();
        break;
    default:
        break;
    }
}

// Undoes rotateVector with negated angles in the reverse order; kPlaceZY, turned about Z and then
// Y, is undone by -Y and then -Z. It only rotates: the spot light subtracts the position itself
// before calling it.
void Object::inverseRotate(Vector3& v, LightKind kind) const
{
    switch (placingType) {
    case kPlaceY:
        rotateByAxis(v, kAxisZX, -angleY);
        break;
    case kPlaceZY:
        rotateByAxis(v, kAxisZX, -angleY);
        rotateByAxis(v, kAxisXY, -angleZ);
        break;
    case kPlaceXY:
        rotateByAxis(v, kAxisZX, -angleY);
        rotateByAxis(v, kAxisYZ, -angleX);
        break;
    case kPlaceYX:
        rotateByAxis(v, kAxisYZ, -angleX);
        rotateByAxis(v, kAxisZX, -angleY);
        break;
    case kPlaceFixed:
        break;
    case kPlaceYZX:
        rotateByAxis(v, kAxisYZ, -angleX);
        rotateByAxis(v, kAxisXY, -angleZ);
        rotateByAxis(v, kAxisZX, -angleY);
        break;
    case kPlaceVectors:
        // The spot light's text names the parallel operation too; it is the message operators know.
        if (kind == LightKind::Parallel)
            errors.terminate(
                "parallel light for vector type placing object is not yet implemented in computeParallelLightBy()");
        errors.terminate("spot light for vector type placing object is not yet implemented in computeParallelLightBy()");
    default:
        errors.terminate("invalid placing type in computeParallelLightBy()");
    }
}

// Terminates for a level outside 0..2; operation names the public method in the message.
ObjectImage& Object::checkedImage(int level, const char* operation)
{
    if (level < 0 || level >= kLevelsOfDetail)
        errors.terminate("invalid level %d in %s()", level, operation);
    return image[level];
}

// Follows the shape's valid flags rather than the images', so aliased levels are not lit
// separately; they see the result through the array they share.
template <typename Light>
void Object::forEachValidLevel(Light light)
{
    const ShapeImage* levels = shape().levels();
    for (int l = 0; l < kLevelsOfDetail; ++l) {
        if (levels[l].valid == 1)
            light(l);
    }
}

void Object::clearShadingBy(int level)
{
    setShadingBy(level, kClearColor);
}

void Object::clearShadingAll()
{
    forEachValidLevel([this](int l) { clearShadingBy(l); });
}

// On an aliased level this writes into the source level's shared array.
void Object::setShadingBy(int level, const Color& color)
{
    ObjectImage& colors = checkedImage(level, "setShadingBy");
    for (std::int32_t c = 0; c < colors.count; ++c)
        colors.shadingColorArray[c] = color;
}

void Object::setShadingAll(const Color& color)
{
    forEachValidLevel([&](int l) { setShadingBy(l, color); });
}

// a = (n.l + 1) / 2 maps the cosine from -1..1 to 0..1. A normal along lightDirection gets 1, a
// perpendicular one 0.5, and an opposite one 0. Alpha is copied and is not scaled.
void Object::parallelLight(int level, const Color& color, const Vector3& lightDirection, bool add)
{
    ObjectImage& colors = checkedImage(level, "computeParallelLightBy");
    Vector3 l = lightDirection;
    normalize3D(l);
    inverseRotate(l, LightKind::Parallel);
    const ShapeImage& geometry = shape().levels()[level];
    // Never past either array, even if the shape changed after initBy.
    const std::int32_t corners = geometry.numIndices < colors.count ? geometry.numIndices : colors.count;
    for (std::int32_t c = 0; c < corners; ++c) {
        const float a = (dot(geometry.normals[geometry.normalIndex[c]], l) + 1.0f) * 0.5f;
        const Color lit{color.r * a, color.g * a, color.b * a, color.a};
        if (add)
            addLimited(colors.shadingColorArray[c], lit);
        else
            colors.shadingColorArray[c] = lit;
    }
}

// The light position is brought into model space by subtracting the object's position and then
// inverse-rotating, so model vertices and normals can be used directly.
void Object::spotLight(int level, const Color& color, float lightRadius, const Vector3& lightPosition, bool add)
{
    ObjectImage& colors = checkedImage(level, "computeSpotLightBy");
    Vector3 light{lightPosition.x - position.x, lightPosition.y - position.y, lightPosition.z - position.z};
    inverseRotate(light, LightKind::Spot);
    const ShapeImage& geometry = shape().levels()[level];
    const std::int32_t corners = geometry.numIndices < colors.count ? geometry.numIndices : colors.count;
    const float radiusSquared = lightRadius * lightRadius;
    for (std::int32_t c = 0; c < corners; ++c) {
        const Vector3& v = geometry.vertices[geometry.vertexIndex[c]];
        Vector3 d{v.x - light.x, v.y - light.y, v.z - light.z};
        const float distanceSquared = dot(d, d);
        // A corner at the light itself takes full strength rather than inf or NaN.
        const float att = distanceSquared == 0.0f ? 1.0f : minOne(radiusSquared / distanceSquared);
        // Normalised only after the distance is taken, which needs the original length.
        normalize3D(d);
        const float a = (dot(geometry.normals[geometry.normalIndex[c]], d) + 1.0f) * 0.5f;
        // Unlike parallelLight, each component, alpha included, is capped at 1 before it is stored
        // or added.
        const Color lit{minOne(color.r * att * a), minOne(color.g * att * a), minOne(color.b * att * a),
                        minOne(color.a)};
        if (add)
            addLimited(colors.shadingColorArray[c], lit);
        else
            colors.shadingColorArray[c] = lit;
    }
}

// The compute forms overwrite the corners' colours and the add forms accumulate through
// addLimited; the All forms run over the shape's valid levels.
void Object::computeParallelLightBy(int level, const Color& color, const Vector3& lightDirection)
{
    parallelLight(level, color, lightDirection, false);
}

void Object::computeParallelLightAll(const Color& color, const Vector3& lightDirection)
{
    forEachValidLevel([&](int l) { parallelLight(l, color, lightDirection, false); });
}

void Object::computeSpotLightBy(int level, const Color& color, float lightRadius, const Vector3& lightPosition)
{
    spotLight(level, color, lightRadius, lightPosition, false);
}

void Object::computeSpotLightAll(const Color& color, float lightRadius, const Vector3& lightPosition)
{
    forEachValidLevel([&](int l) { spotLight(l, color, lightRadius, lightPosition, false); });
}

// Adds the same colour to every corner of the level, with the result capped at 1.
void Object::addAmbientLightBy(int level, const Color& color)
{
    ObjectImage& colors = checkedImage(level, "addAmbientLightBy");
    for (std::int32_t c = 0; c < colors.count; ++c)
        addLimited(colors.shadingColorArray[c], color);
}

void Object::addAmbientLightAll(const Color& color)
{
    forEachValidLevel([&](int l) { addAmbientLightBy(l, color); });
}

void Object::addParallelLightBy(int level, const Color& color, const Vector3& lightDirection)
{
    parallelLight(level, color, lightDirection, true);
}

void Object::addParallelLightAll(const Color& color, const Vector3& lightDirection)
{
    forEachValidLevel([&](int l) { parallelLight(l, color, lightDirection, true); });
}

void Object::addSpotLightBy(int level, const Color& color, float lightRadius, const Vector3& lightPosition)
{
    spotLight(level, color, lightRadius, lightPosition, true);
}

void Object::addSpotLightAll(const Color& color, float lightRadius, const Vector3& lightPosition)
{
    forEachValidLevel([&](int l) { spotLight(l, color, lightRadius, lightPosition, true); });
}

// Applies ambient, then parallel, then spot lights. A count of 0 skips that kind, and its pointer
// is then never read.
void Object::addLightBy(int level, const AmbientLight* ambient, int ambientCount, const ParallelLight* parallel,
                        int parallelCount, const SpotLight* spot, int spotCount)
{
    for (int i = 0; i < ambientCount; ++i)
        addAmbientLightBy(level, ambient[i].color);
    for (int i = 0; i < parallelCount; ++i)
        addParallelLightBy(level, parallel[i].color, parallel[i].direction);
    for (int i = 0; i < spotCount; ++i)
        addSpotLightBy(level, spot[i].color, spot[i].radius, spot[i].position);
}

void Object::addLightAll(const AmbientLight* ambient, int ambientCount, const ParallelLight* parallel,
                         int parallelCount, const SpotLight* spot, int spotCount)
{
    forEachValidLevel([&](int l) { addLightBy(l, ambient, ambientCount, parallel, parallelCount, spot, spotCount); });
}

// Clearing to transparent black first means the final alpha is the lights' alphas summed and
// capped at 1; a single ambient light with alpha 1 gives alpha 1.
void Object::computeLightBy(int level, const AmbientLight* ambient, int ambientCount, const ParallelLight* parallel,
                            int parallelCount, const SpotLight* spot, int spotCount)
{
    clearShadingBy(level);
    addLightBy(level, ambient, ambientCount, parallel, parallelCount, spot, spotCount);
}

void Object::computeLightAll(const AmbientLight* ambient, int ambientCount, const ParallelLight* parallel,
                             int parallelCount, const SpotLight* spot, int spotCount)
{
    forEachValidLevel(
        [&](int l) { computeLightBy(l, ambient, ambientCount, parallel, parallelCount, spot, spotCount); });
}

}  // namespace engine
