// The sea: no ground rows. Every frame draws, around an anchor on the path near the camera's step, a coloured bowl, a
// textured sea plane 36000 units square at height 0 and, in its middle, a 1200-unit patch of moving waves, which
// becomes a flat square while the course runs fast or high. The stage has no cloud ring and sets no cell flags.

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>

#include "engine/ObjectDrawGl.h"
#include "engine/Trigonom.h"
#include "stage/Stage.h"
#include "stage/TextureSets.h"

namespace stage {

namespace {

constexpr GLfloat kSeaDeepColor[4] = {0.05f, 0.05f, 0.2f, 1.0f};
constexpr GLfloat kSeaMidColor[4] = {0.1f, 0.7f, 0.3f, 1.0f};
constexpr GLfloat kSeaCentreColor[4] = {0.7f, 0.9f, 0.8f, 1.0f};
constexpr GLfloat kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};

constexpr float kWaveAmplitude = 10.0f;
constexpr int kPhaseAngleStep = 40;    // tenths of a degree of the wave's cycle per phase
constexpr int kDampingAngleStep = 90;  // tenths of a degree per wave point out from the patch's middle
constexpr float kLatticePlaces[4] = {-300.0f, -10.0f, 10.0f, 300.0f};

constexpr int kAnchorSteps = 30;  // the anchor moves in jumps of 30 steps, one wave cell
constexpr float kCell = 60.0f;
constexpr float kPatchHalf = 600.0f;
constexpr float kSeaHalf = 18000.0f;
constexpr float kBowlDepth = -2000.0f;  // the bowl's flat bottom, whose rim rises to the sea's edge
constexpr float kBowlRimRadius = 9000.0f;
constexpr int kBowlSides = 8;
constexpr int kBowlSideAngle = 450;
constexpr int kQuarterTurn = 900;
// The waves show only below this speed and height; above them the patch is flat.
constexpr int kWaveStepsLimit = 10;
constexpr float kWaveHeightLimit = 60.0f;
constexpr std::int16_t kWaveCrest = 10;  // the matrix floor the waves reach

engine::Vector3 turned(engine::Vector3 v, int angle, const engine::Vector3& anchor)
{
    engine::rotateByAxis(v, engine::kAxisZX, angle);
    return {v.x + anchor.x, v.y, v.z + anchor.z};
}

// A direct read of the cosine table, any angle wrapped first.
float angleCos(int angle)
{
    return engine::tableCos(engine::wrapAngleIndex(angle));
}

void send(engine::ObjectDrawGl& gl, const engine::Vector2& st, const engine::Vector3& v)
{
    gl.texCoord2f(st.x, st.y);
    gl.vertex3fv(&v.x);
}

}  // namespace

// 441 numbers: one phase for each wave point, row by row.
void Stage::initWaveScenery()
{
    for (int i = 0; i < kWavePhases; ++i)
        seaWaves.waveHeights[i] = kWaveAmplitude * angleCos(kPhaseAngleStep * i);
    for (int r = 0; r < kWaveRows; ++r)
        for (int j = 0; j < kWaveColumns; ++j) {
            seaWaves.wavePhases[r][j] = randomTableNext(kWavePhases);
            const int m = std::max(std::abs(r - kWaveRows / 2), std::abs(j - kWaveColumns / 2));
            seaWaves.waveDamping[r][j] = angleCos(kDampingAngleStep * m);
        }
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            seaWaves.seaLattice[4 * i + j] = {kLatticePlaces[j], kLatticePlaces[i]};
}

// Every tick moves every phase on, also a tick that runs no course step.
void Stage::advanceWavePhases()
{
    for (auto& row : seaWaves.wavePhases)
        for (std::int32_t& phase : row)
            phase = (phase + 1) % kWavePhases;
}

void Stage::updateWaveScenery()
{
    runCourseSteps(nullptr);
    advanceWavePhases();
    rebuildValleyProfile(ValleyProfileKind::Flat);
    if (matrixToolMode == 1)
        liftMatrixFloors(kWaveCrest);
}

int Stage::seaAnchorStep() const
{
    return pathIndex(currentStep / kAnchorSteps * kAnchorSteps);
}

