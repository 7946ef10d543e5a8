// The stage renderer's rules, without drawing: zoom and view distance by stage and view kind, the adaptive zoom, the
// levels of detail and the two fades, the sphere test against the view volume, and the sky's geometry.

#include "stage/StageRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "engine/Trigonom.h"
#include "stage/RenderTables.h"
#include "stage/Stage.h"
#include "tests/engine/TrigonomFixture.h"

namespace {

using stage::LevelChoice;
using stage::Stage;

// chooseZoom both sets zoom and returns the view distance. Here the distance is zoom times 144 (50
// gives 7200, 20 gives 2880, 10 gives 1440), except stage 2 under view kind 0, which returns 2880
// while zoom stays 50.
TEST(StageZoom, ZoomAndViewDistanceByViewKindAndStage)
{
    const struct {
        int viewKind;
        int stage;
        float zoom;
        float viewDistance;
    } cases[] = {
        {0, 0, 50.0f, 7200.0f},
        {0, 2, 50.0f, 2880.0f},  // the chasm's limit holds for the frame; the zoom keeps its value
        {0, 7, 50.0f, 7200.0f},
        {1, 3, 20.0f, 2880.0f},  // the side view over the sea
        {1, 5, 10.0f, 1440.0f},
        {1, 2, 10.0f, 1440.0f},
        {2, 4, 50.0f, 7200.0f},  // the boss view is not the side view
    };
    auto s = std::make_unique<Stage>();
    s->initialize();
    for (const auto& c : cases) {
        s->viewKind = c.viewKind;
        s->stageIndex = c.stage;
        // Zoom is spoiled to 77 before each call, so every case shows chooseZoom writing the zoom
        // rather than keeping the last case's value.
        s->zoom = 77.0f;
        EXPECT_EQ(s->chooseZoom(), c.viewDistance) << "view kind " << c.viewKind << " stage " << c.stage;
        EXPECT_EQ(s->zoom, c.zoom) << "view kind " << c.viewKind << " stage " << c.stage;
    }
}

TEST(StageZoom, AStageOutsideTheTableTakesTheUsualLimit)
{
    // An index outside the stage table gives 14400 for zoom 150. Stage 2 gives 2880 at zoom 30
    // just as at zoom 50 above, so its limit does not follow the zoom.
    EXPECT_EQ(stage::viewDistanceFor(150.0f, -1), 14400.0f);
    EXPECT_EQ(stage::viewDistanceFor(150.0f, 8), 14400.0f);
    EXPECT_EQ(stage::viewDistanceFor(30.0f, 2), 2880.0f);
}

TEST(StageZoom, AdaptiveZoomFollowsTheFramePacing)
{
    const struct {
        int waited;
        int rate;
        float zoom;
        int rateAfter;
        float zoomAfter;
    } cases[] = {
        {0, 0, 50.0f, 1, 50.0f + 1.0f * 0.0001f},
        {0, -5, 50.0f, -4, 50.0f + 0.0001f},  // rising, but the rate is not yet positive
        {0, 60, 50.0f, 60, 50.0f + 3600.0f * 0.0001f},
        {1, 0, 50.0f, -1, 50.0f - 1.0f * 0.0001f},
        {1, 5, 50.0f, 4, 50.0f - 0.0001f},
        {1, -60, 40.1f, -60, 40.0f},  // never below 40
    };
    auto s = std::make_unique<Stage>();
    s->initialize();
    s->zoomAdaptive = 1;
    for (const auto& c : cases) {
        s->frameWaited = c.waited;
        s->zoomRate = c.rate;
        s->zoom = c.zoom;
        const float viewDistance = s->chooseZoom();
        EXPECT_EQ(s->zoomRate, c.rateAfter) << c.waited << " " << c.rate;
        EXPECT_FLOAT_EQ(s->zoom, c.zoomAfter) << c.waited << " " << c.rate;
        // With adaptive zoom the stage table plays no part in these cases: the distance is the new
        // zoom times 144.
        EXPECT_FLOAT_EQ(viewDistance, s->zoom * 144.0f);
    }
}

// Each fade table holds 1.0 up to its knee, then loses 0.025 per entry: object entry 232 is 1 - 32
// × 0.025 = 0.2, and the cloud table's knee is 79, so its entry 119 is 1 - 40 × 0.025 = 0.
TEST(StageFades, TablesFallByAFortiethAfterFullStrength)
{
    EXPECT_EQ(stage::kObjectFade[0], 1.0f);
    EXPECT_EQ(stage::kObjectFade[200], 1.0f);
    EXPECT_FLOAT_EQ(stage::kObjectFade[201], 0.975f);
    EXPECT_FLOAT_EQ(stage::kObjectFade[232], 0.2f);
    EXPECT_FLOAT_EQ(stage::kObjectFade[239], 0.025f);
    EXPECT_EQ(stage::kObjectFade[240], 0.0f);
    EXPECT_EQ(stage::kObjectFade[480], 0.0f);
    EXPECT_EQ(stage::kCloudFade[79], 1.0f);
    EXPECT_FLOAT_EQ(stage::kCloudFade[80], 0.975f);
    EXPECT_EQ(stage::kCloudFade[119], 0.0f);
}

// The lookups take an already scaled position and truncate it: 7000 × 239 / 7200 = 232.36 reads
// entry 232, and cloud position 99.17 reads 1 - 20 × 0.025 = 0.5. Negative and NaN positions give
// the first entry, and positions past the end give 0.
TEST(StageFades, IndicesAreHeldToTheirTables)
{
    EXPECT_FLOAT_EQ(stage::objectFadeAt(7000.0f * 239.0f / 7200.0f), 0.2f);
    EXPECT_EQ(stage::objectFadeAt(-50.0f), 1.0f);
    EXPECT_EQ(stage::objectFadeAt(20000.0f * 239.0f / 1440.0f), 0.0f) << "a huge object in the side view";
    EXPECT_EQ(stage::objectFadeAt(std::nanf("")), 1.0f);
    EXPECT_EQ(stage::cloudFadeAt(500.0f), 0.0f);
    EXPECT_FLOAT_EQ(stage::cloudFadeAt(6000.0f * 119.0f / 7200.0f), 0.5f);
}

// Level 1 starts at 20 radii but no later than 5000 (for r = 300 it is 5000, not 6000), and level
// 2 at 60 radii. Nothing is drawn from 180 radii; below that, the fade is the object table at
// trunc(d × 239 / (180 r)), so 1790 reads entry 237, 1 - 37 × 0.025 = 0.075.
TEST(StageLevels, LevelsStepAtTwentySixtyAndOneHundredEightyRadii)
{
    const struct {
        float d;
        float r;
        bool drawn;
        int level;
        float fade;
    } cases[] = {
        {199.9f, 10.0f, true, 0, 1.0f},
        {200.0f, 10.0f, true, 1, 1.0f},  // exactly at 20 r: level 1
        {599.9f, 10.0f, true, 1, 1.0f},
        {600.0f, 10.0f, true, 2, 1.0f},  // index trunc(600 * 239 / 1800) = 79
        {1790.0f, 10.0f, true, 2, 0.075f},  // index 237
        {1800.0f, 10.0f, false, 0, 0.0f},
        {4999.0f, 300.0f, true, 0, 1.0f},  // the step is at most 5000
        {5000.0f, 300.0f, true, 1, 1.0f},
        {0.0f, 0.0f, false, 0, 0.0f},  // no radius, no level
    };
    for (const auto& c : cases) {
        const LevelChoice choice = stage::levelOfDetail(c.d, c.r);
        EXPECT_EQ(choice.drawn, c.drawn) << c.d << " " << c.r;
        // Only drawn choices have their level and fade checked.
        if (!c.drawn)
            continue;
        EXPECT_EQ(choice.level, c.level) << c.d << " " << c.r;
        EXPECT_FLOAT_EQ(choice.fade, c.fade) << c.d << " " << c.r;
    }
}

// The eye looks down -z, and the reported distance is -z floored at 0. A sphere is kept when 65 -
// 10 = 55 equals 100 × 0.55 on a side, but culled when 52 - 10 = 42 passes 100 × 0.41. Its near
// side must also lie inside the view distance: 7240 - 50 = 7190 is kept and 7210 is not.
TEST(StageCulling, SpheresAgainstTheViewVolume)
{
    constexpr float kTanX = 0.55f;
    constexpr float kTanY = 0.41f;
    constexpr float kViewDistance = 7200.0f;
    const struct {
        const char* what;
        engine::Vector3 centre;
        float r;
        bool visible;
        float distance;
    } cases[] = {
        {"ahead", {0, 0, -100}, 10, true, 100},
        {"behind", {0, 0, 50}, 10, false, 0},
        {"across the eye plane, near the axis", {0, 0, 5}, 10, true, 0},
        {"across the eye plane, beside the eye", {0, 0, -5}, 10, true, 5},
        {"across the eye plane, off the axis", {30, 0, 5}, 10, false, 0},
        {"just inside the right side", {65, 0, -100}, 10, true, 100},  // x - r = 55 = d * tan
        {"beyond the right side", {66, 0, -100}, 10, false, 100},
        {"beyond the left side", {-66, 0, -100}, 10, false, 100},
        {"beyond the top", {0, 52, -100}, 10, false, 100},
        {"beyond the bottom", {0, -52, -100}, 10, false, 100},
        {"reaching back inside the view distance", {0, 0, -7240}, 50, true, 7240},
        {"beyond the view distance", {0, 0, -7260}, 50, false, 7260},
    };
    for (const auto& c : cases) {
        // Starting at -1 shows the distance is written even when the answer is false.
        float distance = -1.0f;
        EXPECT_EQ(stage::sphereInView(c.centre, c.r, kViewDistance, kTanX, kTanY, distance), c.visible) << c.what;
        EXPECT_EQ(distance, c.distance) << c.what;
    }
    float distance = -1.0f;
    // A NaN coordinate must come out culled.
    EXPECT_FALSE(stage::sphereInView({std::nanf(""), 0, -100}, 10, kViewDistance, kTanX, kTanY, distance));
}

class StageSky : public enginetest::WithTables {};

TEST_F(StageSky, DomeRingsAndBandEdges)
{
    stage::SkyGeometry sky{};
    stage::makeSkyGeometry(sky);
    EXPECT_EQ(sky.zenith.y, 9000.0f);
    EXPECT_EQ(sky.horizon[0].x, 0.0f);
    EXPECT_EQ(sky.horizon[0].z, 18000.0f);
    for (int i = 0; i < stage::kSkySegments; ++i) {
        const engine::Vector3& h = sky.horizon[i];
        EXPECT_EQ(h.y, 0.0f);
        EXPECT_NEAR(std::hypot(h.x, h.z), 18000.0f, 0.5f) << i;
        const engine::Vector3& next = sky.horizon[(i + 1) % stage::kSkySegments];
        // 22.5 degrees apart: the chord of a ring of 18000.
        const double chord = 2.0 * 18000.0 * std::sin(std::numbers::pi / 16.0);
        EXPECT_NEAR(std::hypot(next.x - h.x, next.z - h.z), chord, 1.0) << i;
        EXPECT_EQ(sky.middle[i].x, 0.8f * h.x);
        EXPECT_EQ(sky.middle[i].z, 0.8f * h.z);
        EXPECT_EQ(sky.middle[i].y, 2700.0f);
        EXPECT_EQ(sky.bandTop[i].x, 0.8f * h.x);
        EXPECT_EQ(sky.bandTop[i].y, 3534.2917f);
    }
}

}  // namespace
