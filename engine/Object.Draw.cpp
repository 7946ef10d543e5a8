// Drawing one level of an Object in the vocabulary of immediate mode, deferring translucent planes as eye-space
// strips. The primitive batch decides how the calls reach OpenGL.

#include <GL/gl.h>

#include "engine/Object.h"
#include "engine/PrimitiveBatch.h"
#include "engine/Strip.h"
#include "engine/Texture.h"

namespace engine {

namespace {

enum ColorMode : unsigned {
    kShadingColors = 0,
    kHitFlash = 1,  // red at full strength
    kWhite = 2,
};

// Corner colours by the mode, then alpha scaled. Modes the renderer never uses draw as mode 0.
Color cornerColor(const Color& shading, unsigned colorMode, float alphaFactor)
{
    Color color = shading;
    if (colorMode == kHitFlash)
        color.r = 1.0f;
    else if (colorMode == kWhite)
        color = Color{1.0f, 1.0f, 1.0f, 1.0f};
    color.a *= alphaFactor;
    return color;
}

// The slot a texture id uses, or -1 when it is untextured. Ids beyond the 25 slots (which the loaders refuse) and
// objects without slots draw untextured rather than read outside the slot array.
int slotOf(const Object& object, std::int32_t id)
{
    if (id < 0 || object.textures == nullptr || !isValidTextureId(id))
        return -1;
    return textureSlotOf(id);
}

// A scale of 0 would give infinite coordinates; such a slot maps as if its scale were 1.
float planarDivisor(const Texture& texture)
{
    return texture.planarScale == 0.0f ? -1.0f : -texture.planarScale;
}

Vector3 scaled(const Vector3& v, float scale)
{
    return {v.x * scale, v.y * scale, v.z * scale};
}

void drawLevel(Object& object, int level, unsigned colorMode, float alphaFactor, Strip* strips, int* stripCount,
               float scale)
{
    if (level < 0 || level >= kLevelsOfDetail)
        Object::errors.terminate("invalid level %d in draw()", level);
    const ShapeImage& image = object.shape().levels()[level];
    if (image.numIndices == 0)
        return;
    const Color* shading = object.image[level].shadingColorArray;
    using gl = PrimitiveBatch;

    std::int32_t current = -1;
    bool planar = false;
    float divisor = -1.0f;
    bool matrixRead = false;
    GLfloat m[16];

    gl::begin(GL_TRIANGLES);
    for (std::int32_t p = 0; p < image.numPlanes(); ++p) {
        const std::int32_t* corners = image.vertexIndex + 3 * p;
        const std::int32_t id = image.textureId[p];
        const int slot = slotOf(object, id);
        const std::int32_t t = slot < 0 ? -1 : id;

        if (slot >= 0 && object.textures[slot].translucent == 1 && strips != nullptr) {
            if (!matrixRead) {
                gl::readModelView(m);
                matrixRead = true;
            }
            Strip& strip = strips[*stripCount];
            for (int k = 0; k < 3; ++k) {
                strip.vertex[k] = transformPoint(m, scaled(image.vertices[corners[k]], scale));
                strip.uv[k] = image.uv[3 * p + k];
                strip.color[k] = cornerColor(shading[3 * p + k], colorMode, alphaFactor);
            }
            strip.texture = &object.textures[slot];
            strip.center = {(strip.vertex[0].x + strip.vertex[1].x + strip.vertex[2].x) / 3.0f,
                            (strip.vertex[0].y + strip.vertex[1].y + strip.vertex[2].y) / 3.0f,
                            (strip.vertex[0].z + strip.vertex[1].z + strip.vertex[2].z) / 3.0f};
            ++*stripCount;
            continue;
        }

        if (t != current) {
            // C remainder: negative ids keep their sign, so only equal negatives share a "slot".
            if (t % kPlanarTextureBase == current % kPlanarTextureBase) {
                current = t;
                if (t >= 0) {
                    planar = isPlanarTextureId(t);
                    divisor = planarDivisor(object.textures[slot]);
                }
            } else {
                gl::end();
                current = t;
                if (t < 0) {
                    gl::disableTexture();
                } else {
                    gl::enableTexture(static_cast<GLuint>(object.textures[slot].glName));
                    planar = isPlanarTextureId(t);
                    divisor = planarDivisor(object.textures[slot]);
                }
                gl::begin(GL_TRIANGLES);
            }
        }

        for (int k = 0; k < 3; ++k) {
            const Color color = cornerColor(shading[3 * p + k], colorMode, alphaFactor);
            gl::color(&color.r);
            const Vector3& vertex = image.vertices[corners[k]];
            if (current >= 0) {
                if (planar) {
                    // From the unscaled vertex, also when drawing scaled.
                    Vector3 world = vertex;
                    object.translateCoord(world);
                    gl::texCoord(world.x / divisor, world.z / divisor);
                } else {
                    gl::texCoord(&image.uv[3 * p + k].x);
                }
            }
            const Vector3 drawn = scaled(vertex, scale);
            gl::vertex(&drawn.x);
        }
    }
    gl::end();
    gl::disableTexture();
}

}  // namespace

void Object::draw(int level, unsigned colorMode, float alphaFactor, Strip* strips, int* stripCount)
{
    drawLevel(*this, level, colorMode, alphaFactor, strips, stripCount, 1.0f);
}

void Object::drawScaled(int level, unsigned colorMode, float alphaFactor, Strip* strips, int* stripCount, float scale)
{
    drawLevel(*this, level, colorMode, alphaFactor, strips, stripCount, scale);
}

}  // namespace engine