void Stage::drawWaveScenery()
{
    engine::ObjectDrawGl& gl = engine::objectDrawGl();
    const int s = seaAnchorStep();
    const engine::Vector3 anchor = path[s];
    const int yaw = static_cast<int>(pathYaw[s]);
    engine::Vector3 stepZ{0.0f, 0.0f, kCell};
    engine::Vector3 stepX{kCell, 0.0f, 0.0f};
    engine::rotateByAxis(stepZ, engine::kAxisZX, yaw);
    engine::rotateByAxis(stepX, engine::kAxisZX, yaw);
    engine::Vector3 outer[kBowlSides];
    engine::Vector3 inner[kBowlSides];
    for (int i = 0; i < kBowlSides; ++i) {
        outer[i] = turned({0.0f, 0.0f, -kSeaHalf}, i * kBowlSideAngle + yaw, anchor);
        inner[i] = turned({0.0f, kBowlDepth, -kBowlRimRadius}, i * kBowlSideAngle + yaw, anchor);
    }
    // The middle square's corners (q1), the sea's corners (q2) and the places where the square's sides meet the sea's
    // edges (q3, q4), each a quarter turn on from the one before.
    engine::Vector3 q1[4];
    engine::Vector3 q2[4];
    engine::Vector3 q3[4];
    engine::Vector3 q4[4];
    for (int q = 0; q < 4; ++q) {
        const int angle = yaw - q * kQuarterTurn;
        q1[q] = turned({-kPatchHalf, 0.0f, -kPatchHalf}, angle, anchor);
        q2[q] = turned({-kSeaHalf, 0.0f, -kSeaHalf}, angle, anchor);
        q3[q] = turned({-kPatchHalf, 0.0f, -kSeaHalf}, angle, anchor);
        q4[q] = turned({kPatchHalf, 0.0f, -kSeaHalf}, angle, anchor);
    }
    // Before the path ring first wraps the anchor is a multiple of 30 and the shift is 0; after it, the shift that
    // the wrapped step gives stays until the next wrap.
    const float shift = static_cast<float>(s % kAnchorSteps) / static_cast<float>(kAnchorSteps);
    engine::Vector2 t[kSeaLatticePoints];
    for (int n = 0; n < kSeaLatticePoints; ++n)
        t[n] = {seaWaves.seaLattice[n].x, seaWaves.seaLattice[n].y + shift};

    gl.begin(GL_TRIANGLE_FAN);
    gl.color4fv(kSeaCentreColor);
    const engine::Vector3 bottom{anchor.x, kBowlDepth, anchor.z};
    gl.vertex3fv(&bottom.x);
    gl.color4fv(kSeaMidColor);
    for (int i = 0; i <= kBowlSides; ++i)
        gl.vertex3fv(&inner[i % kBowlSides].x);
    gl.end();
    gl.begin(GL_TRIANGLE_STRIP);
    for (int i = 0; i <= kBowlSides; ++i) {
        gl.color4fv(kSeaMidColor);
        gl.vertex3fv(&inner[i % kBowlSides].x);
        gl.color4fv(kSeaDeepColor);
        gl.vertex3fv(&outer[i % kBowlSides].x);
    }
    gl.end();

    bindGroundTexture(kStageGroundSlot);
    gl.color4fv(kWhite);
    if (stepsThisTick < kWaveStepsLimit && coursePosition.y <= kWaveHeightLimit) {
        // The wave rows keep their world places while the anchor jumps: the ring base moves one row a jump, the row
        // leaving at the back comes in at the front, and the damping stays centred on the anchor.
        const int g = ((currentStep / kAnchorSteps) % kWaveRows + kWaveRows) % kWaveRows;
        for (int j = 0; j < kWaveColumns - 1; ++j) {
            engine::Vector3 v = turned({static_cast<float>(j - kWaveColumns / 2) * kCell, 0.0f, -kPatchHalf}, yaw, anchor);
            gl.begin(GL_TRIANGLE_STRIP);
            for (int n = 0; n < kWaveRows; ++n) {
                const int i = (g + n) % kWaveRows;
                const int e = n;  // (i - g) mod 21
                const float u = static_cast<float>(i < g ? i + kWaveRows : i);
                v.y = seaWaves.waveHeights[seaWaves.wavePhases[i][j]] * seaWaves.waveDamping[e][j];
                gl.texCoord2f(static_cast<float>(j), u);
                gl.vertex3fv(&v.x);
                v.x += stepX.x;
                v.z += stepX.z;
                v.y = seaWaves.waveHeights[seaWaves.wavePhases[i][j + 1]] * seaWaves.waveDamping[e][j + 1];
                gl.texCoord2f(static_cast<float>(j + 1), u);
                gl.vertex3fv(&v.x);
                v.x -= stepX.x;
                v.z -= stepX.z;
                v.x += stepZ.x;
                v.z += stepZ.z;
            }
            gl.end();
        }
    } else {
        gl.begin(GL_QUADS);
        send(gl, t[5], q1[0]);
        send(gl, t[6], q1[1]);
        send(gl, t[10], q1[2]);
        send(gl, t[9], q1[3]);
        gl.end();
    }

    // The sea around the middle square: a band on either side and a piece behind and ahead of it.
    gl.color4fv(kWhite);
    gl.begin(GL_QUAD_STRIP);
    send(gl, t[0], q2[0]);
    send(gl, t[1], q3[0]);
    send(gl, t[4], q4[3]);
    send(gl, t[5], q1[0]);
    send(gl, t[8], q3[3]);
    send(gl, t[9], q1[3]);
    send(gl, t[12], q2[3]);
    send(gl, t[13], q4[2]);
    gl.end();
    gl.begin(GL_QUADS);
    send(gl, t[2], q4[0]);
    send(gl, t[1], q3[0]);
    send(gl, t[5], q1[0]);
    send(gl, t[6], q1[1]);
    send(gl, t[9], q1[3]);
    send(gl, t[10], q1[2]);
    send(gl, t[14], q3[2]);
    send(gl, t[13], q4[2]);
    gl.end();
    gl.begin(GL_QUAD_STRIP);
    send(gl, t[3], q2[1]);
    send(gl, t[2], q4[0]);
    send(gl, t[7], q3[1]);
    send(gl, t[6], q1[1]);
    send(gl, t[11], q4[1]);
    send(gl, t[10], q1[2]);
    send(gl, t[15], q2[2]);
    send(gl, t[14], q3[2]);
    gl.end();
    endGroundDraw();
    submitPlacements();
}

}  // namespace stage
