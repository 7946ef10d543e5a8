// The valley and the gorge: the numbers each row draws and in what order, the ranges of the floor, banks and hills,
// the cloud bits, the shading, the gorge's shelf beyond its banks, and what their draws send.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/stage/CourseFixture.h"
#include "tests/stage/GroundGlRecorder.h"

namespace {

using namespace stagetests;
using engine::Color;
using engine::Vector3;
using stage::groundIndex;

constexpr int kValley = 0;
constexpr int kGorge = 7;
// GL names for texture slots 1 and 3, so the recorded draws read Bind 4 for the floor and banks
// and Bind 6 for the hills.
constexpr std::uint32_t kSlot1Name = 4;
constexpr std::uint32_t kSlot3Name = 6;

class ValleyGround : public CourseTest {
protected:
    const Vector3& vertex(int row, int c) const { return stage->groundGrid[groundIndex(row, c)]; }
    float cellValue(int row, int c) const { return stage->cellValues[groundIndex(row, c)]; }

    // The next update row, with the cloud percentage of its path point.
    int makeUpdateRow(void (stage::Stage::*createRow)(), int cloudPercent)
    {
        // The cloud percentage goes on the path point the coming row will use, before the row is
        // built, so the builder reads it. The return value is how many random numbers the build
        // drew.
        stage->pathCloud[stage->newGroundRowPath()] = cloudPercent;
        const int before = stage->sceneryRandomCounter;
        (stage.get()->*createRow)();
        return stage->sceneryRandomCounter - before;
    }

