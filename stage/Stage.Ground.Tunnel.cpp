// The tunnel: a closed six-sided tube along the course (a floor, two lower walls, two upper walls and a roof) whose
// size follows the course's event state. It draws no numbers, sets no cell flags, so has no clouds, and is drawn in
// white.

#include <GL/gl.h>

#include <cmath>

#include "engine/ObjectDrawGl.h"
#include "stage/Stage.h"
#include "stage/TextureSets.h"

namespace stage {

namespace {

// The cross-section's corners on columns +-2 (floor edges), +-3 (knees) and +-4 (roof edges), in units of the width
// factor; the right side mirrors the left.
struct TunnelCorner {
    int column;
    float x;
    float y;
};
constexpr TunnelCorner kCorners[3] = {{2, 750.0f, 0.0f}, {3, 1000.0f, 250.0f}, {4, 500.0f, 1000.0f}};
constexpr float kRoofHeight = 1000.0f;
constexpr int kNarrowestEvent = 4;  // the factor is (event + 4) / 8: 0.5 at event 0, 1 at event 4
constexpr float kWidthPerEvent = 0.125f;
constexpr float kRepeatsPerRow = 6.0f;

// The floor plate takes slot 0, which the stages with clouds use for them; the roof and upper walls the tunnel's
// own slot; the lower walls the left quarter of the ground image.
constexpr int kFloorSlot = kStageCloudSlot;
constexpr int kRoofSlot = kStageTunnelSlot;
constexpr int kLowerWallSlot = kStageGroundSlot;
constexpr GLfloat kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

void Stage::makeTunnelRow(int row, int pathAt, int eventState)
{
    const float w = static_cast<float>(eventState + kNarrowestEvent) * kWidthPerEvent;
    groundColors[groundIndex(row, -kGroundReach)].r = w;
    clearGroundRowFlags(row);
    for (const TunnelCorner& corner : kCorners) {
        setGroundVertex(row, -corner.column, -corner.x * w, corner.y * w, pathAt);
        setGroundVertex(row, corner.column, corner.x * w, corner.y * w, pathAt);
    }
}

// A row made later takes the event in force when it is made.
void Stage::createTunnelRow()
{
    makeTunnelRow(newGroundRow(), newGroundRowPath(), event);
}

// Rows one by one, each with the event its own path point recorded.
void Stage::initTunnelScenery()
{
    for (int row = 0; row < kGroundRows; ++row)
        makeTunnelRow(row, row * kGroundRowSteps, pathEvent[row * kGroundRowSteps]);
}

void Stage::updateTunnelScenery()
{
    runCourseSteps(&Stage::createTunnelRow);
    rebuildValleyProfile(ValleyProfileKind::Flat);
    if (matrixToolMode == 1)
        fitMatrixToTunnel();
}

void Stage::fitMatrixToTunnel()
{
    const int m = matrixToolRow();
    if (m < 0)
        return;
    const auto roof = static_cast<std::int16_t>(std::trunc(kRoofHeight * betweenToolRows(&Stage::tunnelWidth)));
    for (int k = 0; k < kMatrixColumns; ++k) {
        if (hitMatrix.floor[m][k] < 0)
            hitMatrix.floor[m][k] = 0;
        if (hitMatrix.ceiling[m][k] > roof)
            hitMatrix.ceiling[m][k] = roof;
    }
}

// The image repeats six times along each row.
void Stage::drawTunnelScenery()
{
    engine::objectDrawGl().color4fv(kWhite);
    bindGroundTexture(kFloorSlot);
    drawGroundStrip(-2, 2, {1.0f, 0.0f, kRepeatsPerRow, 0.0f, false, false, 0.0f, false});
    switchGroundTexture(kRoofSlot);
    drawGroundStrip(-4, 4, {0.0f, 0.5f, kRepeatsPerRow, 0.0f, false, false, 0.0f, false});
    const GroundStrip upperWall{1.0f, 0.5f, kRepeatsPerRow, 0.0f, false, false, 0.0f, false};
    drawGroundStrip(-3, -4, upperWall);
    drawGroundStrip(3, 4, upperWall);
    switchGroundTexture(kLowerWallSlot);
    const GroundStrip lowerWall{0.25f, 0.0f, kRepeatsPerRow, 0.0f, false, false, 0.0f, false};
    drawGroundStrip(-2, -3, lowerWall);
    drawGroundStrip(2, 3, lowerWall);
    endGroundDraw();
    submitPlacements();
}

}  // namespace stage
