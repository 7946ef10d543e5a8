// The square-cell grounds: the plain's heights, flattening and colours by height, the highland's table heights and
// shading, the sky's flat lattice; the numbers each row draws, in order; and what their draws send.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/stage/CourseFixture.h"
#include "tests/stage/GroundGlRecorder.h"

namespace {

using namespace stagetests;
using engine::Color;
using engine::Vector3;
using stage::groundIndex;
using stage::pathIndex;

// The highland pattern is indexed [row % 5][(c + 10) % 5]. The rows with row % 5 == 0 meet its
// single zero cell at five columns: -10, -5, 0, 5 and 10.
constexpr float kHighlandHeights[5][5] = {{0, 100, 200, 200, 100},
                                          {100, 500, 1000, 2000, 1000},
                                          {200, 1000, 2000, 3000, 1500},
                                          {200, 1500, 3000, 2000, 1000},
                                          {100, 1000, 2000, 1000, 500}};

// Fixture for the plain, highland and sky. It sets the percentages of the next row, counts the
// scenery numbers a row uses, and replays them with entry.
class SquareCellGround : public CourseTest {
protected:
    // The percentages of the row the next update makes (at the course start: ring row 20 at path index 20000).
    void prepareUpdateRow(int heightPercent, int objectPercent = 50, int cloudPercent = 50)
    {
        // newGroundRowPath is the path index that the next created row reads its height, object
        // and cloud percentages from.
        const int at = stage->newGroundRowPath();
        stage->pathHeight[at] = heightPercent;
        stage->pathObject[at] = objectPercent;
        stage->pathCloud[at] = cloudPercent;
    }

    // Counts the numbers a create-row call draws from the change in sceneryRandomCounter, which
    // moves by one per number.
    int drawsOf(void (stage::Stage::*createRow)())
    {
        const int before = stage->sceneryRandomCounter;
        (stage.get()->*createRow)();
        return stage->sceneryRandomCounter - before;
    }

    // The ground's draw, recorded, with one scenery placement in the window.
    void drawWithOnePlacement() { recordDrawWithOnePlacement(*stage); }

    float y(int row, int c) const { return stage->groundGrid[groundIndex(row, c)].y; }

