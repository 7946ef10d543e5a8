// The translucent and billboard records, drawn in eye space farthest first: clouds and sprites, plates, and the
// strips the objects deferred and the world-space strips of the list, each kind keyed by its eye-space depth and
// sorted, then merged into one back-to-front sequence.

#include <GL/gl.h>

#include <algorithm>

#include "engine/Plate.h"
#include "engine/PrimitiveBatch.h"
#include "engine/Sprite.h"
#include "engine/Strip.h"
#include "engine/Texture.h"
#include "stage/RenderTables.h"
#include "stage/Stage.h"
#include "stage/StageRenderer.h"

namespace stage {

namespace {

using Batch = engine::PrimitiveBatch;
using engine::DepthKey;
using engine::Vector3;

// Depth of a point in eye space: the z row of the matrix.
float eyeDepth(const float* m, const Vector3& p) { return m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]; }

// In front of the eye, beyond the nearest depth drawn and nearer than the view distance.
bool depthAccepted(float z, float viewDistance) { return -z > kNearestRecordDepth && -z < viewDistance; }

// A record without a texture draws untextured, like one with the no-texture instance.
GLuint textureNameOf(const engine::Texture* texture)
{
    return texture == nullptr ? 0u : static_cast<GLuint>(texture->glName);
}

// The ring's slot of the n-th cloud from the start; a start outside the ring still lands inside it.
int cloudSlot(int start, int n)
{
    const int first = (start % kCloudCount + kCloudCount) % kCloudCount;
    return (first + n) % kCloudCount;
}

void addKey(DepthKey* keys, std::int32_t& count, int capacity, void* record, float key)
{
    if (count < capacity)
        keys[count++] = {record, key};
}

// A key for every record of a list whose position lies in the depth window.
template <typename Record>
void addPositionKeys(Record* records, std::int32_t listCount, const float* m, float viewDistance, DepthKey* keys,
                     std::int32_t& count, int capacity)
{
    const int total = std::clamp(listCount, 0, kRenderListCapacity);
    for (int i = 0; i < total; ++i) {
        const float z = eyeDepth(m, records[i].position);
        if (depthAccepted(z, viewDistance))
            addKey(keys, count, capacity, &records[i], z);
    }
}

// A sprite's four corners face the camera at its depth; uv0 goes with (offset0.x, offset1.y).
struct SpriteCorners {
    Vector3 corner[4];
    float s[4];
    float t[4];
};

SpriteCorners spriteCorners(const engine::Sprite& sprite, const float* m, float ez)
{
    const Vector3 centre = engine::transformPoint(m, sprite.position);
    const float ex = centre.x;
    const float ey = centre.y;
    return {{{ex + sprite.offset0.x, ey + sprite.offset1.y, ez},
             {ex + sprite.offset1.x, ey + sprite.offset1.y, ez},
             {ex + sprite.offset1.x, ey + sprite.offset0.y, ez},
             {ex + sprite.offset0.x, ey + sprite.offset0.y, ez}},
            {sprite.uv0.x, sprite.uv1.x, sprite.uv1.x, sprite.uv0.x},
            {sprite.uv0.y, sprite.uv0.y, sprite.uv1.y, sprite.uv1.y}};
}

// A sprite wholly beyond one side of the view is not drawn.
bool spriteOutside(const engine::Sprite& sprite, const float* m, float ez, float fovTanX, float fovTanY)
{
    const Vector3 centre = engine::transformPoint(m, sprite.position);
    return (centre.x + sprite.offset0.x) / -ez >= fovTanX || (centre.y + sprite.offset0.y) / -ez >= fovTanY ||
           (centre.x + sprite.offset1.x) / -ez <= -fovTanX || (centre.y + sprite.offset1.y) / -ez <= -fovTanY;
}

// The primitive and the texture the merge has open: a run ends when either changes.
class RunState {
public:
    void use(GLenum mode, GLuint name)
    {
        if (mode == mode_ && name == name_)
            return;
        if (mode_ != kNone)
            Batch::end();
        if (name != name_) {
            if (name == 0)
                Batch::disableTexture();
            else
                Batch::enableTexture(name);
            name_ = name;
        }
        Batch::begin(mode);
        mode_ = mode;
    }
    void close()
    {
        if (mode_ != kNone)
            Batch::end();
        mode_ = kNone;
    }

private:
    static constexpr GLenum kNone = 0xFFFFFFFFu;
    GLenum mode_ = kNone;
    GLuint name_ = 0;
};

void drawSprite(const engine::Sprite& sprite, const float* m, float ez)
{
    const SpriteCorners corners = spriteCorners(sprite, m, ez);
    const bool textured = textureNameOf(sprite.texture) != 0;
    Batch::color(&sprite.color.r);
    for (int k = 0; k < 4; ++k) {
        if (textured)
            Batch::texCoord(corners.s[k], corners.t[k]);
        Batch::vertex(&corners.corner[k].x);
    }
}

void drawPlate(const engine::Plate& plate, const float* m)
{
    Batch::color(&plate.color.r);
    const float st[4][2] = {
        {plate.uv0.x, plate.uv0.y}, {plate.uv1.x, plate.uv0.y}, {plate.uv1.x, plate.uv1.y}, {plate.uv0.x, plate.uv1.y}};
    for (int k = 0; k < 4; ++k) {
        Batch::texCoord(st[k][0], st[k][1]);
        const Vector3 corner = engine::transformPoint(m, plate.corner[k]);
        Batch::vertex(&corner.x);
    }
}

void drawStrip(const engine::Strip& strip)
{
    const bool textured = textureNameOf(strip.texture) != 0;
    for (int k = 0; k < 3; ++k) {
        Batch::color(&strip.color[k].r);
        if (textured)
            Batch::texCoord(&strip.uv[k].x);
        Batch::vertex(&strip.vertex[k].x);
    }
}

}  // namespace

