// One frame of the world: sky, horizon band, the ground of the course, the listed objects, their shadows and last
// every translucent or billboard record, farthest first. The camera stands at the horizontal origin: the world is
// moved under it by the eye's x and z, so the sky dome travels with the eye.

#include <GL/gl.h>
#include <GL/glu.h>

#include "engine/ObjectDrawGl.h"
#include "engine/PrimitiveBatch.h"
#include "stage/Stage.h"
#include "stage/StageRenderer.h"

namespace stage {

namespace {

using Batch = engine::PrimitiveBatch;

// Texture coordinates of the horizon band: each segment spans one repeat of u; even segments take the image's
// upper half, odd ones its lower half, each kept half a texel inside its edges.
constexpr float kBandEdge = 1.0f / 256.0f;
constexpr float kBandUpperTop = 0.00390625f;
constexpr float kBandUpperBottom = 0.49609375f;
constexpr float kBandLowerTop = 0.50390625f;
constexpr float kBandLowerBottom = 0.99609375f;

}  // namespace

void Stage::drawStage(const engine::Vector3& eyePoint, const engine::Vector3& viewDirection,
                      const engine::Vector3& upVector)
{
    const engine::ObjectDrawGl& gl = engine::objectDrawGl();
    if (fogOn == 1 && fogDensity > kFogEnableDensity)
        gl.enable(GL_FOG);
    eye = eyePoint;
    centre = viewDirection;
    up = upVector;
    const float viewDistance = chooseZoom();

    glPushMatrix();
    gluLookAt(0.0, eye.y, 0.0, centre.x, eye.y + centre.y, centre.z, up.x, up.y, up.z);
    gl.disable(GL_DEPTH_TEST);
    drawSky();
    gl.enable(GL_DEPTH_TEST);
    glTranslatef(-eye.x, 0.0f, -eye.z);
    float modelView[16];
    gl.getFloatv(GL_MODELVIEW_MATRIX, modelView);

    drawCourse();
    if (debugOverlay == 1)
        drawDebugOverlay();

    {
        // From here on every texturing change goes through the batch, so changes that cancel out cost nothing.
        const engine::DeferredTextureState deferred;
        drawDrawEntries(modelView, viewDistance);
        drawShadows();
        glLoadIdentity();
        drawDepthSorted(modelView, viewDistance);
        Batch::disableTexture();
    }
    glPopMatrix();
    gl.disable(GL_FOG);
}

float Stage::chooseZoom()
{
    if (viewKind == kSideView)
        zoom = stageIndex == kWaveStage ? kSideViewZoomWave : kSideViewZoom;
    else if (zoomAdaptive == 1)
        adaptZoom();
    else
        zoom = static_cast<float>(defaultZoom);
    // The stage's limit holds for this frame only; the zoom itself keeps its value.
    return viewDistanceFor(zoom, stageIndex);
}

void Stage::adaptZoom()
{
    if (frameWaited == 0) {
        if (zoomRate < kZoomRateLimit)
            ++zoomRate;
        zoom += zoomRate > 0 ? static_cast<float>(zoomRate * zoomRate) * kZoomStep : kZoomStep;
    } else {
        if (zoomRate > -kZoomRateLimit)
            --zoomRate;
        zoom -= zoomRate < 0 ? static_cast<float>(zoomRate * zoomRate) * kZoomStep : kZoomStep;
    }
    if (zoom < kMinimumAdaptiveZoom)
        zoom = kMinimumAdaptiveZoom;
}

void Stage::drawSky()
{
    RendererStorage& storage = rendererStorage();
    if (!storage.skyMade) {
        makeSkyGeometry(storage.sky);
        storage.skyMade = true;
    }
    const SkyGeometry& sky = storage.sky;

    Batch::begin(GL_TRIANGLE_FAN);
    Batch::color(&skyTopColor.r);
    Batch::vertex(&sky.zenith.x);
    Batch::color(&skyMiddleColor.r);
    for (int i = 0; i <= kSkySegments; ++i)
        Batch::vertex(&sky.middle[i % kSkySegments].x);
    Batch::end();

    Batch::begin(GL_TRIANGLE_STRIP);
    for (int i = 0; i <= kSkySegments; ++i) {
        Batch::color(&skyMiddleColor.r);
        Batch::vertex(&sky.middle[i % kSkySegments].x);
        Batch::color(&skyHorizonColor.r);
        Batch::vertex(&sky.horizon[i % kSkySegments].x);
    }
    Batch::end();

    if (horizonBand != 1)
        return;
    Batch::enableTexture(static_cast<GLuint>(textures[kHorizonBandSlot].glName));
    Batch::color(&engine::kWhite.r);
    Batch::begin(GL_QUADS);
    for (int i = 0; i < kSkySegments; ++i) {
        const int next = (i + 1) % kSkySegments;
        const float left = static_cast<float>(i) + kBandEdge;
        const float right = static_cast<float>(i + 1) - kBandEdge;
        const bool upper = i % 2 == 0;
        const float top = upper ? kBandUpperTop : kBandLowerTop;
        const float bottom = upper ? kBandUpperBottom : kBandLowerBottom;
        Batch::texCoord(left, top);
        Batch::vertex(&sky.bandTop[i].x);
        Batch::texCoord(right, top);
        Batch::vertex(&sky.bandTop[next].x);
        Batch::texCoord(right, bottom);
        Batch::vertex(&sky.horizon[next].x);
        Batch::texCoord(left, bottom);
        Batch::vertex(&sky.horizon[i].x);
    }
    Batch::end();
    Batch::disableTexture();
}

}  // namespace stage
