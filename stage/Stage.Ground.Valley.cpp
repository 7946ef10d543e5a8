// The valley: a level floor on the course line between banks, hills stepping outward to either side, and a strip
// that flows under the floor. Every row draws its floor widths, bank places and hill heights from the scenery's
// numbers; the ground is shaded by the stage light. The floor's texture place and its two strips serve the gorge too.

#include <cmath>

#include "stage/Stage.h"
#include "stage/TextureSets.h"

namespace stage {

namespace {

constexpr float kBankHeight = 600.0f;
constexpr float kFlowDepth = -50.0f;  // the flowing strip lies under the floor, seen through its river band
constexpr int kFlowPeriod = 100;      // frames for the flowing strip's texture to move one repeat
// Texture places across: the floor takes the left half of the ground image, the banks its right half, the hills
// the left half of the band image.
constexpr float kFlowS0 = 0.45390624f;
constexpr float kFloorCentreS = 0.49609375f;
constexpr float kBankOuterS = 0.50390625f;
constexpr float kBankMiddleS = 0.75f;
constexpr float kBankInnerS = 0.99609375f;
constexpr float kHillOuterS = 0.00390625f;
constexpr float kHillInnerS = 0.49609375f;

}  // namespace

// 0.5 on the course line, falling to 0 a thousand units out: the floor edge's place across the floor's half of the
// image. The floor's x is its local lateral place, before the row is turned.
void Stage::setValleyFloorValue(int row, int c, float x)
{
    cellValues[groundIndex(row, c)] = 0.5f - std::fabs(x) / 1000.0f;
}

// 53 numbers a row: one for each column of the floor and the banks, three for each hill column (the cloud bit, then
// its height, then its place). Column 0 draws its number too, though it always lies on the course line.
void Stage::makeValleyColumn(int row, int c, int pathAt, bool update)
{
    const int i = groundIndex(row, c);
    cellFlags[i] = 0;
    if (c < -2 || c > 2)
        drawCellBit(row, c, pathCloud[pathAt], kCloudCellBit);
    float x = 0.0f;
    float y = 0.0f;
    if (c >= -1 && c <= 1) {
        const int a = randomTableNext(200);
        x = static_cast<float>((500 - a) * c);
        setValleyFloorValue(row, c, x);
    } else if (c == -2 || c == 2) {
        const int a = randomTableNext(400);
        x = static_cast<float>(c < 0 ? -(a + 600) : a + 600);
        y = kBankHeight;
    } else {
        const int a = randomTableNext(400);
        const int b = randomTableNext(500);
        x = static_cast<float>(c < 0 ? (c + 3) * 1500 - 800 - b : (c - 3) * 1500 + 800 + b);
        y = static_cast<float>(a + 1000);
    }
    setGroundVertex(row, c, x, y, pathAt);
    if (update)
        groundColors[i] = groundBaseColor;
}

void Stage::createValleyRow()
{
    makeNextRow(&Stage::makeValleyColumn, true);
}

void Stage::initValleyScenery()
{
    makeShadedStartRows(&Stage::makeValleyColumn);
}

// The valley's and the gorge's update: the steps, the flat profile, and the tool's hook, which puts every floor of the
// row at 0 at least (the floor is level at 0 and the ships never reach the banks).
void Stage::updateValleyGround(GroundRowMaker createRow)
{
    runCourseSteps(createRow);
    rebuildValleyProfile(ValleyProfileKind::Flat);
    if (matrixToolMode == 1)
        liftMatrixFloors(0);
}

void Stage::updateValleyScenery()
{
    updateValleyGround(&Stage::createValleyRow);
}

// The two halves of the floor, each from its edge to the course line; their rows alternate t by one, a whole repeat.
void Stage::drawValleyFloors()
{
    drawGroundStrip(-1, 0, {0.0f, kFloorCentreS, 2.0f, 0.0f, true, false, 0.0f, true});
    drawGroundStrip(1, 0, {0.0f, kFloorCentreS, 2.0f, 1.0f, true, false, 0.0f, true});
}

void Stage::drawValleyScenery()
{
    bindGroundTexture(kStageGroundSlot);
    const float flow = static_cast<float>(frameCounter % kFlowPeriod) / static_cast<float>(kFlowPeriod);
    drawGroundStrip(-1, 1, {kFlowS0, kFloorCentreS, 1.0f, flow, true, true, kFlowDepth, false});
    drawValleyFloors();
    const GroundStrip outerBank{kBankOuterS, kBankMiddleS, 1.0f, 0.0f, true, false, 0.0f, false};
    const GroundStrip innerBank{kBankMiddleS, kBankInnerS, 1.0f, 0.0f, true, false, 0.0f, false};
    drawGroundStrip(-3, -2, outerBank);
    drawGroundStrip(-2, -1, innerBank);
    drawGroundStrip(3, 2, outerBank);
    drawGroundStrip(2, 1, innerBank);

    switchGroundTexture(kStageBandSlot);
    const GroundStrip hill{kHillOuterS, kHillInnerS, 1.0f, 0.0f, true, false, 0.0f, false};
    for (int c = -kGroundReach; c < -3; ++c)
        drawGroundStrip(c, c + 1, hill);
    for (int c = 3; c < kGroundReach; ++c)
        drawGroundStrip(c, c + 1, hill);
    endGroundDraw();
    submitPlacements();
}

}  // namespace stage