void Stage::drawDepthSorted(const float* modelView, float viewDistance)
{
    RendererStorage& storage = rendererStorage();
    const float* m = modelView;

    storage.spriteKeyCount = 0;
    const int clouds = std::clamp(cloudCount, 0, kCloudCount);
    for (int n = 0; n < clouds; ++n) {
        engine::Sprite& cloud = this->clouds[cloudSlot(cloudStart, n)];
        const float z = eyeDepth(m, cloud.position);
        if (!depthAccepted(z, viewDistance))
            continue;
        cloud.color.a = cloudFadeAt(-z * kCloudFadeScale / viewDistance);
        addKey(storage.spriteKeys, storage.spriteKeyCount, kSpriteKeyCapacity, &cloud, z);
    }
    addPositionKeys(sprites, spriteCount, m, viewDistance, storage.spriteKeys, storage.spriteKeyCount,
                    kSpriteKeyCapacity);
    storage.plateKeyCount = 0;
    addPositionKeys(plates, plateCount, m, viewDistance, storage.plateKeys, storage.plateKeyCount, kPlateKeyCapacity);

    storage.stripKeyCount = 0;
    const int captured = std::clamp(storage.capturedCount, 0, kCaptureCapacity);
    for (int i = 0; i < captured; ++i) {
        const float z = storage.captured[i].center.z;
        if (depthAccepted(z, viewDistance))
            addKey(storage.stripKeys, storage.stripKeyCount, kStripKeyCapacity, &storage.captured[i], z);
    }
    // World-space strips go to eye space in copies: the list may be drawn again (several views of one frame).
    storage.eyeStripCount = 0;
    const int stripTotal = std::clamp(stripCount, 0, kRenderListCapacity);
    for (int i = 0; i < stripTotal; ++i) {
        const engine::Strip& strip = strips[i];
        const float z = eyeDepth(m, strip.center);
        if (!depthAccepted(z, viewDistance))
            continue;
        engine::Strip& copy = storage.eyeStrips[storage.eyeStripCount++];
        copy = strip;
        for (int k = 0; k < 3; ++k)
            copy.vertex[k] = engine::transformPoint(m, strip.vertex[k]);
        copy.center = engine::transformPoint(m, strip.center);
        addKey(storage.stripKeys, storage.stripKeyCount, kStripKeyCapacity, &copy, z);
    }

    engine::Sprite::sortByDepth(storage.spriteKeys, 0, storage.spriteKeyCount - 1);
    engine::Plate::sortByDepth(storage.plateKeys, 0, storage.plateKeyCount - 1);
    engine::Strip::sortByDepth(storage.stripKeys, 0, storage.stripKeyCount - 1);

    // Farthest first; on equal keys a sprite goes before a plate and a plate before a strip.
    RunState run;
    int s = 0;
    int p = 0;
    int t = 0;
    for (;;) {
        const bool haveSprite = s < storage.spriteKeyCount;
        const bool havePlate = p < storage.plateKeyCount;
        const bool haveStrip = t < storage.stripKeyCount;
        if (!haveSprite && !havePlate && !haveStrip)
            break;
        const float sk = haveSprite ? storage.spriteKeys[s].key : 0.0f;
        const float pk = havePlate ? storage.plateKeys[p].key : 0.0f;
        const float tk = haveStrip ? storage.stripKeys[t].key : 0.0f;
        if (haveSprite && (!havePlate || sk <= pk) && (!haveStrip || sk <= tk)) {
            const auto& sprite = *static_cast<const engine::Sprite*>(storage.spriteKeys[s++].record);
            if (spriteOutside(sprite, m, sk, fovTanX, fovTanY))
                continue;
            run.use(GL_QUADS, textureNameOf(sprite.texture));
            drawSprite(sprite, m, sk);
        } else if (havePlate && (!haveStrip || pk <= tk)) {
            const auto& plate = *static_cast<const engine::Plate*>(storage.plateKeys[p++].record);
            run.use(GL_QUADS, textureNameOf(plate.texture));
            drawPlate(plate, m);
        } else {
            const auto& strip = *static_cast<const engine::Strip*>(storage.stripKeys[t++].record);
            run.use(GL_TRIANGLES, textureNameOf(strip.texture));
            drawStrip(strip);
        }
    }
    run.close();
}

}  // namespace stage
