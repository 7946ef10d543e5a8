// The highland: heights from a repeating 5 x 5 table on square cells of 2000 units, shaded by the stage light, the
// course line scaled by the height percentage and a runway under the path in scramble mode.

#include "stage/Stage.h"

namespace stage {

namespace {

constexpr float kRunwayBelowPath = 150.0f;
constexpr int kPattern = 5;

// By ring row mod 5 and (c + 10) mod 5. The ring has 21 rows, so row 20 and row 0 both take pattern row 0.
constexpr float kHighlandHeights[kPattern][kPattern] = {
    {0, 100, 200, 200, 100},
    {100, 500, 1000, 2000, 1000},
    {200, 1000, 2000, 3000, 1500},
    {200, 1500, 3000, 2000, 1000},
    {100, 1000, 2000, 1000, 500},
};

// The range of each cell's random rise: half its height, truncated (0 draws no number).
struct HighlandRanges {
    int range[kPattern][kPattern];
    constexpr HighlandRanges() : range{}
    {
        for (int i = 0; i < kPattern; ++i)
            for (int j = 0; j < kPattern; ++j)
                range[i][j] = static_cast<int>(kHighlandHeights[i][j] / 2.0f);
    }
};

constexpr HighlandRanges kHighlandRanges;

}  // namespace

void Stage::makeHighlandColumn(int row, int c, int pathAt, bool update)
{
    const int i = groundIndex(row, c);
    drawSquareCellFlags(row, c, pathAt, true);
    const int patternRow = row % kPattern;
    const int patternColumn = (c + kGroundReach) % kPattern;
    const int a = randomTableNext(kHighlandRanges.range[patternRow][patternColumn]);
    float y = static_cast<float>(a) + kHighlandHeights[patternRow][patternColumn];
    if (update && flyScramble == 1 && c == 0)
        y = path[pathAt].y - kRunwayBelowPath;
    setGroundVertex(row, c, static_cast<float>(c) * kSquareCellSize, y, pathAt);
    if (update)
        groundColors[i] = groundBaseColor;
    // The course line, the runway included, scales with the height percentage.
    if (c == 1) {
        const float f = static_cast<float>(pathHeight[pathAt]) / 100.0f;
        for (int side = -1; side <= 1; ++side)
            groundGrid[groundIndex(row, side)].y *= f;
    }
}

void Stage::createHighlandRow()
{
    makeNextRow(&Stage::makeHighlandColumn, true);
}

void Stage::initHighlandScenery()
{
    makeShadedStartRows(&Stage::makeHighlandColumn);
}

void Stage::updateHighlandScenery()
{
    updateSquareCellGround(&Stage::createHighlandRow);
}

// One texture repeat per cell.
void Stage::drawHighlandScenery()
{
    drawSquareCellGround({0.0f, 1.0f, 1.0f, 0.0f, true, false, 0.0f, false});
}

}  // namespace stage
