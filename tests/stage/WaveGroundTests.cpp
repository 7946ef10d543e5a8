// The sea: its tables and the 441 numbers of its set-up, the phases' tick, the geometry its draw sends around the
// anchor, the switch between the wave grid and the flat square, the texture shift after the path ring wraps, and the
// matrix tool's floor.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/stage/CourseFixture.h"
#include "tests/stage/GroundGlRecorder.h"

namespace {

using namespace stagetests;
using engine::Color;
using engine::Vector3;
using stage::groundIndex;

constexpr int kWave = 3;

class WaveGround : public CourseTest {
protected:
    void drawRecorded(int step, int stepsThisTick, float courseHeight)
    {
        // Draws once under the recorder with the given step, steps per tick and course height; the
        // last two decide between the wave grid and the flat square. Slot 1's name 4 marks the
        // textured pieces.
        stage->textures[1].glName = 4;
        stage->currentStep = step;
        stage->stepsThisTick = stepsThisTick;
        stage->coursePosition.y = courseHeight;
        GroundGlRecorder::install(false);
        stage->drawCourse();
        GroundGlRecorder::uninstall();
    }

    const stage::SeaWaves& sea() const { return stage->seaWaves; }
};

TEST_F(WaveGround, TheSetUpDrawsOnePhaseForEachWavePointRowByRow)
{
    useCountingRandomTable();
    setStraightCourse(40.0f);
    start(kWave);
    // 441 numbers, one per point of the 21 by 21 grid. With entry i = i, point [r][j] draws number
    // 21r + j and keeps it modulo 90.
    EXPECT_EQ(stage->sceneryRandomCounter, 441);
    for (int r = 0; r < 21; ++r)
        for (int j = 0; j < 21; ++j)
            ASSERT_EQ(sea().wavePhases[r][j], (21 * r + j) % 90) << r << " " << j;
    // Height table entry k is 10 cos(4k degrees): 10 at 0, -10 at 45, and 10 cos 88° at 22.
    EXPECT_FLOAT_EQ(sea().waveHeights[0], 10.0f);
    EXPECT_FLOAT_EQ(sea().waveHeights[45], -10.0f);
    EXPECT_NEAR(sea().waveHeights[22], 10.0f * std::cos(88.0 * std::numbers::pi / 180.0), 1e-5);
    // Damping is 1 at the centre and 0 on all four borders. At [13][8], three rows and two columns
    // off the centre, it is cos 27°.
    EXPECT_EQ(sea().waveDamping[10][10], 1.0f);
    for (int k = 0; k < 21; ++k)
        for (const auto& [r, j] : {std::pair{0, k}, std::pair{20, k}, std::pair{k, 0}, std::pair{k, 20}})
            ASSERT_NEAR(sea().waveDamping[r][j], 0.0f, 1e-6) << r << " " << j;
    EXPECT_NEAR(sea().waveDamping[13][8], std::cos(27.0 * std::numbers::pi / 180.0), 1e-6);
    const float v[4] = {-300.0f, -10.0f, 10.0f, 300.0f};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            // Lattice point 4i + j takes x from v[j] and y from v[i], a 4 by 4 grid.
            EXPECT_EQ(sea().seaLattice[4 * i + j].x, v[j]);
            EXPECT_EQ(sea().seaLattice[4 * i + j].y, v[i]);
        }
}

TEST_F(WaveGround, EveryTickMovesEveryPhaseOnAndLeavesTheGroundAlone)
{
    setStraightCourse(40.0f);
    // Grid, colours and flags are filled beforehand, so the checks show the sea leaves them alone.
    for (Vector3& p : stage->groundGrid)
        p = {7.0f, 7.0f, 7.0f};
    for (Color& c : stage->groundColors)
        c = {3.0f, 3.0f, 3.0f, 3.0f};
    for (std::int32_t& flags : stage->cellFlags)
        flags = 3;
    start(kWave);
    EXPECT_EQ(stage->cloudCount, 0);
    std::int32_t before[21][21];
    std::copy(&sea().wavePhases[0][0], &sea().wavePhases[0][0] + 441, &before[0][0]);
    for (int tick = 0; tick < 5; ++tick) {
        // Ticks 1 and 3 are halted. The step moves 8 on each of the other three, 24 in all, but
        // every tick advances every phase by one.
        stage->courseHalt = tick == 1 || tick == 3 ? 1 : 0;
        stage->updateCourse();
    }
    EXPECT_EQ(stage->currentStep, 10000 + 3 * 8);
    for (int r = 0; r < 21; ++r)
        for (int j = 0; j < 21; ++j)
            ASSERT_EQ(sea().wavePhases[r][j], (before[r][j] + 5) % 90);
    stage->courseHalt = 0;
    for (int tick = 0; tick < 200; ++tick)
        stage->updateCourse();
    // rowPhase gathers the steps: 24 + 200 * 8 = 1624.
    EXPECT_EQ(stage->rowPhase, 1624) << "no row is made, so the phase is never reduced";
    for (int i = 0; i < 441; ++i) {
        ASSERT_EQ(stage->groundGrid[i].x, 7.0f);
        ASSERT_EQ(stage->groundColors[i].g, 3.0f);
        ASSERT_EQ(stage->cellFlags[i], 3);
    }
    EXPECT_EQ(stage->cloudCount, 0);
}

