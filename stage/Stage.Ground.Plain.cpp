// The plain: low random heights on square cells of 2000 units, coloured by height, the course line flattened by the
// height percentage and a runway under the path in scramble mode.

#include "stage/Stage.h"

namespace stage {

namespace {

constexpr float kRunwayBelowPath = 50.0f;

// Brighter with height: 0.75 of the light at height 0. Above height 100 the factor passes 1, which the colour keeps
// and OpenGL clamps; the alpha is always 1.
engine::Color plainColor(const engine::Color& light, float y)
{
    const float k = y / 200.0f * 0.5f + 0.75f;
    return {light.r * k, light.g * k, light.b * k, 1.0f};
}

}  // namespace

void Stage::makePlainColumn(int row, int c, int pathAt, bool update)
{
    const int i = groundIndex(row, c);
    drawSquareCellFlags(row, c, pathAt, true);
    const float h = static_cast<float>(pathHeight[pathAt]) * 200.0f / 100.0f;
    const int a = randomTableNext(static_cast<int>(h));
    float y = static_cast<float>(a) - h * 0.5f;
    if (update && flyScramble == 1 && c == 0)
        y = path[pathAt].y - kRunwayBelowPath;
    setGroundVertex(row, c, static_cast<float>(c) * kSquareCellSize, y, pathAt);
    // An update colours a vertex as it is made, so columns -1 and +1 keep the colour of their height before the
    // course line is flattened.
    if (update)
        groundColors[i] = plainColor(light.color, y);
    if (c == 1) {
        const float y0 = groundGrid[groundIndex(row, 0)].y;
        const float f = static_cast<float>(pathHeight[pathAt]) / 100.0f;
        for (const int side : {-1, 1}) {
            float& ySide = groundGrid[groundIndex(row, side)].y;
            ySide = y0 + (ySide - y0) * f;
        }
    }
}

void Stage::createPlainRow()
{
    makeNextRow(&Stage::makePlainColumn, false);
}

void Stage::initPlainScenery()
{
    makeStartRows(&Stage::makePlainColumn);
    for (int row = 0; row < kGroundRows; ++row)
        for (int c = -kGroundReach; c <= kGroundReach; ++c)
            groundColors[groundIndex(row, c)] = plainColor(light.color, groundGrid[groundIndex(row, c)].y);
}

void Stage::updatePlainScenery()
{
    updateSquareCellGround(&Stage::createPlainRow);
}

// The texture repeats twice across and twice along each cell.
void Stage::drawPlainScenery()
{
    drawSquareCellGround({0.0f, 2.0f, 2.0f, 0.0f, true, false, 0.0f, false});
}

}  // namespace stage
