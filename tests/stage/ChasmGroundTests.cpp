// The chasm: its edges by event, the numbers a row draws, where the set-up and the updates take the event from, the
// walls' shading, what its draw sends with the eye above and below the ground, and the matrix tool's opening.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "tests/stage/CourseFixture.h"
#include "tests/stage/GroundGlRecorder.h"

namespace {

using namespace stagetests;
using engine::Color;
using engine::Vector3;
using stage::groundIndex;

constexpr int kChasm = 2;
constexpr int kEvent1 = 32, kEvent4 = 35;

class ChasmGround : public CourseTest {
protected:
    // Grid accessors by course row (0..20, one row per 1000 steps, wrapping) and column (-10..10,
    // 0 being the chasm's floor).
    const Vector3& vertex(int row, int c) const { return stage->groundGrid[groundIndex(row, c)]; }
    const Color& colour(int row, int c) const { return stage->groundColors[groundIndex(row, c)]; }

    // Fills the next row's path slot with the given object and cloud percentages, builds the row
    // and returns how many random draws it took; the tests expect 35 with the chasm closed (event
    // 0) and 37 with it open.
    int makeUpdateRow(int objectPercent, int cloudPercent)
    {
        const int at = stage->newGroundRowPath();
        stage->pathObject[at] = objectPercent;
        stage->pathCloud[at] = cloudPercent;
        const int before = stage->sceneryRandomCounter;
        stage->createChasmRow();
        return stage->sceneryRandomCounter - before;
    }

