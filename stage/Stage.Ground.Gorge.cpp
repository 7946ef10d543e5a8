// The gorge: the valley's floor at a fixed width between steep banks 1000 high, the same cross-section on every row;
// only the course path bends it. Shaded by the stage light; clouds only over the bank tops.

#include <cstdlib>

#include "stage/Stage.h"
#include "stage/TextureSets.h"

namespace stage {

namespace {

constexpr float kFloorStep = 500.0f;  // columns -1, 0, 1 lie 500 apart on the floor
constexpr float kBankTopX = 800.0f;
constexpr float kBankTopHeight = 1000.0f;
constexpr float kShelfStep = 2000.0f;
constexpr float kBankOuterS = 0.50390625f;
constexpr float kBankInnerS = 0.99609375f;

}  // namespace

// Two numbers a row, the bank tops' cloud bits. Only columns -2..2 are drawn, but the shading of the bank tops reads
// columns +-3: every column beyond the banks is made too, a level shelf at the bank tops' height, 2000 apart, with
// no number drawn. So the bank tops' shade never depends on what another stage left in the grid.
void Stage::makeGorgeColumn(int row, int c, int pathAt, bool update)
{
    const int i = groundIndex(row, c);
    cellFlags[i] = 0;
    if (c == -2 || c == 2)
        drawCellBit(row, c, pathCloud[pathAt], kCloudCellBit);
    if (c >= -1 && c <= 1) {
        const float x = static_cast<float>(c) * kFloorStep;
        setValleyFloorValue(row, c, x);
        setGroundVertex(row, c, x, 0.0f, pathAt);
    } else {
        const float out = kBankTopX + static_cast<float>(std::abs(c) - 2) * kShelfStep;
        setGroundVertex(row, c, c < 0 ? -out : out, kBankTopHeight, pathAt);
    }
    if (update)
        groundColors[i] = groundBaseColor;
}

void Stage::createGorgeRow()
{
    makeNextRow(&Stage::makeGorgeColumn, true);
}

void Stage::initGorgeScenery()
{
    makeShadedStartRows(&Stage::makeGorgeColumn);
}

void Stage::updateGorgeScenery()
{
    updateValleyGround(&Stage::createGorgeRow);
}

void Stage::drawGorgeScenery()
{
    bindGroundTexture(kStageGroundSlot);
    drawValleyFloors();
    const GroundStrip bank{kBankOuterS, kBankInnerS, 1.0f, 0.0f, true, false, 0.0f, false};
    drawGroundStrip(-2, -1, bank);
    drawGroundStrip(2, 1, bank);
    endGroundDraw();
    submitPlacements();
}

}  // namespace stage
