// The sky: no ground at all. A flat lattice of square cells places the clouds; the scenery objects float on their
// own.

#include "stage/Stage.h"

namespace stage {

// The set-up draws only the cloud bits (21 numbers a row), an update the object bits first (41 a row), so the first
// rows' clouds fall differently from the later ones'.
void Stage::makeSkyColumn(int row, int c, int pathAt, bool update)
{
    drawSquareCellFlags(row, c, pathAt, update);
    setGroundVertex(row, c, static_cast<float>(c) * kSquareCellSize, 0.0f, pathAt);
}

void Stage::createSkyRow()
{
    makeNextRow(&Stage::makeSkyColumn, false);
}

void Stage::initSkyScenery()
{
    makeStartRows(&Stage::makeSkyColumn);
}

void Stage::updateSkyScenery()
{
    updateSquareCellGround(&Stage::createSkyRow);
}

void Stage::drawSkyScenery()
{
    submitPlacements();
}

}  // namespace stage
