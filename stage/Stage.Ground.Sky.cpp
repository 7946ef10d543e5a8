// The sky: no ground at all. A flat lattice of square cells places the clouds; the scenery objects float on their
// own.

#include "stage/Stage.h"

namespace stage {

// The set-up draws only the cloud bits (21 numbers a row), an update the object bits first (41 a row), so the first
// rows' clouds fall differently from the later ones'.
void Stage::makeSkyColumn(int row, int c, int pathAt, bool update)
{
    const int i = groundIndex(row, c);
    cellFlags[i] = 0;
    if (update && c != 0) {
        const int draw = randomTableNext(100);
        if (draw < pathObject[pathAt])
            cellFlags[i] |= kObjectCellBit;
    }
    const int cloud = randomTableNext(100);
    if (cloud < pathCloud[pathAt])
        cellFlags[i] |= kCloudCellBit;
    setGroundVertex(row, c, static_cast<float>(c) * kSquareCellSize, 0.0f, pathAt);
}

void Stage::createSkyRow()
{
    const int row = newGroundRow();
    const int pathAt = newGroundRowPath();
    dropGroundRowClouds(row);
    for (int c = -kGroundReach; c <= kGroundReach; ++c)
        makeSkyColumn(row, c, pathAt, true);
    appendGroundRowClouds(row);
}

void Stage::initSkyScenery()
{
    for (int c = -kGroundReach; c <= kGroundReach; ++c)
        for (int row = 0; row < kGroundRows; ++row)
            makeSkyColumn(row, c, row * kGroundRowSteps, false);
}

void Stage::updateSkyScenery()
{
    runCourseSteps(&Stage::createSkyRow);
    rebuildValleyProfile(ValleyProfileKind::Copy);
    if (matrixToolMode == 1)
        raiseMatrixFloorsToGround();
}

void Stage::drawSkyScenery()
{
    submitPlacements();
}

}  // namespace stage
