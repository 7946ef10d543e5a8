#pragma once
// What the stage renderer owns beside the Stage's lists, and the rules it draws by. The storage is one module
// struct, fixed and reused every frame: the translucent triangles the drawn objects defer (in eye space), eye-space
// copies of the world-space strips (the submitted records stay as they are, so several frames may be drawn from one
// set of lists), the three key lists and the sky's geometry, made on the first frame.

#include <cstdint>

#include "engine/DepthKey.h"
#include "engine/Strip.h"
#include "engine/Vector.h"
#include "stage/StageConstants.h"

namespace stage {

inline constexpr int kSkySegments = 16;

struct SkyGeometry {
    engine::Vector3 zenith;
    engine::Vector3 horizon[kSkySegments];  // the ring at height 0
    engine::Vector3 middle[kSkySegments];   // where the upper colour gradient ends
    engine::Vector3 bandTop[kSkySegments];  // the horizon band's upper edge
};

struct RendererStorage {
    engine::Strip captured[kCaptureCapacity];
    std::int32_t capturedCount;
    engine::Strip eyeStrips[kRenderListCapacity];
    std::int32_t eyeStripCount;
    engine::DepthKey spriteKeys[kSpriteKeyCapacity];
    std::int32_t spriteKeyCount;
    engine::DepthKey plateKeys[kPlateKeyCapacity];
    std::int32_t plateKeyCount;
    engine::DepthKey stripKeys[kStripKeyCapacity];
    std::int32_t stripKeyCount;
    SkyGeometry sky;
    bool skyMade;
};

RendererStorage& rendererStorage();
// Empty lists, and the sky made again on the next frame (the trigonometry tables may have changed).
void resetRendererStorage();

// The sky dome and the band's edges: the ring of 16 points 18000 away, turned 22.5 degrees apart through the
// tables, a middle ring at 0.8 of it 2700 up and the band's top at 0.8 of it 3534.2917 up, and the zenith 9000 up.
void makeSkyGeometry(SkyGeometry& sky);

// The view distance of a zoom on a stage: the zoom held to the stage's maximum, times 144. A stage outside 0..7 has
// no limit of its own beyond the usual 100.
float viewDistanceFor(float zoom, int stage);

// The fades by their scaled distance (the table index before truncation). The index is held to the table: nothing
// nearer than the eye fades, and everything past the table's end is gone.
float objectFadeAt(float scaled);
float cloudFadeAt(float scaled);

// The level of detail at eye distance d of a sphere of radius r: 0 within 20 radii (at most 5000), 1 within three
// times that, 2 within nine times, fading over the last level's range; beyond it the object is not drawn.
struct LevelChoice {
    bool drawn;
    int level;
    float fade;
};
LevelChoice levelOfDetail(float d, float r);

// The sphere test against the view volume, with the sphere's centre in eye space: not too far, not behind the eye,
// inside the four sides (a sphere that reaches the eye plane is tested against a box of 1.2 radii around the axis).
// `distance` receives how far in front of the eye the centre lies (0 when behind).
bool sphereInView(const engine::Vector3& centre, float r, float viewDistance, float fovTanX, float fovTanY,
                  float& distance);

}  // namespace stage
