// The course overlay for building terrain matrices (drawn only with debugOverlay 1, which nothing sets): the valley
// profile as a white grid, and the matrix's floor and ceiling as bars across the course at the camera's step and ten
// steps ahead.

#include <GL/gl.h>

#include "engine/ObjectDrawGl.h"
#include "engine/PrimitiveBatch.h"
#include "stage/Stage.h"

namespace stage {

namespace {

using Batch = engine::PrimitiveBatch;

constexpr int kProfileRows = 21;
constexpr int kProfileColumns = 3;
constexpr int kOverlayCells = 20;        // lateral cells -20..20
constexpr int kOverlayRowsAhead[] = {0, 10};  // steps
constexpr float kBarEnd = 60.0f;         // the coloured ends of a bar
constexpr engine::Color kCeilingColor{1.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color kGapColor{1.0f, 1.0f, 1.0f, 0.5f};
constexpr engine::Color kFloorColor{1.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

void Stage::drawDebugOverlay()
{
    const engine::ObjectDrawGl& gl = engine::objectDrawGl();
    gl.disable(GL_DEPTH_TEST);
    Batch::color(&engine::kWhite.r);
    for (int j = 0; j < kProfileColumns; ++j) {
        Batch::begin(GL_LINE_STRIP);
        for (int m = 0; m < kProfileRows; ++m)
            Batch::vertex(&valleyProfile[m * kProfileColumns + j].x);
        Batch::end();
    }
    for (int m = 0; m < kProfileRows; ++m) {
        Batch::begin(GL_LINE_STRIP);
        for (int j = 0; j < kProfileColumns; ++j)
            Batch::vertex(&valleyProfile[m * kProfileColumns + j].x);
        Batch::end();
    }

    Batch::begin(GL_LINES);
    for (const int ahead : kOverlayRowsAhead) {
        const float z = 2.0f * static_cast<float>(currentStep + ahead);
        for (int c = -kOverlayCells; c <= kOverlayCells; ++c) {
            const float x = static_cast<float>(c) * kMatrixCellSize + kMatrixCellSize / 2.0f;
            const MatrixCell cell = StageHitCheckingMatrix::cellAt(x, z);
            const float ceiling = hitMatrix.ceilingAt(cell);
            const float floor = hitMatrix.floorAt(cell);
            const float heights[4] = {ceiling, ceiling - kBarEnd, floor + kBarEnd, floor};
            const engine::Color* colors[3] = {&kCeilingColor, &kGapColor, &kFloorColor};
            for (int k = 0; k < 3; ++k) {
                Batch::color(&colors[k]->r);
                const engine::Vector3 from = courseToWorld({x, heights[k], z});
                const engine::Vector3 to = courseToWorld({x, heights[k + 1], z});
                Batch::vertex(&from.x);
                Batch::vertex(&to.x);
            }
        }
    }
    Batch::end();
    gl.enable(GL_DEPTH_TEST);
}

}  // namespace stage
