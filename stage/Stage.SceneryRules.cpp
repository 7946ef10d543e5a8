// What the scenery grounds share: their own random sequence, the ring of ground rows, the cloud ring, shading by
// the stage light, the ground strips, the scenery objects, the valley profile and the matrix tool's hook.

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/ObjectDrawGl.h"
#include "engine/Trigonom.h"
#include "stage/Stage.h"
#include "stage/TextureSets.h"

namespace stage {

namespace {

// The order in which planeNormal takes a vertex's four faces: forward-west, east-forward, back-east, west-back.
engine::Vector3 summedFaceNormals(const engine::Vector3& centre, const engine::Vector3& west,
                                  const engine::Vector3& east, const engine::Vector3& forward,
                                  const engine::Vector3& back)
{
    const engine::Vector3 a = engine::planeNormal(forward, centre, west);
    const engine::Vector3 b = engine::planeNormal(east, centre, forward);
    const engine::Vector3 c = engine::planeNormal(back, centre, east);
    const engine::Vector3 d = engine::planeNormal(west, centre, back);
    return {a.x + b.x + c.x + d.x, a.y + b.y + c.y + d.y, a.z + b.z + c.z + d.z};
}

engine::Color scaledLight(const engine::Color& light, float k)
{
    return {light.r * k, light.g * k, light.b * k, light.a};
}

constexpr float kMatrixToolCellSize = 20.0f;
constexpr int kMatrixToolAhead = 10;  // course z beyond the camera's step where the hook samples the ground
constexpr float kMatrixHeightLimit = 20000.0f;

}  // namespace

int Stage::randomTableNext(int n)
{
    if (n <= 0)
        return 0;
    const std::uint32_t entry = engine::randomTableEntry(static_cast<std::uint32_t>(sceneryRandomCounter));
    // Counted unsigned: only the low bits choose the entry, and a long run must not overflow.
    sceneryRandomCounter = static_cast<std::int32_t>(static_cast<std::uint32_t>(sceneryRandomCounter) + 1u);
    return static_cast<int>(entry % static_cast<std::uint32_t>(n));
}

// The oldest row holds a step 10000 to 10999 behind the camera's.
int Stage::oldestGroundRow() const
{
    const int r = (currentStep / kGroundRowSteps - kGroundReach) % kGroundRows;
    return r < 0 ? r + kGroundRows : r;
}

void Stage::setGroundVertex(int row, int c, float x, float y, int pathAt)
{
    engine::Vector3 local{x, y, 0.0f};
    engine::rotateByAxis(local, engine::kAxisZX, static_cast<int>(pathYaw[pathAt]));
    groundGrid[groundIndex(row, c)] = {path[pathAt].x + local.x, local.y, path[pathAt].z + local.z};
}

// All 21 flags of a row, also where a ground makes fewer columns: a stale cloud bit would come back into the ring
// every time the row is made again.
void Stage::clearGroundRowFlags(int row)
{
    for (int c = -kGroundReach; c <= kGroundReach; ++c)
        cellFlags[groundIndex(row, c)] = 0;
}

void Stage::dropGroundRowClouds(int row)
{
    for (int c = -kGroundReach; c <= kGroundReach; ++c) {
        if ((cellFlags[groundIndex(row, c)] & kCloudCellBit) == 0 || cloudCount <= 0)
            continue;
        cloudStart = (cloudStart + 1) % kCloudCount;
        --cloudCount;
    }
}

void Stage::appendGroundRowClouds(int row)
{
    for (int c = -kGroundReach; c <= kGroundReach; ++c) {
        const int i = groundIndex(row, c);
        if ((cellFlags[i] & kCloudCellBit) == 0 || cloudCount >= kCloudCount)
            continue;
        engine::Sprite& cloud = clouds[(cloudStart + cloudCount) % kCloudCount];
        cloud.position.x = groundGrid[i].x;
        cloud.position.z = groundGrid[i].z;
        ++cloudCount;
    }
}

// A level surface's shade: the light's direction is used as stored, not normalised.
void Stage::setGroundBaseColor()
{
    groundBaseColor = scaledLight(light.color, (1.0f - light.direction.y) / 2.0f);
}

// The ground is lit with 1 - n.d where objects take 1 + n.l: a light pointing down lights the ground from above.
engine::Color Stage::groundShade(int row, int c) const
{
    const engine::Vector3& centre = groundGrid[groundIndex(row, c)];
    engine::Vector3 n = summedFaceNormals(centre, groundGrid[groundIndex(row, c - 1)],
                                          groundGrid[groundIndex(row, c + 1)],
                                          groundGrid[groundIndex((row + 1) % kGroundRows, c)],
                                          groundGrid[groundIndex((row + kGroundRows - 1) % kGroundRows, c)]);
    n = {n.x * 0.25f, n.y * 0.25f, n.z * 0.25f};
    engine::normalize3D(n);
    return lightShade(n);
}

engine::Color Stage::lightShade(const engine::Vector3& n) const
{
    const engine::Vector3& d = light.direction;
    return scaledLight(light.color, (1.0f - (n.x * d.x + n.y * d.y + n.z * d.z)) / 2.0f);
}

// Row 0 takes row 20 as the row behind it, 20000 steps away; it lies far behind the camera.
void Stage::shadeGroundAtStart()
{
    for (int row = 0; row < kGroundRows; ++row) {
        groundColors[groundIndex(row, -kGroundReach)] = groundBaseColor;
        groundColors[groundIndex(row, kGroundReach)] = groundBaseColor;
    }
    for (int c = 1 - kGroundReach; c < kGroundReach; ++c) {
        groundColors[groundIndex(0, c)] = groundBaseColor;
        for (int row = 0; row < kGroundRows - 1; ++row)
            groundColors[groundIndex(row, c)] = groundShade(row, c);
        groundColors[groundIndex(kGroundRows - 1, c)] = groundBaseColor;
    }
}

void Stage::reshadeGroundRow(int row)
{
    groundColors[groundIndex(row, -kGroundReach)] = groundBaseColor;
    for (int c = 1 - kGroundReach; c < kGroundReach; ++c)
        groundColors[groundIndex(row, c)] = groundShade(row, c);
    groundColors[groundIndex(row, kGroundReach)] = groundBaseColor;
}

void Stage::bindGroundTexture(int slot)
{
    engine::ObjectDrawGl& gl = engine::objectDrawGl();
    gl.enable(GL_TEXTURE_2D);
    gl.bindTexture(GL_TEXTURE_2D, static_cast<GLuint>(textures[slot].glName));
}

void Stage::switchGroundTexture(int slot)
{
    engine::objectDrawGl().bindTexture(GL_TEXTURE_2D, static_cast<GLuint>(textures[slot].glName));
}

// One strip over two columns, every row from the oldest to the newest. The ring position k (b..b + 20) keeps a row's
// texture place while the ring turns: it moves by 21, whole repeats of the texture.
void Stage::drawGroundStrip(int firstColumn, int secondColumn, const GroundStrip& strip)
{
    engine::ObjectDrawGl& gl = engine::objectDrawGl();
    const int oldest = oldestGroundRow();
    gl.begin(GL_TRIANGLE_STRIP);
    for (int n = 0; n < kGroundRows; ++n) {
        const int row = (oldest + n) % kGroundRows;
        const float t = static_cast<float>(oldest + n) * strip.tScale + strip.tOffset;
        const int columns[2] = {firstColumn, secondColumn};
        const float s[2] = {strip.s0, strip.s1};
        for (int k = 0; k < 2; ++k) {
            const int i = groundIndex(row, columns[k]);
            gl.texCoord2f(k == 0 && strip.firstFromCellValue ? cellValues[i] : s[k], t);
            if (strip.colored)
                gl.color4fv(&groundColors[i].r);
            if (strip.lowered) {
                const engine::Vector3 v{groundGrid[i].x, strip.height, groundGrid[i].z};
                gl.vertex3fv(&v.x);
            } else {
                gl.vertex3fv(&groundGrid[i].x);
            }
        }
    }
    gl.end();
}

void Stage::endGroundDraw()
{
    engine::objectDrawGl().disable(GL_TEXTURE_2D);
}

void Stage::makeStartRows(GroundColumnMaker makeColumn)
{
    for (int c = -kGroundReach; c <= kGroundReach; ++c)
        for (int row = 0; row < kGroundRows; ++row)
            (this->*makeColumn)(row, c, row * kGroundRowSteps, false);
}

void Stage::makeShadedStartRows(GroundColumnMaker makeColumn)
{
    setGroundBaseColor();
    makeStartRows(makeColumn);
    shadeGroundAtStart();
}

void Stage::makeNextRow(GroundColumnMaker makeColumn, bool shaded)
{
    const int row = newGroundRow();
    const int pathAt = newGroundRowPath();
    dropGroundRowClouds(row);
    for (int c = -kGroundReach; c <= kGroundReach; ++c)
        (this->*makeColumn)(row, c, pathAt, true);
    if (shaded)
        reshadeGroundRow((row + kGroundRows - 1) % kGroundRows);
    appendGroundRowClouds(row);
}

void Stage::drawCellBit(int row, int c, int percent, std::int32_t bit)
{
    const int drawn = randomTableNext(100);
    if (drawn < percent)
        cellFlags[groundIndex(row, c)] |= bit;
}

void Stage::drawSquareCellFlags(int row, int c, int pathAt, bool withObject)
{
    cellFlags[groundIndex(row, c)] = 0;
    if (withObject && c != 0)
        drawCellBit(row, c, pathObject[pathAt], kObjectCellBit);
    drawCellBit(row, c, pathCloud[pathAt], kCloudCellBit);
}

void Stage::updateSquareCellGround(GroundRowMaker createRow)
{
    runCourseSteps(createRow);
    rebuildValleyProfile(ValleyProfileKind::Copy);
    if (matrixToolMode == 1)
        raiseMatrixFloorsToGround();
}

void Stage::drawSquareCellGround(const GroundStrip& strip)
{
    bindGroundTexture(kStageGroundSlot);
    for (int c = -kGroundReach; c < kGroundReach; ++c)
        drawGroundStrip(c, c + 1, strip);
    endGroundDraw();
    submitPlacements();
}

void Stage::submitPlacements()
{
    const int last = std::min(placementLast, std::min(placementCount, kPlacementCapacity));
    for (int i = std::max(placementFirst, 0); i < last; ++i) {
        if (drawEntryCount >= kRenderListCapacity)
            return;
        const SceneryPlacement& p = placements[i];
        // The loader refuses such placements; one set up some other way draws nothing rather than a wild object.
        if (p.objectIndex < 0 || p.objectIndex >= engine::kShapeCount)
            continue;
        ObjectDrawEntry& entry = drawEntries[drawEntryCount++];
        entry.object = &objects[p.objectIndex];
        entry.colorMode = 0;
        entry.alpha = 1.0f;
        entry.scaled = 0;
        entry.placingType = 0;
        entry.position = p.position;
        entry.angles[1] = p.yaw;
    }
}

// Rebuilt after every update, also when no step ran, from the rows in ring order.
void Stage::rebuildValleyProfile(ValleyProfileKind kind)
{
    const int oldest = oldestGroundRow();
    for (int row = 0; row < kGroundRows; ++row) {
        const int m = (row - oldest + kGroundRows) % kGroundRows;
        for (int j = 0; j < 3; ++j) {
            engine::Vector3& point = valleyProfile[m * 3 + j];
            if (kind == ValleyProfileKind::Copy) {
                point = groundGrid[groundIndex(row, j - 1)];
                continue;
            }
            // The yaw of ring index row x 1000, whatever step it holds now.
            engine::Vector3 v{static_cast<float>(j - 1) * kSquareCellSize, 0.0f, 0.0f};
            engine::rotateByAxis(v, engine::kAxisZX, static_cast<int>(pathYaw[row * kGroundRowSteps]));
            const engine::Vector3& centre = groundGrid[groundIndex(row, 0)];
            point = {v.x + centre.x, 0.0f, v.z + centre.z};
        }
    }
}

// The matrix has 10000 rows: a step whose row lies beyond them leaves the matrix alone.
int Stage::matrixToolRow() const
{
    const std::int64_t m = 2LL * currentStep / static_cast<std::int64_t>(kMatrixCellSize);
    return m >= 0 && m < kMatrixRows ? static_cast<int>(m) : -1;
}

void Stage::raiseMatrixFloorsToGround()
{
    const int m = matrixToolRow();
    if (m < 0)
        return;
    const float z = static_cast<float>(2LL * currentStep + kMatrixToolAhead);
    for (int k = kMatrixToolFirstCell; k < kMatrixToolFirstCell + kMatrixColumns; ++k) {
        const float x = static_cast<float>(k) * kMatrixToolCellSize + kMatrixToolCellSize / 2.0f;
        const float h = valleyHeightAt({x, coursePosition.y, z});
        if (std::isnan(h))
            continue;
        const auto ground = static_cast<std::int16_t>(std::trunc(std::clamp(h, -kMatrixHeightLimit, kMatrixHeightLimit)));
        std::int16_t& floor = hitMatrix.floor[m][k - kMatrixToolFirstCell];
        if (floor < ground)
            floor = ground;
    }
}

float Stage::betweenToolRows(float (Stage::*rowValue)(int row) const) const
{
    const int here = (oldestGroundRow() + kGroundReach) % kGroundRows;
    const int next = (here + 1) % kGroundRows;
    const float f = static_cast<float>(currentStep % kGroundRowSteps) / static_cast<float>(kGroundRowSteps);
    const float a = (this->*rowValue)(here);
    return a + ((this->*rowValue)(next) - a) * f;
}

void Stage::liftMatrixFloors(std::int16_t floor)
{
    const int m = matrixToolRow();
    if (m < 0)
        return;
    for (std::int16_t& cell : hitMatrix.floor[m]) {
        if (cell < 0)
            cell = floor;
    }
}

}  // namespace stage
