// The chasm: level ground at height 0 cut along the course by a V-shaped chasm 15000 deep, whose width follows the
// course's event state (0 closes it). The ground is drawn only while the eye is above it; the walls are shaded by the
// stage light and fade to black at the bottom.

#include <GL/gl.h>

#include "engine/ObjectDrawGl.h"
#include "stage/Stage.h"
#include "stage/TextureSets.h"

namespace stage {

namespace {

constexpr float kChasmDepth = -15000.0f;
constexpr float kLevelStep = 2200.0f;  // the level columns beyond the edges
constexpr int kEdgeStep = 150;         // each event step widens either side by this, give or take 150
constexpr int kEdgeSpread = 300;
constexpr float kEdgeTextureSpan = 2000.0f;  // ground units a texture repeat spans at the edges
constexpr float kWallDepthRepeats = 7.5f;
constexpr float kRightWallShift = 0.5f;  // the right wall takes the other half of the cliff's repeat
constexpr GLfloat kBlack[4] = {0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

// 35 numbers a row, 37 while the chasm is open: object bits beyond columns +-2, cloud bits everywhere but on the
// edges, then the edges' places. The event is the course state: at the set-up, the one the first path left, for all
// 21 rows. An update colours each vertex with the base colour from column -10 on; the row's edges then replace red
// and green of column -10's colour.
void Stage::makeChasmColumn(int row, int c, int pathAt, bool update)
{
    const int i = groundIndex(row, c);
    cellFlags[i] = 0;
    if (c < -2 || c > 2)
        drawCellBit(row, c, pathObject[pathAt], kObjectCellBit);
    if (c != -1 && c != 1)
        drawCellBit(row, c, pathCloud[pathAt], kCloudCellBit);
    if (update)
        groundColors[i] = groundBaseColor;
    float x = 0.0f;
    float y = 0.0f;
    if (c == 0) {
        y = kChasmDepth;
    } else if (c == -1 || c == 1) {
        if (event > 0) {
            const int spread = randomTableNext(kEdgeSpread);
            x = static_cast<float>(c * (event * kEdgeStep + spread - kEdgeStep));
        }
        engine::Color& edges = groundColors[groundIndex(row, -kGroundReach)];
        (c < 0 ? edges.r : edges.g) = x;
    } else {
        x = static_cast<float>(c < 0 ? c + 1 : c - 1) * kLevelStep;
    }
    setGroundVertex(row, c, x, y, pathAt);
}

// Both walls by the same argument order: the left wall's normal points up and toward the chasm's middle, the right
// wall's down and away from it, so the right wall is lit as from the other side.
void Stage::shadeChasmWalls(int row)
{
    const engine::Vector3& bottom = groundGrid[groundIndex(row, 0)];
    for (const int w : {-1, 1}) {
        const engine::Vector3& edge = groundGrid[groundIndex(row, w)];
        const engine::Vector3& nextEdge = groundGrid[groundIndex((row + 1) % kGroundRows, w)];
        groundColors[groundIndex(row, w)] = lightShade(engine::planeNormal(bottom, edge, nextEdge));
    }
}

void Stage::createChasmRow()
{
    const int row = newGroundRow();
    const int pathAt = newGroundRowPath();
    dropGroundRowClouds(row);
    for (int c = -kGroundReach; c <= kGroundReach; ++c)
        makeChasmColumn(row, c, pathAt, true);
    shadeChasmWalls((row + kGroundRows - 1) % kGroundRows);
    appendGroundRowClouds(row);
}

// The newest row's walls need the row after it; until that exists they take the base colour, as an update's new row
// does, rather than whatever the grid's colours held before.
void Stage::initChasmScenery()
{
    setGroundBaseColor();
    makeStartRows(&Stage::makeChasmColumn);
    for (int row = 0; row < kGroundRows - 1; ++row)
        shadeChasmWalls(row);
    groundColors[groundIndex(kGroundRows - 1, -1)] = groundBaseColor;
    groundColors[groundIndex(kGroundRows - 1, 1)] = groundBaseColor;
}

void Stage::updateChasmScenery()
{
    runCourseSteps(&Stage::createChasmRow);
    rebuildValleyProfile(ValleyProfileKind::Flat);
    if (matrixToolMode == 1)
        raiseMatrixFloorsBesideChasm();
}

// The ground beside the chasm is level at 0; between the edges the matrix keeps its open floor.
void Stage::raiseMatrixFloorsBesideChasm()
{
    const int m = matrixToolRow();
    if (m < 0)
        return;
    const float left = betweenToolRows(&Stage::chasmLeftEdge);
    const float right = betweenToolRows(&Stage::chasmRightEdge);
    for (int k = 0; k < kMatrixColumns; ++k) {
        const float x = static_cast<float>(kMatrixToolFirstCell + k) * kMatrixCellSize + kMatrixCellSize / 2.0f;
        std::int16_t& floor = hitMatrix.floor[m][k];
        if ((x < left || x > right) && floor < 0)
            floor = 0;
    }
}

// Each side of the ground is one strip from its outer column straight to the edge, in the base colour; the level
// columns between are not sent. The walls run the cliff image once along each row and 7.5 times down to the bottom.
void Stage::drawChasmScenery()
{
    engine::ObjectDrawGl& gl = engine::objectDrawGl();
    const int oldest = oldestGroundRow();
    bindGroundTexture(kStageGroundSlot);
    if (eye.y > 0.0f) {
        for (const int side : {-1, 1}) {
            gl.color4fv(&groundBaseColor.r);
            gl.begin(GL_TRIANGLE_STRIP);
            for (int n = 0; n < kGroundRows; ++n) {
                const int row = (oldest + n) % kGroundRows;
                const float k = static_cast<float>(oldest + n);
                const float edge = side < 0 ? chasmLeftEdge(row) : chasmRightEdge(row);
                gl.texCoord2f(static_cast<float>(side * kGroundReach), k);
                gl.vertex3fv(&groundGrid[groundIndex(row, side * kGroundReach)].x);
                gl.texCoord2f(edge / kEdgeTextureSpan, k);
                gl.vertex3fv(&groundGrid[groundIndex(row, side)].x);
            }
            gl.end();
        }
    }
    switchGroundTexture(kStageBandSlot);
    for (const int w : {-1, 1}) {
        const float shift = w < 0 ? 0.0f : kRightWallShift;
        gl.begin(GL_TRIANGLE_STRIP);
        for (int n = 0; n < kGroundRows; ++n) {
            const int row = (oldest + n) % kGroundRows;
            const float s = static_cast<float>(oldest + n) + shift;
            gl.color4fv(&groundColors[groundIndex(row, w)].r);
            gl.texCoord2f(s, 0.0f);
            gl.vertex3fv(&groundGrid[groundIndex(row, w)].x);
            gl.color4fv(kBlack);
            gl.texCoord2f(s, kWallDepthRepeats);
            gl.vertex3fv(&groundGrid[groundIndex(row, 0)].x);
        }
        gl.end();
    }
    endGroundDraw();
    submitPlacements();
}

}  // namespace stage