    // The number the scenery draws at position `counter` for a range of n.
    static int entry(int counter, int n)
    {
        // Reads the number at position counter without moving any counter; like randomTableNext it
        // gives 0 for n <= 0 and reads the table entry unsigned.
        return n <= 0 ? 0 : static_cast<int>(engine::Trigonom::tables().random[counter % 4096] % static_cast<unsigned>(n));
    }
};

// A plain row draws an object number on the 20 columns other than 0 and a cloud number on all 21
// columns, 41 in all. A height above 0 adds one per column, for 62. The set-up therefore uses 20 *
// 62 + 41.
TEST_F(SquareCellGround, EachRowDrawsItsNumbersInTheGroundsOrder)
{
    setStraightCourse();
    // The set-up's row 0 takes step 0's attributes, which are all 0: no height number there.
    start(1);
    EXPECT_EQ(stage->sceneryRandomCounter, 20 * 62 + 41);
    struct Case {
        int height;
        int draws;
    };
    for (const Case c : {Case{0, 41}, Case{50, 62}, Case{100, 62}}) {
        start(1);
        prepareUpdateRow(c.height);
        EXPECT_EQ(drawsOf(&stage::Stage::createPlainRow), c.draws) << "plain at height " << c.height;
    }

    // The highland's table cells of height 0 draw no number: five in the rows of pattern row 0.
    start(4);
    // Twenty-one rows of 62, less 5 zero cells in each of rows 0, 5, 10, 15 and 20.
    EXPECT_EQ(stage->sceneryRandomCounter, 21 * 62 - 5 * 5);
    for (const int row : {0, 3, 5, 6, 20}) {
        start(4);
        // E.g. row 3 gives (3 - 10 + 21) % 21 + 21 = 35, step 35000, whose new row is (35 + 10) %
        // 21 = 3.
        stage->currentStep = ((row - 10 + 21) % 21 + 21) * 1000;  // the step whose new row is `row`
        ASSERT_EQ(stage->newGroundRow(), row);
        EXPECT_EQ(drawsOf(&stage::Stage::createHighlandRow), row % 5 == 0 ? 57 : 62) << "highland row " << row;
    }

    // The sky's set-up draws the cloud bits only, its updates the object bits too.
    start(6);
    // The sky's set-up draws one cloud number per cell, 21 * 21; an update adds the 20 object
    // numbers, for 41.
    EXPECT_EQ(stage->sceneryRandomCounter, 21 * 21);
    EXPECT_EQ(drawsOf(&stage::Stage::createSkyRow), 41);
}

// The plain's height range is twice the percentage, centred on 0: at 100, a number from 0 to 199
// less 100 gives -100..99. Columns -1 and 1 are then pulled toward column 0 in proportion to what
// the percentage lacks of 100.
TEST_F(SquareCellGround, ThePlainsHeightsLieWithinItsPercentageAndTheCourseLineIsFlattened)
{
    useScrambledRandomTable();
    setStraightCourse(300.0f);
    for (const int height : {0, 50, 100}) {
        start(1);
        prepareUpdateRow(height, 0, 0);
        const int first = stage->sceneryRandomCounter;
        stage->createPlainRow();
        // Replay the draws: object (not on column 0), cloud, height.
        const float h = static_cast<float>(height) * 2.0f;
        int counter = first;
        std::vector<float> drawn;
        for (int c = -10; c <= 10; ++c) {
            // Object and cloud numbers come first, with no object number on column 0; the height
            // number is drawn only when its range is above 0.
            counter += c != 0 ? 2 : 1;
            const int a = entry(counter, static_cast<int>(h));
            counter += h > 0.0f ? 1 : 0;
            drawn.push_back(static_cast<float>(a) - h * 0.5f);
        }
        for (int c = -10; c <= 10; ++c) {
            const float got = y(20, c);
            if (c == -1 || c == 1) {
                const float y0 = drawn[10];
                const float f = static_cast<float>(height) / 100.0f;
                // At 100 % the columns -1 and 1 keep their drawn heights, and at 0 % they equal
                // column 0.
                EXPECT_EQ(got, y0 + (drawn[static_cast<std::size_t>(c + 10)] - y0) * f) << height << " " << c;
            } else {
                EXPECT_EQ(got, drawn[static_cast<std::size_t>(c + 10)]) << height << " " << c;
            }
            EXPECT_GE(got, -static_cast<float>(height));
            EXPECT_LE(got, height == 0 ? 0.0f : static_cast<float>(height) - 1.0f);
            EXPECT_EQ(stage->groundGrid[groundIndex(20, c)].x, static_cast<float>(c) * 2000.0f);
        }
        if (height == 0) {
            EXPECT_EQ(y(20, 1), y(20, 0));
        }
        if (height == 50) {
            EXPECT_NE(y(20, -1), y(20, 0)) << "a flattening by 50 % keeps half the difference";
        }
    }

    // In scramble mode an update puts the course line 50 under the path; the set-up ignores scramble.
    start(1);
    // With scramble set, the update puts column 0 at 50 under path index 20000, the row being
    // made. initPlainScenery ignores the flag, so row 5 stays within the spread of an ordinary
    // row.
    stage->flyScramble = 1;
    prepareUpdateRow(100);
    stage->createPlainRow();
    EXPECT_EQ(y(20, 0), stage->path[20000].y - 50.0f);
    stage->flyScramble = 1;
    stage->initPlainScenery();
    EXPECT_LT(std::fabs(y(5, 0)), 100.0f);
}

TEST_F(SquareCellGround, ThePlainIsColouredByHeightAtTheSetUpAfterFlatteningAndInAnUpdateBefore)
{
    // With the counting table, entry(i, n) is i % n, so each height shows the position it was
    // drawn from.
    useCountingRandomTable();
    setStraightCourse(300.0f);
    stage->light.color = {0.8f, 0.6f, 1.0f, 0.7f};
    start(1);
    // Colour by height: k = height / 200 * 0.5 + 0.75, so 100 gives 1.0 and -100 gives 0.5, with
    // alpha 1.
    auto colourOf = [&](float height) {
        const float k = height / 200.0f * 0.5f + 0.75f;
        return Color{0.8f * k, 0.6f * k, 1.0f * k, 1.0f};
    };
    auto expectColour = [&](int row, int c, float height) {
        const Color want = colourOf(height);
        const Color& got = stage->groundColors[groundIndex(row, c)];
        EXPECT_EQ(got.r, want.r) << row << " " << c;
        EXPECT_EQ(got.b, want.b) << row << " " << c;
        EXPECT_EQ(got.a, 1.0f) << row << " " << c;
    };
    // After the set-up the colour follows the final height, so the flattened columns -1 and 1
    // match their y.
    for (int row = 1; row < 21; ++row)
        for (const int c : {-10, -1, 0, 1, 7})
            expectColour(row, c, y(row, c));

    prepareUpdateRow(50, 0, 0);
    const int first = stage->sceneryRandomCounter;
    stage->createPlainRow();
    // With entry i = i each number tells its position: column -1's height is the third number after nine columns
    // of three; column 1's comes after ten columns of three and column 0's two.
    const float beforeLeft = static_cast<float>(entry(first + 3 * 9 + 2, 100)) - 50.0f;
    const float beforeRight = static_cast<float>(entry(first + 3 * 10 + 2 + 2, 100)) - 50.0f;
    ASSERT_NE(beforeLeft, y(20, -1));
    ASSERT_NE(beforeRight, y(20, 1));
    // The update colours columns -1 and 1 from their heights before the flattening, while column 0
    // and the rest match their final y.
    expectColour(20, -1, beforeLeft);
    expectColour(20, 1, beforeRight);
    expectColour(20, 0, y(20, 0));
    expectColour(20, 5, y(20, 5));
}

TEST_F(SquareCellGround, TheHighlandRisesFromItsTableAndScalesItsCourseLine)
{
    useScrambledRandomTable();
    setCommands({{0, kSpeed2, 2600}, {kNever, kHeight50, 2600}}, 2600.0f);
    start(4);
    // Outside the course line each vertex is its pattern height plus a rise below half of it, or
    // below 1 on a zero cell.
    for (int row = 0; row < 21; ++row)
        for (int c = -10; c <= 10; ++c) {
            if (c >= -1 && c <= 1)
                continue;
            const float table = kHighlandHeights[row % 5][(c + 10) % 5];
            const float rise = y(row, c) - table;
            EXPECT_GE(rise, 0.0f) << row << " " << c;
            EXPECT_LT(rise, std::max(table / 2.0f, 1.0f)) << row << " " << c;
        }

    // The course line at 50 %: each of columns -1..1 at half its table height plus rise.
    start(4);
    prepareUpdateRow(50, 0, 0);
    const int first = stage->sceneryRandomCounter;
    stage->createHighlandRow();
    int counter = first;
    // The replay runs up to column 1 as on the plain, with range = pattern height / 2 truncated
    // and no draw when the range is 0. At 50 % each course line column is half of its pattern
    // height plus rise.
    for (int c = -10; c <= 1; ++c) {
        counter += c != 0 ? 2 : 1;
        const int range = static_cast<int>(kHighlandHeights[20 % 5][(c + 10) % 5] / 2.0f);
        const float full = static_cast<float>(entry(counter, range)) + kHighlandHeights[0][(c + 10) % 5];
        counter += range > 0 ? 1 : 0;
        if (c >= -1) {
            EXPECT_EQ(y(20, c), full * 0.5f) << c;
        }
    }

    // The runway: 150 under the path, scaled like the rest of the course line; at 0 % everything is at 0.
    for (const int height : {0, 100}) {
        start(4);
        stage->flyScramble = 1;
        prepareUpdateRow(height);
        stage->createHighlandRow();
        EXPECT_EQ(y(20, 0), (stage->path[20000].y - 150.0f) * (static_cast<float>(height) / 100.0f)) << height;
        if (height == 0) {
            EXPECT_EQ(y(20, -1), 0.0f);
            EXPECT_EQ(y(20, 1), 0.0f);
        }
    }
}

// An update gives the new row 20 the base colour with the light's alpha and reshades the inner
// columns of row 19 with groundShade. Row 18 keeps the 5.0 fill, and column 10 of row 19 takes the
// base colour.
TEST_F(SquareCellGround, AnUpdateRowOfTheHighlandTakesTheBaseColourAndShadesTheRowBeforeIt)
{
    setStraightCourse(2600.0f);
    stage->light.color = {0.9f, 0.8f, 0.7f, 0.7f};
    stage->light.direction = {0.3f, -0.8f, 0.2f};
    start(4);
    for (Color& color : stage->groundColors)
        color = {5.0f, 5.0f, 5.0f, 5.0f};
    stage->createHighlandRow();  // row 20; the row before it is 19
    for (int c = -10; c <= 10; ++c) {
        const Color& made = stage->groundColors[groundIndex(20, c)];
        EXPECT_EQ(made.r, stage->groundBaseColor.r) << c;
        EXPECT_EQ(made.a, 0.7f) << c;
        EXPECT_EQ(stage->groundColors[groundIndex(18, c)].r, 5.0f) << c;
    }
    for (int c = -9; c <= 9; ++c)
        EXPECT_EQ(stage->groundColors[groundIndex(19, c)].r, stage->groundShade(19, c).r) << c;
    EXPECT_EQ(stage->groundColors[groundIndex(19, 10)].r, stage->groundBaseColor.r);
    EXPECT_NE(stage->groundShade(19, 3).r, stage->groundBaseColor.r) << "the highland is not level";
}

// The sky builds each row at height 0: the column offset is turned by the row's yaw and added to
// the path point, and the colours keep the 3.0 fill.
TEST_F(SquareCellGround, TheSkyIsAFlatLatticeWithoutColours)
{
    setCommands({{0, kSpeed20, 500}, {20500, kLeft2, 500}, {kNever, kForward, 500}}, 500.0f);
    for (Color& color : stage->groundColors)
        color = {3.0f, 3.0f, 3.0f, 3.0f};
    start(6);
    for (int tick = 0; tick < 200; ++tick)
        stage->updateCourse();
    for (const Color& color : stage->groundColors)
        ASSERT_EQ(color.r, 3.0f);
    // The newest row and its path index; e.g. step 30400 gives row (30 + 10) % 21 = 19 and path
    // step 40000.
    const int row = (stage->currentStep / 1000 + 10) % 21;
    const int at = pathIndex(stage->currentStep / 1000 * 1000 + 10000);
    // The left turn at 20500 makes this yaw positive, so the rotation has an effect.
    ASSERT_GT(stage->pathYaw[at], 0.0f);
    for (int c = -10; c <= 10; ++c) {
        Vector3 local{static_cast<float>(c) * 2000.0f, 0.0f, 0.0f};
        engine::rotateByAxis(local, engine::kAxisZX, static_cast<int>(stage->pathYaw[at]));
        const Vector3& v = stage->groundGrid[groundIndex(row, c)];
        EXPECT_EQ(v.x, stage->path[at].x + local.x) << c;
        EXPECT_EQ(v.y, 0.0f) << c;
        EXPECT_EQ(v.z, stage->path[at].z + local.z) << c;
    }
}

// At 100 % objects every column but 0 gets the object bit and none gets a cloud bit. The same row
// remade at 100 % clouds holds all 21 cloud bits and none of the old object bits.
TEST_F(SquareCellGround, ObjectAndCloudBitsFollowTheirPercentages)
{
    setStraightCourse();
    struct Case {
        int selector;
        void (stage::Stage::*createRow)();
    };
    for (const Case c : {Case{1, &stage::Stage::createPlainRow}, Case{4, &stage::Stage::createHighlandRow},
                         Case{6, &stage::Stage::createSkyRow}}) {
        start(c.selector);
        prepareUpdateRow(50, 100, 0);
        (stage.get()->*c.createRow)();
        for (int column = -10; column <= 10; ++column)
            EXPECT_EQ(stage->cellFlags[groundIndex(20, column)], column == 0 ? 0 : stage::kObjectCellBit)
                << c.selector << " " << column;
        // One row is made per 1000 steps in a ring of 21, so 21000 steps later the same ring row
        // is made again.
        stage->currentStep += 21000;  // the same ring row again
        prepareUpdateRow(50, 0, 100);
        (stage.get()->*c.createRow)();
        for (int column = -10; column <= 10; ++column)
            EXPECT_EQ(stage->cellFlags[groundIndex(20, column)], stage::kCloudCellBit) << c.selector << " " << column;
    }
}

// Plain and highland bind texture 1 and draw 20 strips, each pairing one of columns -10..9 with
// its right neighbour, with two calls per strip between enable and disable. The right column's s
// is 2 on the plain and 1 on the highland, and t is the row times the same factor.
TEST_F(SquareCellGround, ThePlainAndHighlandDrawTwentyStripsOnTheGroundTextureAndTheSkyDrawsNone)
{
    setStraightCourse();
    struct Case {
        int selector;
        float s1;
        float tScale;
    };
    for (const Case c : {Case{1, 2.0f, 2.0f}, Case{4, 1.0f, 1.0f}}) {
        start(c.selector);
        stage->textures[1].glName = 4;
        drawWithOnePlacement();
        const GroundGlRecorder::State& gl = GroundGlRecorder::state();
        ASSERT_EQ(gl.calls.size(), 2u + 2u * 20u + 1u) << c.selector;
        EXPECT_EQ(gl.calls[0], "Enable texture");
        EXPECT_EQ(gl.calls[1], "Bind 4");
        EXPECT_EQ(gl.calls.back(), "Disable texture");
        ASSERT_EQ(gl.primitives.size(), 20u);
        for (int strip = 0; strip < 20; ++strip) {
            const auto& vertices = gl.primitives[static_cast<std::size_t>(strip)];
            ASSERT_EQ(vertices.size(), 42u);
            // Right after start the oldest row is 0, so ring position n is row n.
            for (int n = 0; n < 21; ++n) {
                const RecordedVertex& a = vertices[static_cast<std::size_t>(2 * n)];
                const RecordedVertex& b = vertices[static_cast<std::size_t>(2 * n + 1)];
                ASSERT_EQ(a.x, stage->groundGrid[groundIndex(n, strip - 10)].x);
                ASSERT_EQ(b.x, stage->groundGrid[groundIndex(n, strip - 9)].x);
                ASSERT_EQ(a.s, 0.0f);
                ASSERT_EQ(b.s, c.s1);
                ASSERT_EQ(a.t, static_cast<float>(n) * c.tScale);
                ASSERT_TRUE(a.colored && b.colored);
                ASSERT_EQ(b.color.g, stage->groundColors[groundIndex(n, strip - 9)].g);
            }
        }
        // One draw entry for the one placement in the window.
        EXPECT_EQ(stage->drawEntryCount, 1);
    }

    // The sky sends no GL calls, but its placement is still submitted.
    start(6);
    drawWithOnePlacement();
    EXPECT_TRUE(GroundGlRecorder::state().calls.empty());
    EXPECT_EQ(stage->drawEntryCount, 1);
}

}  // namespace
