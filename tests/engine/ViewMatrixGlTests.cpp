// The world's view computed without OpenGL against the look-at and translation it stands for, read back from a
// real context.

#include "engine/ViewMatrix.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include <gtest/gtest.h>

#include "tests/support/GlTestContext.h"

namespace {

using engine::Vector3;

class ViewMatrixAgainstGl : public testsupport::GlTest {};

TEST_F(ViewMatrixAgainstGl, TheViewIsTheLookAtFromTheEyesHeightThenTheEyesPlace)
{
    struct Pose {
        Vector3 eye;
        Vector3 direction;
        Vector3 up;
    };
    const Pose poses[] = {
        {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{12.5f, 80.0f, 20150.0f}, {0.3f, -0.2f, 1.0f}, {0, 1, 0}},
        {{-300.0f, 45.0f, 1234.0f}, {-0.9f, 0.1f, 0.4f}, {0.05f, 1.0f, 0.0f}},
        {{7.0f, -3.0f, 99999.0f}, {0.0f, -0.6f, -0.8f}, {0.0f, 0.8f, -0.6f}},
    };
    for (const Pose& p : poses) {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(0.0, p.eye.y, 0.0, p.direction.x, p.eye.y + p.direction.y, p.direction.z, p.up.x, p.up.y, p.up.z);
        glTranslatef(-p.eye.x, 0.0f, -p.eye.z);
        float gl[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, gl);
        const engine::ViewMatrix ours = engine::lookAlong(p.eye, p.direction, p.up);
        for (int i = 0; i < 16; ++i) {
            // Translations scale with the eye's distance from the origin.
            const float tolerance = i >= 12 ? 1e-6f * (1.0f + std::fabs(gl[i])) : 1e-6f;
            EXPECT_NEAR(ours.m[i], gl[i], tolerance) << "element " << i << " eye " << p.eye.x;
        }
    }
}

}  // namespace