TEST_F(WaveGround, TheSeaPlanesCornersLieAtTheirTextureCoordinatesTimesSixty)
{
    setStraightCourse(300.0f);
    start(kWave);
    // The anchor at the path's step 0, the origin, heading along +z.
    drawRecorded(10, 20, 300.0f);
    const GroundGlRecorder::State& gl = GroundGlRecorder::state();
    const std::vector<std::string> calls = {"Begin other", "End", "Begin strip", "End", "Enable texture", "Bind 4",
                                            "Begin other", "End", "Begin other", "End", "Begin other", "End",
                                            "Begin other", "End", "Disable texture"};
    EXPECT_EQ(gl.calls, calls);
    // Six primitives: the bowl's fan and side strip untextured, then the middle square, a
    // quad-strip band, two more quads and another band on slot 1.
    const std::vector<GLenum> modes = {GL_TRIANGLE_FAN, GL_TRIANGLE_STRIP, GL_QUADS, GL_QUAD_STRIP, GL_QUADS,
                                       GL_QUAD_STRIP};
    ASSERT_EQ(gl.modes, modes);

    // The bowl: its bottom at -2000 under the anchor, the rim octagon 9000 out at -2000, the sea's 18000 out at 0.
    const auto& fan = gl.primitives[0];
    // The centre, eight rim points, and the first rim point again to close the fan: 10. Each step
    // turns 45 degrees, so fan[3] lies a quarter turn from fan[1].
    ASSERT_EQ(fan.size(), 10u);
    EXPECT_TRUE(fan[0].x == 0.0f && fan[0].y == -2000.0f && fan[0].z == 0.0f);
    EXPECT_FLOAT_EQ(fan[0].color.g, 0.9f);
    EXPECT_NEAR(fan[1].z, -9000.0f, 0.01);
    EXPECT_NEAR(fan[3].x, -9000.0f, 0.01) << "a quarter turn on: -z turns to -x";
    EXPECT_EQ(fan[9].x, fan[1].x);
    EXPECT_FLOAT_EQ(fan[5].color.g, 0.7f);
    const auto& side = gl.primitives[1];
    // 18 vertices, nine pairs of rim and sea edge. The rim is green 0.7 as in the fan, and the
    // outer edge is blue 0.2.
    ASSERT_EQ(side.size(), 18u);
    EXPECT_NEAR(side[1].z, -18000.0f, 0.01);
    EXPECT_EQ(side[1].y, 0.0f);
    EXPECT_FLOAT_EQ(side[1].color.b, 0.2f);
    EXPECT_FLOAT_EQ(side[2].color.g, 0.7f);

    // The middle square's corners run (-600, -600), (600, -600), (600, 600), (-600, 600).
    const auto& square = gl.primitives[2];
    ASSERT_EQ(square.size(), 4u);
    const float corners[4][2] = {{-600, -600}, {600, -600}, {600, 600}, {-600, 600}};
    for (int q = 0; q < 4; ++q) {
        EXPECT_NEAR(square[static_cast<std::size_t>(q)].x, corners[q][0], 0.01) << q;
        EXPECT_NEAR(square[static_cast<std::size_t>(q)].z, corners[q][1], 0.01) << q;
    }
    for (std::size_t p = 2; p < 6; ++p) {
        // The square has 4 vertices and the other three pieces 8. All lie flat at y 0 in white,
        // with s and t scaled by 60 onto x and z, so the square's ±600 corners read ±10.
        ASSERT_EQ(gl.primitives[p].size(), p == 2 ? 4u : 8u);
        for (const RecordedVertex& vertex : gl.primitives[p]) {
            EXPECT_NEAR(vertex.s * 60.0f, vertex.x, 0.05) << p;
            EXPECT_NEAR(vertex.t * 60.0f, vertex.z, 0.05) << p;
            EXPECT_EQ(vertex.y, 0.0f);
            EXPECT_EQ(vertex.color.r, 1.0f);
        }
    }
    // The band on the negative-x side runs from the sea's back corner to its front corner.
    EXPECT_NEAR(gl.primitives[3][0].x, -18000.0f, 0.01);
    EXPECT_NEAR(gl.primitives[3][7].z, 18000.0f, 0.01);
    EXPECT_NEAR(gl.primitives[3][7].x, -600.0f, 0.01);
}