    // Textures 1 and 3 get the GL names 4 and 6, so "Bind 4" and "Bind 6" in the recording tell
    // the ground's texture from the walls'; the recorder is removed again so later draws go
    // unrecorded.
    void drawRecorded(float eyeHeight)
    {
        stage->textures[1].glName = 4;
        stage->textures[3].glName = 6;
        stage->eye = {0.0f, eyeHeight, 0.0f};
        GroundGlRecorder::install(false);
        stage->drawCourse();
        GroundGlRecorder::uninstall();
    }
};

TEST_F(ChasmGround, EachEventOpensTheChasmWithinItsBandAndTheEdgesAreKeptInColumnMinus10sColour)
{
    useScrambledRandomTable();
    setStraightCourse(300.0f);
    for (int e = 0; e <= 4; ++e) {
        start(kChasm);
        stage->event = e;
        // The band for event e runs from 150e-150 to 150e+149 on each side: event 2 keeps both
        // edges between 150 and 449, event 4 between 450 and 749, and event 0 pins them at 0.
        const float least = e == 0 ? 0.0f : 150.0f * static_cast<float>(e) - 150.0f;
        const float most = e == 0 ? 0.0f : 150.0f * static_cast<float>(e) + 149.0f;
        for (int n = 0; n < 200; ++n) {
            // One row per 1000 steps, so each pass builds and checks the next row of the wrapping
            // grid.
            stage->currentStep += 1000;
            // At 100 percent the object and cloud rolls always pass, so the draw count depends
            // only on whether the event opens the chasm.
            ASSERT_EQ(makeUpdateRow(100, 100), e == 0 ? 35 : 37) << e;
            const int row = stage->newGroundRow();
            const float left = vertex(row, -1).x;
            const float right = vertex(row, 1).x;
            ASSERT_EQ(stage->chasmLeftEdge(row), left);
            ASSERT_EQ(stage->chasmRightEdge(row), right);
            ASSERT_EQ(colour(row, -10).r, left);
            ASSERT_EQ(colour(row, -10).g, right);
            ASSERT_LE(left, 0.0f);
            ASSERT_GE(right, 0.0f);
            for (const float edge : {left, right}) {
                ASSERT_GE(std::fabs(edge), least) << e;
                ASSERT_LE(std::fabs(edge), most) << e;
            }
            ASSERT_EQ(vertex(row, 0).x, 0.0f);
            ASSERT_EQ(vertex(row, 0).y, -15000.0f);
            for (int c = -10; c <= 10; ++c) {
                if (c >= -1 && c <= 1)
                    continue;
                // Columns beyond the edges sit at fixed spacing, shifted inward by one: column 3
                // lies at 4400 and column -2 at -2200.
                ASSERT_EQ(vertex(row, c).x, static_cast<float>(c < 0 ? c + 1 : c - 1) * 2200.0f) << c;
                ASSERT_EQ(vertex(row, c).y, 0.0f) << c;
            }
            // Objects beyond the banks, clouds anywhere but on the rim.
            for (int c = -10; c <= 10; ++c) {
                // Column ±2 gets a cloud but no object, columns ±1 neither, and column 0 (the
                // floor) a cloud only.
                const int want = (std::abs(c) > 2 ? stage::kObjectCellBit : 0) | (std::abs(c) == 1 ? 0 : stage::kCloudCellBit);
                ASSERT_EQ(stage->cellFlags[groundIndex(row, c)], want) << c;
            }
        }
    }
}

TEST_F(ChasmGround, TheSetUpTakesTheEventTheFirstPathLeftAndAnUpdateTheEventInForce)
{
    useScrambledRandomTable();
    // EVENT 3 falls due at step 5000 and EVENT 1 at 15000, both within the first path; EVENT 4 at 25000.
    setCommands({{0, kSpeed2, 300},
                 {5000, kForward, 300},
                 {15000, kEvent3, 300},
                 {25000, kEvent1, 300},
                 {kNever, kEvent4, 300}},
                300.0f);
    start(kChasm);
    // The set-up builds all 21 rows, each with the 37 draws of an open chasm.
    EXPECT_EQ(stage->sceneryRandomCounter, 21 * 37);
    bool open = false;
    for (int row = 0; row < 21; ++row) {
        // At most 299 on each side is event 1's band, the event in force at the end of the first
        // path.
        EXPECT_LE(std::fabs(stage->chasmLeftEdge(row)), 299.0f) << row;
        EXPECT_LE(stage->chasmRightEdge(row), 299.0f) << row;
        open = open || stage->chasmRightEdge(row) > 0.0f;
    }
    EXPECT_TRUE(open);
    // Updates build rows ahead of the current step, so stopping at 16000 already covers the rows
    // for 25000 and 26000.
    while (stage->currentStep < 16000)
        stage->updateCourse();
    // The row for step 25000 was made before EVENT 4 fell due, the one for 26000 after.
    EXPECT_LE(stage->chasmRightEdge(25000 / 1000 % 21), 299.0f);
    // 450..749 is event 4's band.
    EXPECT_GE(stage->chasmRightEdge(26000 / 1000 % 21), 450.0f);
    EXPECT_LE(-stage->chasmLeftEdge(26000 / 1000 % 21), 749.0f);
    EXPECT_GE(-stage->chasmLeftEdge(26000 / 1000 % 21), 450.0f);
}

TEST_F(ChasmGround, TheLeftWallIsLitFromAboveAndTheRightWallAsFromBelow)
{
    setCommands({{0, kSpeed2, 300}, {kNever, kEvent4, 300}}, 300.0f);
    stage->light.color = {1.0f, 1.0f, 1.0f, 1.0f};
    stage->light.direction = {0.0f, -1.0f, 0.0f};
    // Any wall colour the set-up did not write would stay at 5 and fail the range checks below.
    for (Color& color : stage->groundColors)
        color = {5.0f, 5.0f, 5.0f, 5.0f};
    start(kChasm);
    const Color base = stage->groundBaseColor;
    EXPECT_EQ(base.r, 1.0f);
    for (int row = 0; row < 20; ++row) {
        // With the light straight down, column -1 (the left wall) comes out above half brightness
        // and column 1 (the right wall) below it.
        EXPECT_GT(colour(row, -1).r, 0.5f) << row;
        EXPECT_LT(colour(row, 1).r, 0.5f) << row;
        EXPECT_EQ(colour(row, 1).a, 1.0f) << row;
    }
    // The newest row's walls take the base colour, not what the grid held.
    EXPECT_EQ(colour(20, -1).r, base.r);
    EXPECT_EQ(colour(20, 1).g, base.g);

    // An update: the new row's walls in the base colour until the next row, the row before it shaded now.
    stage->createChasmRow();
    EXPECT_EQ(colour(20, -1).r, base.r);
    EXPECT_GT(colour(19, -1).r, 0.5f);
    EXPECT_LT(colour(19, 1).r, 0.5f);
    EXPECT_EQ(colour(20, 5).b, base.b);
    EXPECT_EQ(colour(20, -10).b, base.b);
}

TEST_F(ChasmGround, TheGroundIsDrawnOnlyWhileTheEyeIsAboveItAndTheWallsAlways)
{
    setCommands({{0, kSpeed2, 300}, {kNever, kEvent4, 300}}, 300.0f);
    start(kChasm);
    drawRecorded(1.0f);
    const GroundGlRecorder::State& gl = GroundGlRecorder::state();
    const std::vector<std::string> above = {"Enable texture", "Bind 4", "Begin strip", "End", "Begin strip", "End",
                                            "Bind 6",         "Begin strip", "End", "Begin strip", "End",
                                            "Disable texture"};
    EXPECT_EQ(gl.calls, above);
    // 42 is the vertex count of one strip, 21 rows of two vertices.
    EXPECT_EQ(gl.colorCalls, 2 + 2 * 42);
    ASSERT_EQ(gl.primitives.size(), 4u);
    for (int n = 0; n < 21; ++n) {
        const float k = static_cast<float>(n);
        for (const int side : {-1, 1}) {
            const auto& ground = gl.primitives[side < 0 ? 0u : 1u];
            // Each ground strip pairs, per row, the outer column (s of ±10, t equal to the row)
            // with the chasm edge (s equal to the edge's x over 2000).
            const RecordedVertex& outer = ground[static_cast<std::size_t>(2 * n)];
            const RecordedVertex& edge = ground[static_cast<std::size_t>(2 * n + 1)];
            EXPECT_EQ(outer.x, vertex(n, 10 * side).x);
            EXPECT_EQ(outer.s, 10.0f * static_cast<float>(side));
            EXPECT_EQ(outer.t, k);
            EXPECT_EQ(edge.x, vertex(n, side).x);
            EXPECT_EQ(edge.s, vertex(n, side).x / 2000.0f);
            EXPECT_EQ(edge.color.r, stage->groundBaseColor.r);

            const auto& wall = gl.primitives[side < 0 ? 2u : 3u];
            const RecordedVertex& top = wall[static_cast<std::size_t>(2 * n)];
            const RecordedVertex& bottom = wall[static_cast<std::size_t>(2 * n + 1)];
            // Wall strips run from the edge at t 0 down to the floor depth at t 7.5; the right
            // wall's s is offset by half a unit.
            const float s = k + (side < 0 ? 0.0f : 0.5f);
            EXPECT_EQ(top.x, vertex(n, side).x);
            EXPECT_EQ(top.color.g, colour(n, side).g);
            EXPECT_EQ(top.s, s);
            EXPECT_EQ(top.t, 0.0f);
            EXPECT_EQ(bottom.y, -15000.0f);
            EXPECT_EQ(bottom.s, s);
            EXPECT_EQ(bottom.t, 7.5f);
            EXPECT_TRUE(bottom.color.r == 0.0f && bottom.color.g == 0.0f && bottom.color.b == 0.0f &&
                        bottom.color.a == 1.0f);
        }
    }

    for (const float eyeHeight : {0.0f, -100.0f}) {
        drawRecorded(eyeHeight);
        // With the eye level with or under the ground, both textures are bound back to back and
        // only the two wall strips are drawn.
        const std::vector<std::string> below = {"Enable texture", "Bind 4", "Bind 6", "Begin strip", "End",
                                                "Begin strip",    "End",    "Disable texture"};
        EXPECT_EQ(GroundGlRecorder::state().calls, below) << eyeHeight;
        EXPECT_EQ(GroundGlRecorder::state().primitives.size(), 2u) << eyeHeight;
    }
}

TEST_F(ChasmGround, TheMatrixToolPutsTheGroundAtZeroOutsideTheEdgesBetweenTheRows)
{
    setStraightCourse(300.0f);
    start(kChasm);
    // The rows around the step 10500: those of the steps 10000 (row 10) and 11000 (row 11).
    stage->groundColors[groundIndex(10, -10)].r = -300.0f;
    stage->groundColors[groundIndex(11, -10)].r = -100.0f;
    stage->groundColors[groundIndex(10, -10)].g = 100.0f;
    stage->groundColors[groundIndex(11, -10)].g = 300.0f;
    stage->hitMatrix.setDefault();
    // Floor row 1050 is step 10500 over 10; column 0 is preset to 70 to show that the tool leaves
    // it alone.
    stage->hitMatrix.floor[1050][0] = 70;
    stage->matrixToolMode = 1;
    stage->courseHalt = 1;
    stage->currentStep = 10500;
    stage->updateScenery();
    // Halfway: the chasm runs from -200 to 200. Column k lies at x = 20k - 390.
    for (int k = 0; k < 40; ++k) {
        const float x = 20.0f * static_cast<float>(k) - 390.0f;
        // For example, k = 9 lies at -210, outside the chasm, and is set to 0, while k = 10 lies
        // at -190 and is set to open floor.
        const int want = k == 0 ? 70 : x < -200.0f || x > 200.0f ? 0 : stage::kOpenFloor;
        EXPECT_EQ(stage->hitMatrix.floor[1050][k], want) << x;
    }
    EXPECT_EQ(stage->hitMatrix.floor[1049][0], stage::kOpenFloor);

    // Past the matrix's last row the tool writes nothing.
    const auto before = std::make_unique<stage::StageHitCheckingMatrix>(stage->hitMatrix);
    // Step 100005 would map to floor row 10000.
    stage->currentStep = 100005;
    stage->updateScenery();
    EXPECT_EQ(std::memcmp(before.get(), &stage->hitMatrix, sizeof stage->hitMatrix), 0);
}

}  // namespace
