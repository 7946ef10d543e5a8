/*
 * Holds the renderer's single reusable storage block and the geometric rules its frame drawing
 * consults. These rules cover the sky's fixed vertices, the zoom-limited view distance, the
 * table-driven fades, the level-of-detail bands and a sphere-versus-view-volume test. The storage
 * lives at namespace scope and is reached through rendererStorage. resetRendererStorage empties
 * its lists and clears skyMade.
 */
#include "stage/StageRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Trigonom.h"
#include "stage/RenderTables.h"

namespace stage {

namespace {

RendererStorage storage{};

constexpr float kSkyRadius = 18000.0f;
constexpr float kZenithHeight = 9000.0f;
constexpr float kMiddleHeight = 2700.0f;
constexpr float kBandTopHeight = 3534.2917f;
constexpr float kInnerRingScale = 0.8f;
constexpr int kSkySegmentAngle = 225;  // tenths of a degree

// trunc(scaled), held to 0..last; NaN counts as 0.
int fadeIndex(float scaled, int last)
{
    // Written as !(scaled > 0) so that NaN and negatives both give index 0. The upper test comes
    // before the cast, so a huge value never reaches the int conversion. With last 10, 3.7 gives 3
    // and 12 gives 10.
    if (!(scaled > 0.0f))
        return 0;
    if (scaled >= static_cast<float>(last))
        return last;
    return static_cast<int>(scaled);
}

}  // namespace

RendererStorage& rendererStorage() { return storage; }

void resetRendererStorage()
{
    // Only the counts and the flag are cleared; the arrays keep their old contents.
    storage.capturedCount = 0;
    storage.eyeStripCount = 0;
    storage.spriteKeyCount = 0;
    storage.plateKeyCount = 0;
    storage.stripKeyCount = 0;
    storage.skyMade = false;
}

void makeSkyGeometry(SkyGeometry& sky)
{
    sky.zenith = {0.0f, kZenithHeight, 0.0f};
    // 16 segments of 225 tenths of a degree make the full 3600. Each ring point is the start point
    // (0, 0, 18000) turned in the z-x plane.
    for (int i = 0; i < kSkySegments; ++i) {
        engine::Vector3 point{0.0f, 0.0f, kSkyRadius};
        engine::rotateByAxis(point, engine::kAxisZX, i * kSkySegmentAngle);
        sky.horizon[i] = point;
        sky.middle[i] = {kInnerRingScale * point.x, kMiddleHeight, kInnerRingScale * point.z};
        sky.bandTop[i] = {kInnerRingScale * point.x, kBandTopHeight, kInnerRingScale * point.z};
    }
}

float viewDistanceFor(float zoom, int stage)
{
    // A stage outside 0..7 takes stage 0's limit instead of reading past the table. Zoom 50 under
    // a limit of at least 50 gives 50 x 14400 / 100 = 7200.
    const float limit = stage >= 0 && stage < kStageCount ? kMaximumZoom[stage] : kMaximumZoom[0];
    return std::min(zoom, limit) * kViewDistancePerZoom / 100.0f;
}

float objectFadeAt(float scaled) { return kObjectFade[fadeIndex(scaled, kObjectFadeEntries - 1)]; }

float cloudFadeAt(float scaled) { return kCloudFade[fadeIndex(scaled, kCloudFadeEntries - 1)]; }

LevelChoice levelOfDetail(float d, float r)
{
    // For r = 10 the step is 200: level 0 below 200, level 1 below 600, and level 2 below 1800,
    // faded at index d x kObjectFadeScale / 1800. A radius of 250 or more reaches the 5000 cap.
    const float step = std::min(kLevelRadii * r, kLevelStepLimit);
    if (d < step)
        return {true, 0, 1.0f};
    if (d < 3.0f * step)
        return {true, 1, 1.0f};
    const float last = 9.0f * step;
    if (d < last)
        return {true, 2, objectFadeAt(d * kObjectFadeScale / last)};
    return {false, 0, 0.0f};
}

bool sphereInView(const engine::Vector3& centre, float r, float viewDistance, float fovTanX, float fovTanY,
                  float& distance)
{
    const float x = centre.x;
    const float y = centre.y;
    const float z = centre.z;
    // Set before any return, so the caller gets it even for a rejected sphere; the eye looks along
    // -z.
    distance = std::max(0.0f, -z);
    // Even the sphere's nearest point lies beyond the far distance.
    if (z + r < -viewDistance)
        return false;
    // A sphere straddling the eye plane would give the side tests a depth near 0, so a fixed box
    // around the axis is used instead.
    if (std::fabs(z) <= r) {
        const float reach = kEyePlaneReach * r;
        return x + r >= -reach && x - r <= reach && y + r >= -reach && y - r <= reach;
    }
    // With |z| > r, this leaves the sphere wholly behind the eye.
    if (z > 0.0f)
        return false;
    const float d = -z;
    // Each side widens with depth: at z = -1000 and fovTanX 0.5, the centre may lie up to 500 + r
    // on either side of the axis.
    return x + r >= -d * fovTanX && x - r <= d * fovTanX && y + r >= -d * fovTanY && y - r <= d * fovTanY;
}

}  // namespace stage
