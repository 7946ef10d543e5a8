// The tunnel: no numbers drawn, its cross-section and roof from the width factor, where the set-up and the updates take
// the event from, its cleared flags, what its draw sends, and the matrix tool's floor and roof.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "tests/stage/CourseFixture.h"
#include "tests/stage/GroundGlRecorder.h"

namespace {

using namespace stagetests;
using engine::Vector3;
using stage::groundIndex;

constexpr int kTunnel = 5;
// Command code in the schedules below; the width checks expect rows made under it to take EVENT
// 2's factor, (2 + 4) * 0.125 = 0.75.
constexpr int kEvent2 = 33;

class TunnelGround : public CourseTest {
protected:
    // Reads one ground-grid point, with rows 0 to 20 and columns -10 to 10 as groundIndex maps
    // them.
    const Vector3& vertex(int row, int c) const { return stage->groundGrid[groundIndex(row, c)]; }

    // The six corners of a row against the cross-section at width factor w, on a straight course.
    void expectCrossSection(int row, float w) const
    {
        // Corner columns 2, 3 and 4, with their x and y at width factor 1. The negative columns
        // mirror x and keep y, so at w = 0.5 column -3 sits at (-500, 125).
        struct Corner {
            int c;
            float x, y;
        };
        const Corner corners[] = {{2, 750.0f, 0.0f}, {3, 1000.0f, 250.0f}, {4, 500.0f, 1000.0f}};
        for (const Corner& corner : corners)
            for (const int side : {-1, 1}) {
                const Vector3& v = vertex(row, side * corner.c);
                EXPECT_EQ(v.x, static_cast<float>(side) * corner.x * w) << row << " " << side * corner.c;
                EXPECT_EQ(v.y, corner.y * w) << row << " " << side * corner.c;
                // Every corner of a row lies at the z of the path point for step row * 1000, one
                // row per 1000 steps on a straight course.
                EXPECT_EQ(v.z, stage->path[stage::pathIndex(row * 1000)].z) << row;
            }
        // tunnelWidth reports back the factor the row was built with.
        EXPECT_EQ(stage->tunnelWidth(row), w) << row;
    }
};

TEST_F(TunnelGround, TheTunnelDrawsNoNumbers)
{
    // The run passes a speed change, an event and a turn, and goes on past step 40000, twice the
    // set-up's last row at 20000. Updates have therefore built fresh rows, yet the random counter
    // must still read zero.
    setCommands({{0, kSpeed20, 300}, {15000, kEvent3, 300}, {30000, kLeft1, 300}, {kNever, kEvent2, 300}}, 300.0f);
    start(kTunnel);
    EXPECT_EQ(stage->sceneryRandomCounter, 0);
    for (int tick = 0; tick < 2000; ++tick)
        stage->updateCourse();
    EXPECT_GT(stage->currentStep, 40000);
    EXPECT_EQ(stage->sceneryRandomCounter, 0);
}

TEST_F(TunnelGround, TheRoofAndWallsScaleWithTheEventsWidthFactor)
{
    setStraightCourse(300.0f);
    // Each event 0 to 4 gives w = (e + 4) * 0.125, from 0.5 to 1.0. The roof column 4 stands at
    // 1000 * w, so e = 2 puts it at 750.
    for (int e = 0; e <= 4; ++e) {
        start(kTunnel);
        // The event is set after start(), so only row 20, built by the next createTunnelRow call,
        // takes it.
        stage->event = e;
        stage->createTunnelRow();
        const float w = static_cast<float>(e + 4) * 0.125f;
        expectCrossSection(20, w);
        EXPECT_EQ(vertex(20, 4).y, 500.0f + 125.0f * static_cast<float>(e)) << "the roof's height";
    }
}

TEST_F(TunnelGround, TheSetUpTakesEachRowsOwnEventAndAnUpdateTheEventInForce)
{
    // EVENT 2 falls due when the set-up reaches step 7000.
    setCommands({{0, kSpeed2, 300}, {7000, kForward, 300}, {kNever, kEvent2, 300}}, 300.0f);
    start(kTunnel);
    // Row r stands for step r * 1000. Rows 0 to 6 were therefore made under event 0 (w 0.5), and
    // rows 7 to 20 under EVENT 2 (w 0.75).
    for (int row = 0; row < 21; ++row)
        expectCrossSection(row, row < 7 ? 0.5f : 0.75f);
    // An update row takes stage->event as it stands, not its step's schedule: 4 gives w 1.0.
    stage->event = 4;
    stage->createTunnelRow();
    expectCrossSection(20, 1.0f);
}

TEST_F(TunnelGround, EveryFlagIsClearedSoTheTunnelHasNoClouds)
{
    setCommands({{0, kSpeed20, 300}, {kNever, kCloud100, 300}}, 300.0f);
    // Flags are preset to 3, so the check shows that start() clears them rather than finding
    // zeros.
    for (std::int32_t& flags : stage->cellFlags)
        flags = 3;
    start(kTunnel);
    auto flagsClear = [&] {
        for (int row = 0; row < 21; ++row)
            for (int c = -10; c <= 10; ++c)
                if (stage->cellFlags[groundIndex(row, c)] != 0)
                    return false;
        return true;
    };
    EXPECT_TRUE(flagsClear());
    EXPECT_EQ(stage->cloudCount, 0);
    // Updates after the set-up keep every flag clear and bring no cloud, even with a cloud command
    // in the schedule.
    for (int tick = 0; tick < 500; ++tick)
        stage->updateCourse();
    EXPECT_TRUE(flagsClear());
    EXPECT_EQ(stage->cloudCount, 0);
}

TEST_F(TunnelGround, TheTunnelDrawsSixWhiteStripsOnTheFloorRoofAndWallTextures)
{
    setStraightCourse(300.0f);
    start(kTunnel);
    // Distinct GL names show which slot each strip binds: slot 0 for the floor, slot 4 for the
    // roof and upper walls, slot 1 for the lower walls.
    stage->textures[0].glName = 3;
    stage->textures[1].glName = 4;
    stage->textures[4].glName = 7;
    GroundGlRecorder::install(false);
    stage->drawCourse();
    GroundGlRecorder::uninstall();
    const GroundGlRecorder::State& gl = GroundGlRecorder::state();
    const std::vector<std::string> calls = {"Enable texture", "Bind 3", "Begin strip", "End", "Bind 7",
                                            "Begin strip",    "End",    "Begin strip", "End", "Begin strip",
                                            "End",            "Bind 4", "Begin strip", "End", "Begin strip",
                                            "End",            "Disable texture"};
    EXPECT_EQ(gl.calls, calls);
    // Only one colour call is made, white and opaque, and it is recorded on the first vertex.
    EXPECT_EQ(gl.colorCalls, 1);
    ASSERT_EQ(gl.primitives.size(), 6u);
    EXPECT_TRUE(gl.primitives[0][0].colored);
    EXPECT_EQ(gl.primitives[0][0].color.r, 1.0f);
    EXPECT_EQ(gl.primitives[0][0].color.a, 1.0f);
    struct Strip {
        int first, second;
        float s0, s1;
    };
    // The floor runs from column -2 to 2 and the roof from -4 to 4. The upper walls lie between
    // columns 3 and 4 on each side, the lower walls between 2 and 3. s0 and s1 are the s
    // coordinates of each strip's two edges.
    const Strip strips[] = {{-2, 2, 1.0f, 0.0f},  {-4, 4, 0.0f, 0.5f},    {-3, -4, 1.0f, 0.5f},
                            {3, 4, 1.0f, 0.5f},   {-2, -3, 0.25f, 0.0f}, {2, 3, 0.25f, 0.0f}};
    for (std::size_t k = 0; k < 6; ++k) {
        const auto& vertices = gl.primitives[k];
        // Each strip pairs its two edge columns on all 21 rows, 42 vertices. t runs 6 per row, so
        // row 20 ends at t 120.
        ASSERT_EQ(vertices.size(), 42u);
        for (int n = 0; n < 21; ++n) {
            const RecordedVertex& a = vertices[static_cast<std::size_t>(2 * n)];
            const RecordedVertex& b = vertices[static_cast<std::size_t>(2 * n + 1)];
            EXPECT_EQ(a.x, vertex(n, strips[k].first).x) << k;
            EXPECT_EQ(b.y, vertex(n, strips[k].second).y) << k;
            EXPECT_EQ(a.s, strips[k].s0) << k;
            EXPECT_EQ(b.s, strips[k].s1) << k;
            EXPECT_EQ(a.t, 6.0f * static_cast<float>(n)) << k;
            EXPECT_EQ(b.t, 6.0f * static_cast<float>(n)) << k;
        }
    }
}

TEST_F(TunnelGround, TheMatrixToolPutsTheFloorAtZeroAndTheRoofAtTheTubesHeight)
{
    setStraightCourse(300.0f);
    start(kTunnel);
    // The rows of the steps 10000 and 11000, at 0.5 and 0.625: halfway, the roof stands at 562.5.
    stage->groundColors[groundIndex(11, -10)].r = 0.625f;
    // The matrix is reset, then two cells on row 1050 get values that the tool must leave as they
    // are while it fills the rest.
    stage->hitMatrix.setDefault();
    stage->hitMatrix.floor[1050][2] = 30;
    stage->hitMatrix.ceiling[1050][3] = 400;
    stage->matrixToolMode = 1;
    // A halted course keeps currentStep where the test puts it, so the tool writes matrix row step
    // / 10.
    stage->courseHalt = 1;
    struct Case {
        int step, row, roof;
    };
    // Step 10000 writes row 1000 with the roof at 1000 * 0.5 = 500. Step 10500 writes row 1050
    // with 1000 * 0.5625 = 562.5, stored as 562.
    for (const Case c : {Case{10000, 1000, 500}, Case{10500, 1050, 562}}) {
        stage->currentStep = c.step;
        stage->updateScenery();
        for (int k = 0; k < 40; ++k) {
            EXPECT_EQ(stage->hitMatrix.floor[c.row][k], c.row == 1050 && k == 2 ? 30 : 0) << c.step << " " << k;
            EXPECT_EQ(stage->hitMatrix.ceiling[c.row][k], c.row == 1050 && k == 3 ? 400 : c.roof) << c.step << " " << k;
        }
    }
    // Only the step's own row is written; row 1001 keeps the default open ceiling.
    EXPECT_EQ(stage->hitMatrix.ceiling[1001][0], stage::kOpenCeiling);

    // Past the matrix's last row the tool writes nothing.
    const auto before = std::make_unique<stage::StageHitCheckingMatrix>(stage->hitMatrix);
    // At ten steps a matrix row, step 100000 would be row 10000.
    stage->currentStep = 100000;
    stage->updateScenery();
    EXPECT_EQ(std::memcmp(before.get(), &stage->hitMatrix, sizeof stage->hitMatrix), 0);
}

}  // namespace