    void drawRecorded()
    {
        stage->textures[1].glName = kSlot1Name;
        stage->textures[3].glName = kSlot3Name;
        // Recorded with one placement, so drawEntryCount ends at 1.
        recordDrawWithOnePlacement(*stage);
    }
};

TEST_F(ValleyGround, TheValleyDrawsItsNumbersColumnByColumnAtTheSetUpAndRowByRowLater)
{
    useCountingRandomTable();
    setStraightCourse(300.0f);
    start(kValley);
    // Each row draws 53 numbers: 16 hill columns at three each, plus one for each of the five
    // columns -2 to 2. The 21 set-up rows therefore draw 1113.
    EXPECT_EQ(stage->sceneryRandomCounter, 21 * 53);
    // With entry i = i every number tells how many came before it: a hill column's three (cloud, height, place) for
    // each of the 21 rows, then the next column.
    struct Case {
        int row, c;
        float x, y;
    };
    const Case setUp[] = {
        {0, -10, -11302.0f, 1001.0f},  // numbers 0, 1, 2
        {1, -10, -11305.0f, 1004.0f},  // 3, 4, 5
        {0, -9, -9865.0f, 1064.0f},    // 63, 64, 65
        {0, -2, -704.0f, 600.0f},      // 504 % 400 after eight hill columns
        {0, -1, -375.0f, 0.0f},        // 525 % 200
        {0, 0, 0.0f, 0.0f},            // column 0 draws 546 and stays on the course line
        {0, 1, 333.0f, 0.0f},          // 567 % 200
        {0, 2, 788.0f, 600.0f},        // 588 % 400
        {0, 3, 911.0f, 1210.0f},       // 610 % 400, 611 % 500
    };
    // On this straight course row r lies at z = 2000 * r.
    for (const Case& c : setUp) {
        EXPECT_EQ(vertex(c.row, c.c).x, c.x) << c.row << " " << c.c;
        EXPECT_EQ(vertex(c.row, c.c).y, c.y) << c.row << " " << c.c;
        EXPECT_EQ(vertex(c.row, c.c).z, 2000.0f * static_cast<float>(c.row)) << c.row << " " << c.c;
    }
    // The middle columns' cell value is 0.5 - |x| / 1000: 0.5 - 0.375 = 0.125 at column -1, and
    // 0.5 - 0.333 = 0.167 at column 1.
    EXPECT_FLOAT_EQ(cellValue(0, -1), 0.125f);
    EXPECT_EQ(cellValue(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(cellValue(0, 1), 0.167f);

    // An update row goes across its columns: column -10 takes 1113..1115, column -9 the next three.
    EXPECT_EQ(makeUpdateRow(&stage::Stage::createValleyRow, 0), 53);
    // Column -10's inner edge lies 800 + 1500 * 7 = 11300 out. Its place number 1115 % 500 adds
    // 115, and its height number 1114 % 400 gives 1000 + 314.
    EXPECT_EQ(vertex(20, -10).x, -10500.0f - 800.0f - 115.0f);
    EXPECT_EQ(vertex(20, -10).y, 1314.0f);
    EXPECT_EQ(vertex(20, -9).x, -9000.0f - 800.0f - 118.0f);
    EXPECT_EQ(vertex(20, -9).y, 1317.0f);
    EXPECT_EQ(makeUpdateRow(&stage::Stage::createValleyRow, 100), 53) << "the cloud numbers are drawn whatever P is";

    // The gorge draws only its bank tops' cloud bits.
    start(kGorge);
    // The set-up draws 42 = 21 rows times the two bank tops' cloud bits, and each update row draws
    // two.
    EXPECT_EQ(stage->sceneryRandomCounter, 42);
    EXPECT_EQ(makeUpdateRow(&stage::Stage::createGorgeRow, 50), 2);
}

TEST_F(ValleyGround, TheValleysFloorBanksAndHillsStayWithinTheirRanges)
{
    useScrambledRandomTable();
    setStraightCourse(300.0f);
    start(kValley);
    for (int n = 0; n < 500; ++n) {
        // Each pass moves the step one row on and alternates the cloud percentage between 100 and
        // 0.
        stage->currentStep += 1000;
        const int cloud = n % 2 == 0 ? 100 : 0;
        ASSERT_EQ(makeUpdateRow(&stage::Stage::createValleyRow, cloud), 53);
        const int row = stage->newGroundRow();
        for (int c = -10; c <= 10; ++c) {
            const Vector3& v = vertex(row, c);
            const float out = std::fabs(v.x);
            const int flags = stage->cellFlags[groundIndex(row, c)];
            // Only the hill columns get flags, equal to cloud / 50: 2 at 100 percent and 0 at 0.
            // The floor and bank columns -2 to 2 never do.
            ASSERT_EQ(flags, c < -2 || c > 2 ? cloud / 50 : 0) << n << " " << c;
            if (c != 0) {
                ASSERT_EQ(v.x < 0.0f, c < 0) << n << " " << c;
            }
            if (c >= -1 && c <= 1) {
                ASSERT_EQ(v.y, 0.0f);
                // Floor columns stay level. The side columns lie 301 to 500 out, and their cell
                // value follows their distance, from 0.199 at 301 down to 0 at 500.
                ASSERT_EQ(cellValue(row, c), 0.5f - out / 1000.0f) << n << " " << c;
                if (c != 0) {
                    ASSERT_GE(out, 301.0f) << n << " " << c;
                    ASSERT_LE(out, 500.0f) << n << " " << c;
                }
            } else if (c == -2 || c == 2) {
                // Bank tops stand at 600 and lie 600 to 999 out.
                ASSERT_EQ(v.y, 600.0f);
                ASSERT_GE(out, 600.0f) << n << " " << c;
                ASSERT_LE(out, 999.0f) << n << " " << c;
            } else {
                // Hill column c starts 800 + 1500 * (|c| - 3) out. Column 3 spans 800 to 1299 and
                // column 10 spans 11300 to 11799, with heights 1000 to 1399.
                const float inner = 800.0f + 1500.0f * static_cast<float>(std::abs(c) - 3);
                ASSERT_GE(out, inner) << n << " " << c;
                ASSERT_LE(out, inner + 499.0f) << n << " " << c;
                ASSERT_GE(v.y, 1000.0f) << n << " " << c;
                ASSERT_LE(v.y, 1399.0f) << n << " " << c;
            }
        }
        ASSERT_EQ(cellValue(row, 0), 0.5f);
    }
}

TEST_F(ValleyGround, TheGorgeHasOneCrossSectionAndALevelShelfBeyondItsBanks)
{
    setCommands({{0, kSpeed2, 300}, {kNever, kCloud100, 300}}, 300.0f);
    start(kGorge);
    struct Case {
        int c;
        float x, y;
    };
    // Gorge columns 3 to 10 step 2000 out from 2800 at the banks' height, so column 10 lies at
    // 16800. Columns ±1 hold the floor's edge at 500 and columns ±2 the bank tops at 800.
    const Case section[] = {{-10, -16800.0f, 1000.0f}, {-3, -2800.0f, 1000.0f}, {-2, -800.0f, 1000.0f},
                            {-1, -500.0f, 0.0f},       {0, 0.0f, 0.0f},         {1, 500.0f, 0.0f},
                            {2, 800.0f, 1000.0f},      {3, 2800.0f, 1000.0f},   {10, 16800.0f, 1000.0f}};
    stage->createGorgeRow();  // row 20, with the cloud percentage 100 that the set-up's last step took
    // Rows 0 and 7 from the set-up and row 20 from the update share one cross-section.
    for (const int row : {0, 7, 20})
        for (const Case& c : section) {
            EXPECT_EQ(vertex(row, c.c).x, c.x) << row << " " << c.c;
            EXPECT_EQ(vertex(row, c.c).y, c.y) << row << " " << c.c;
        }
    // The floor's edges carry cell value 0 and its middle 0.5. At cloud 100 only the bank tops at
    // ±2 hold the cloud bit.
    EXPECT_EQ(cellValue(20, -1), 0.0f);
    EXPECT_EQ(cellValue(20, 0), 0.5f);
    EXPECT_EQ(cellValue(20, 1), 0.0f);
    for (int c = -10; c <= 10; ++c)
        EXPECT_EQ(stage->cellFlags[groundIndex(20, c)], c == -2 || c == 2 ? stage::kCloudCellBit : 0) << c;
}

TEST_F(ValleyGround, TheGroundIsShadedByTheLightAndTheNewestRowKeepsTheBaseColour)
{
    useScrambledRandomTable();
    setStraightCourse(300.0f);
    stage->light.color = {0.9f, 0.8f, 0.7f, 0.6f};
    stage->light.direction = {0.5f, -0.7f, 0.3f};
    start(kValley);
    const Color base = stage->groundBaseColor;
    // The base red is 0.85 of the light's 0.9, and the base alpha is the light's own 0.6.
    EXPECT_FLOAT_EQ(base.r, 0.9f * 0.85f);
    EXPECT_EQ(base.a, 0.6f);
    for (int c = -10; c <= 10; ++c)
        EXPECT_EQ(stage->groundColors[groundIndex(20, c)].g, base.g) << c;
    // The floor's middle is level: the base colour. Light running toward +x lights the banks that face -x, the right
    // bank's inner slope, better than the left's.
    // Row 0 takes row 20, 40000 ahead, as the row behind it: its faces fold over, so it is left out here.
    for (int row = 1; row < 20; ++row) {
        // On rows 1 to 19 the level middle and the outermost column -10 keep the base red, while
        // the right bank outshines the left.
        EXPECT_EQ(stage->groundColors[groundIndex(row, 0)].r, base.r) << row;
        EXPECT_GT(stage->groundColors[groundIndex(row, 2)].r, stage->groundColors[groundIndex(row, -2)].r) << row;
        EXPECT_EQ(stage->groundColors[groundIndex(row, -10)].r, base.r) << row;
    }

    // An update: the new row in the base colour, the one before it shaded now, the rest as they were.
    for (Color& color : stage->groundColors)
        color = {5.0f, 5.0f, 5.0f, 5.0f};
    // Every colour was set to 5 first, so any cell the build writes loses its 5.
    stage->createValleyRow();
    for (int c = -10; c <= 10; ++c) {
        EXPECT_EQ(stage->groundColors[groundIndex(20, c)].r, base.r) << c;
        EXPECT_EQ(stage->groundColors[groundIndex(18, c)].r, 5.0f) << c;
        // In row 19 the edge columns ±10 take the plain base colour and the others take
        // groundShade(19, c); every alpha stays the light's 0.6.
        const Color want = c == -10 || c == 10 ? base : stage->groundShade(19, c);
        EXPECT_EQ(stage->groundColors[groundIndex(19, c)].b, want.b) << c;
        EXPECT_EQ(stage->groundColors[groundIndex(19, c)].a, 0.6f) << c;
    }
}

TEST_F(ValleyGround, TheGorgesBankTopsAreShadedAlikeWhateverTheGridHeldBefore)
{
    setStraightCourse(300.0f);
    stage->light.color = {1.0f, 1.0f, 1.0f, 1.0f};
    stage->light.direction = {0.4f, -0.8f, 0.2f};
    start(kGorge);
    // Row 5's colours from this first gorge start serve as the reference.
    Color fresh[21];
    for (int c = -10; c <= 10; ++c)
        fresh[c + 10] = stage->groundColors[groundIndex(5, c)];

    // After another stage, and after a power-on that left anything, even NaN, in the grid.
    start(2);
    start(kGorge);
    for (int c = -2; c <= 2; ++c)
        EXPECT_EQ(stage->groundColors[groundIndex(5, c)].r, fresh[c + 10].r) << "after the chasm, column " << c;
    for (Vector3& v : stage->groundGrid)
        v = {std::numeric_limits<float>::quiet_NaN(), 1.0e30f, -1.0e30f};
    start(kGorge);
    for (int c = -2; c <= 2; ++c)
        EXPECT_EQ(stage->groundColors[groundIndex(5, c)].r, fresh[c + 10].r) << "after NaN, column " << c;
    // Column -2 and column 0 differ, so the matching colours are not one flat value.
    EXPECT_NE(fresh[8].r, fresh[10].r) << "the bank tops are not level";
}

TEST_F(ValleyGround, TheValleyDrawsItsFlowingStripFloorsBanksAndHills)
{
    setStraightCourse(300.0f);
    start(kValley);
    // frameCounter 37 moves the water strip's t by 37 / 100 = 0.37.
    stage->frameCounter = 37;
    drawRecorded();
    const GroundGlRecorder::State& gl = GroundGlRecorder::state();
    // 46 calls: enable and Bind 4, seven strips of Begin and End, Bind 6, fourteen hill strips,
    // then disable.
    ASSERT_EQ(gl.calls.size(), 2u + 7u * 2u + 1u + 14u * 2u + 1u);
    EXPECT_EQ(gl.calls[0], "Enable texture");
    EXPECT_EQ(gl.calls[1], "Bind 4");
    EXPECT_EQ(gl.calls[2 + 14], "Bind 6");
    EXPECT_EQ(gl.calls.back(), "Disable texture");
    // 21 strips: the water, two floor halves and four bank faces on slot 1, then seven hill strips
    // a side on slot 3. The hills are checked at the outermost and innermost strip of each side.
    ASSERT_EQ(gl.primitives.size(), 21u);
    struct Strip {
        int first, second;
        float s0, s1;  // -1: the column's cell value
        float tScale, tOffset;
    };
    const float flow = 37.0f / 100.0f;
    const Strip strips[] = {
        {-1, 1, 0.45390624f, 0.49609375f, 1.0f, flow}, {-1, 0, -1.0f, 0.49609375f, 2.0f, 0.0f},
        {1, 0, -1.0f, 0.49609375f, 2.0f, 1.0f},         {-3, -2, 0.50390625f, 0.75f, 1.0f, 0.0f},
        {-2, -1, 0.75f, 0.99609375f, 1.0f, 0.0f},       {3, 2, 0.50390625f, 0.75f, 1.0f, 0.0f},
        {2, 1, 0.75f, 0.99609375f, 1.0f, 0.0f},         {-10, -9, 0.00390625f, 0.49609375f, 1.0f, 0.0f},
        {-4, -3, 0.00390625f, 0.49609375f, 1.0f, 0.0f}, {3, 4, 0.00390625f, 0.49609375f, 1.0f, 0.0f},
        {9, 10, 0.00390625f, 0.49609375f, 1.0f, 0.0f},
    };
    const int at[] = {0, 1, 2, 3, 4, 5, 6, 7, 13, 14, 20};
    for (std::size_t k = 0; k < std::size(strips); ++k) {
        const Strip& strip = strips[k];
        const auto& vertices = gl.primitives[static_cast<std::size_t>(at[k])];
        ASSERT_EQ(vertices.size(), 42u) << at[k];
        for (int n = 0; n < 21; ++n) {
            const RecordedVertex& a = vertices[static_cast<std::size_t>(2 * n)];
            const RecordedVertex& b = vertices[static_cast<std::size_t>(2 * n + 1)];
            EXPECT_EQ(a.z, vertex(n, strip.first).z);
            EXPECT_EQ(a.x, vertex(n, strip.first).x) << at[k];
            EXPECT_EQ(b.x, vertex(n, strip.second).x) << at[k];
            // A negative s0 marks strips whose first edge takes the column's cell value, so the
            // floor's s follows its distance from the middle.
            EXPECT_EQ(a.s, strip.s0 < 0.0f ? cellValue(n, strip.first) : strip.s0) << at[k];
            EXPECT_EQ(b.s, strip.s1) << at[k];
            // t runs one per row, or two per row on the floor halves, plus the water's 0.37
            // offset.
            EXPECT_EQ(a.t, static_cast<float>(n) * strip.tScale + strip.tOffset) << at[k];
            EXPECT_TRUE(a.colored && b.colored);
            EXPECT_EQ(b.color.r, stage->groundColors[groundIndex(n, strip.second)].r);
            // The water strip, the first, lies flat at y -50 between columns -1 and 1; every other
            // strip takes the grid's heights.
            EXPECT_EQ(a.y, k == 0 ? -50.0f : vertex(n, strip.first).y) << at[k];
        }
    }
    EXPECT_EQ(stage->drawEntryCount, 1);
}

TEST_F(ValleyGround, TheGorgeDrawsItsFloorsAndBanksOnTheGroundTextureOnly)
{
    setStraightCourse(300.0f);
    start(kGorge);
    drawRecorded();
    const GroundGlRecorder::State& gl = GroundGlRecorder::state();
    // 11 calls: enable, Bind 4, four strips, disable. The gorge has no hills, so there is no Bind
    // 6.
    ASSERT_EQ(gl.calls.size(), 2u + 4u * 2u + 1u);
    EXPECT_EQ(gl.calls[1], "Bind 4");
    EXPECT_EQ(gl.calls.back(), "Disable texture");
    ASSERT_EQ(gl.primitives.size(), 4u);
    for (const int k : {2, 3}) {
        const auto& vertices = gl.primitives[static_cast<std::size_t>(k)];
        ASSERT_EQ(vertices.size(), 42u);
        // Primitives 2 and 3 are the bank faces. They begin at the bank tops, -800 and 800, and
        // their t climbs one per row to 20 on the last vertex.
        EXPECT_EQ(vertices[0].x, k == 2 ? -800.0f : 800.0f);
        EXPECT_EQ(vertices[0].s, 0.50390625f);
        EXPECT_EQ(vertices[1].s, 0.99609375f);
        EXPECT_EQ(vertices[41].t, 20.0f);
    }
    EXPECT_EQ(gl.primitives[1][1].t, 1.0f);
    EXPECT_EQ(gl.primitives[0][0].s, 0.0f) << "the floor's edge takes the left end of the image";
    EXPECT_EQ(stage->drawEntryCount, 1);
}

TEST_F(ValleyGround, TheValleyAndGorgeToolPutsTheRowsFloorsAtZero)
{
    setStraightCourse(300.0f);
    for (const int selector : {kValley, kGorge}) {
        start(selector);
        stage->hitMatrix.setDefault();
        stage->hitMatrix.floor[1000][3] = 40;
        stage->matrixToolMode = 1;
        stage->courseHalt = 1;
        // The halted update writes only row 1000: a zero floor across, except the preset 40 at
        // column 3, which the tool keeps.
        stage->updateCourse();
        for (int k = 0; k < 40; ++k)
            EXPECT_EQ(stage->hitMatrix.floor[1000][k], k == 3 ? 40 : 0) << selector << " " << k;
        EXPECT_EQ(stage->hitMatrix.floor[1001][0], stage::kOpenFloor);
        EXPECT_EQ(stage->hitMatrix.ceiling[1000][0], stage::kOpenCeiling);
        // Tool mode is switched off before the next course starts.
        stage->matrixToolMode = 0;
    }
}

}  // namespace