TEST_F(WaveGround, TheWavesShowOnlyWhenTheCourseIsSlowAndLow)
{
    setStraightCourse(40.0f);
    start(kWave);
    struct Case {
        int steps;
        float height;
        bool waves;
    };
    // 9 steps a tick at height 60, and any speed at height -5, show waves. 10 steps, or height
    // 60.5, give the flat square.
    const Case cases[] = {{9, 60.0f, true}, {10, 0.0f, false}, {0, 60.5f, false}, {0, -5.0f, true}};
    for (const Case& c : cases) {
        // Step 600: the anchor's ring base g is 20, so the wave rows wrap at once.
        drawRecorded(600, c.steps, c.height);
        const GroundGlRecorder::State& gl = GroundGlRecorder::state();
        // With waves there are the bowl's fan and side, 20 wave strips and three pieces around
        // them. Without waves, the square takes the strips' place.
        ASSERT_EQ(gl.primitives.size(), c.waves ? 2u + 20u + 3u : 2u + 1u + 3u) << c.steps << " " << c.height;
        if (!c.waves) {
            EXPECT_EQ(gl.modes[2], static_cast<GLenum>(GL_QUADS));
            continue;
        }
        const float anchorZ = stage->path[600].z;
        for (int j = 0; j < 20; ++j) {
            const auto& strip = gl.primitives[static_cast<std::size_t>(2 + j)];
            ASSERT_EQ(gl.modes[static_cast<std::size_t>(2 + j)], static_cast<GLenum>(GL_TRIANGLE_STRIP));
            ASSERT_EQ(strip.size(), 42u);
            for (int n = 0; n < 21; ++n) {
                // Wave row n reads phase row (20 + n) % 21: row 0 takes 20, row 1 takes 0.
                const int i = (20 + n) % 21;
                for (int side = 0; side < 2; ++side) {
                    const RecordedVertex& v = strip[static_cast<std::size_t>(2 * n + side)];
                    const int column = j + side;
                    // Height is the table value at the point's phase, times the damping at its
                    // drawn row n and its column.
                    const float height = sea().waveHeights[sea().wavePhases[i][column]] * sea().waveDamping[n][column];
                    ASSERT_EQ(v.y, height) << j << " " << n;
                    ASSERT_EQ(v.s, static_cast<float>(column));
                    ASSERT_EQ(v.t, static_cast<float>(20 + n)) << "the rows before the base count on by 21";
                    // x runs (column - 10) * 60, from -600 to 600; z starts 600 behind the anchor
                    // and moves on 60 a row.
                    ASSERT_NEAR(v.x, static_cast<float>(column - 10) * 60.0f, 0.01);
                    ASSERT_NEAR(v.z, anchorZ - 600.0f + 60.0f * static_cast<float>(n), 0.01);
                    if (n == 0 || n == 20 || column == 0 || column == 20) {
                        ASSERT_NEAR(v.y, 0.0f, 1e-5) << "the border meets the sea plane";
                    }
                }
            }
        }
    }
}

TEST_F(WaveGround, TheSeaTextureShiftsOnceThePathRingHasWrapped)
{
    setStraightCourse(40.0f);
    start(kWave);
    struct Case {
        int step;
        float shift;
    };
    // Step 19995 draws with no t shift. Step 20040, after the ring has wrapped, shifts t by 9 / 30
    // = 0.3.
    for (const Case c : {Case{19995, 0.0f}, Case{20040, 9.0f / 30.0f}}) {
        drawRecorded(c.step, 20, 100.0f);
        const RecordedVertex& first = GroundGlRecorder::state().primitives[2][0];
        // The square's first corner, at -600, reads s -10, and t -10 plus the shift.
        EXPECT_EQ(first.s, -10.0f) << c.step;
        EXPECT_EQ(first.t, -10.0f + c.shift) << c.step;
    }
}

TEST_F(WaveGround, TheMatrixToolPutsTheSeasFloorAtTheWavesCrest)
{
    setStraightCourse(40.0f);
    start(kWave);
    stage->hitMatrix.setDefault();
    stage->hitMatrix.floor[1000][7] = 25;
    stage->matrixToolMode = 1;
    stage->courseHalt = 1;
    stage->updateCourse();
    // The halted update fills row 1000 with the wave crest, 10, keeping the preset 25 at column 7.
    // Row 999 keeps the default open floor.
    for (int k = 0; k < 40; ++k)
        EXPECT_EQ(stage->hitMatrix.floor[1000][k], k == 7 ? 25 : 10) << k;
    EXPECT_EQ(stage->hitMatrix.floor[999][0], stage::kOpenFloor);
}

}  // namespace
