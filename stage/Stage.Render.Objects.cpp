// The listed objects, culled by distance and by the view volume, drawn at their level of detail and faded with
// distance, their translucent triangles deferred into the renderer's capture list; then the shadows on the terrain
// matrix's floor.

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/PrimitiveBatch.h"
#include "stage/RenderTables.h"
#include "stage/Stage.h"
#include "stage/StageRenderer.h"

namespace stage {

namespace {

using Batch = engine::PrimitiveBatch;

// The axis-aligned pre-test: a sphere farther than the view distance along any axis is not drawn.
bool beyondViewBox(const engine::Vector3& c, const engine::Vector3& eye, float r, float viewDistance)
{
    return std::fabs(c.x - eye.x) - r >= viewDistance || std::fabs(c.y - eye.y) - r >= viewDistance ||
           std::fabs(c.z - eye.z) - r >= viewDistance;
}

}  // namespace

void Stage::drawDrawEntries(const float* modelView, float viewDistance)
{
    RendererStorage& storage = rendererStorage();
    storage.capturedCount = 0;
    const int count = std::clamp(drawEntryCount, 0, kRenderListCapacity);
    for (int i = 0; i < count; ++i) {
        const ObjectDrawEntry& entry = drawEntries[i];
        engine::Object* object = entry.object;
        if (object == nullptr)
            continue;
        object->placingType = entry.placingType;
        object->position = entry.position;
        object->angleX = entry.angles[0];
        object->angleY = entry.angles[1];
        object->angleZ = entry.angles[2];
        // The capture list must hold whatever the object could defer; once one would not fit, the frame's objects
        // end here.
        if (storage.capturedCount + object->elementCount >= kCaptureCapacity)
            break;

        object->updateCenter();
        const engine::Vector3 c = object->worldCenter;
        const float r = object->shape().radius;
        if (beyondViewBox(c, eye, r, viewDistance))
            continue;
        float d = 0.0f;
        if (!sphereInView(engine::transformPoint(modelView, c), r, viewDistance, fovTanX, fovTanY, d))
            continue;
        const LevelChoice choice = levelOfDetail(d, r);
        if (!choice.drawn)
            continue;
        const float distanceFade = objectFadeAt(d * kObjectFadeScale / viewDistance);

        if (object->fixedColor == 0)
            object->computeParallelLightAll(light.color, light.direction);
        glPushMatrix();
        object->translate();
        const auto colorMode = static_cast<unsigned>(entry.colorMode);
        const float alpha = entry.alpha * std::min(choice.fade, distanceFade);
        if (entry.scaled == 1)
            object->drawScaled(choice.level, colorMode, alpha, storage.captured, &storage.capturedCount, entry.scale);
        else
            object->draw(choice.level, colorMode, alpha, storage.captured, &storage.capturedCount);
        glPopMatrix();
    }
}

void Stage::drawShadows()
{
    const int count = std::clamp(shadowCount, 0, kRenderListCapacity);
    if (shadowsOn != 1 || count == 0)
        return;
    const float a = (light.color.r + light.color.g + light.color.b) / kShadowAlphaDivisor;
    float lift = 0.0f;
    Batch::enableTexture(static_cast<GLuint>(textures[kShadowSlot].glName));
    Batch::begin(GL_QUADS);
    for (int i = 0; i < count; ++i) {
        const Shadow& shadow = shadows[i];
        const float height = floorHeightAt(shadow.position) + kShadowClearance + lift;
        lift += kShadowLift;
        const engine::Color color{1.0f, 1.0f, 1.0f, a * shadow.alpha};
        Batch::color(&color.r);
        for (int k = 0; k < 4; ++k) {
            Batch::texCoord(&shadow.uv[k].x);
            engine::Vector3 corner = courseToWorld(shadow.corners[k]);
            corner.y = height;
            Batch::vertex(&corner.x);
        }
    }
    Batch::end();
    Batch::disableTexture();
}

}  // namespace stage
