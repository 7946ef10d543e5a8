/*
 * Checks that the modelview changes made by Object::translate match what Object::translateCoord
 * computes on its own, for each placing type from kPlaceY to kPlaceYZX and for several angle sets.
 * The suite loads the generated trigonometry tables once, and throughModelView reads OpenGL's
 * current modelview to transform points with it. Two further tests pin down a quarter turn and
 * look-from placement with worked values.
 */
#include "engine/Object.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

#include "tests/engine/ObjectFixture.h"
#include "tests/support/GlTestContext.h"

namespace {

using engine::Vector3;

class PlacementAgainstGl : public testsupport::GlTest {
protected:
    // The tables are loaded once before the suite and reset after it, so later suites start
    // without them.
    static void SetUpTestSuite() { enginetest::loadGeneratedTables(); }
    static void TearDownTestSuite() { engine::Trigonom::tables().reset(); }

    static Vector3 throughModelView(const Vector3& v)
    {
        float m[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        // Applies the column-major modelview to v with w taken as 1; the projection plays no part.
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12], m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13],
                m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14]};
    }
};

TEST_F(PlacementAgainstGl, EveryPlacingTypeMatchesItsOpenGlCalls)
{
    const Vector3 points[] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0.3f, -2.0f, 1.7f}};
    // Taking 900 as a quarter turn, as the next test does, these include negatives and values
    // beyond a full turn such as 7200 and -3601, so wrapping is checked for every type.
    const int angles[][3] = {{350, 1230, -470}, {0, 900, 0}, {-1800, 45, 3599}, {7200, -3601, 1}};
    for (std::int32_t type = engine::kPlaceY; type <= engine::kPlaceYZX; ++type) {
        for (const auto& a : angles) {
            enginetest::OneTriangleScene scene;
            scene.place(type, {1, 2, 3}, a[0], a[1], a[2]);
            // Each case gets a fresh scene and an identity modelview, so only translate's own
            // effect is measured.
            glLoadIdentity();
            scene.object.translate();
            ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
            for (const Vector3& p : points) {
                const Vector3 gl = throughModelView(p);
                Vector3 ours = p;
                scene.object.translateCoord(ours);
                SCOPED_TRACE(testing::Message() << "type " << type << " angles " << a[0] << " " << a[1] << " "
                                                << a[2] << " point " << p.x << " " << p.y << " " << p.z);
                EXPECT_NEAR(ours.x, gl.x, 1e-4f);
                EXPECT_NEAR(ours.y, gl.y, 1e-4f);
                EXPECT_NEAR(ours.z, gl.z, 1e-4f);
            }
        }
    }
}

TEST_F(PlacementAgainstGl, TypeZeroQuarterTurnMapsForwardToTheSide)
{
    enginetest::OneTriangleScene scene;
    scene.place(engine::kPlaceY, {1, 2, 3}, 0, 900, 0);
    scene.object.translate();
    // Forward (0, 0, 1) turned a quarter about y becomes (1, 0, 0); adding the position (1, 2, 3)
    // gives (2, 2, 3). There is no glLoadIdentity here, so this holds only if the modelview starts
    // as identity.
    const Vector3 gl = throughModelView({0, 0, 1});
    EXPECT_NEAR(gl.x, 2.0f, 1e-6f);
    EXPECT_NEAR(gl.y, 2.0f, 1e-6f);
    EXPECT_NEAR(gl.z, 3.0f, 1e-6f);
}

TEST_F(PlacementAgainstGl, VectorPlacementLooksFromThePosition)
{
    enginetest::OneTriangleScene scene;
    scene.place(engine::kPlaceY, {4, 5, 6});
    engine::Object& o = scene.object;
    // Setting placingType, direction and up after place switches the object to placement by
    // vectors.
    o.placingType = engine::kPlaceVectors;
    o.direction = {0, 0, -3};
    o.up = {0, 1, 0};
    o.translate();
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const Vector3 eye = throughModelView(o.position);
    EXPECT_NEAR(eye.x, 0.0f, 1e-5f);
    EXPECT_NEAR(eye.y, 0.0f, 1e-5f);
    EXPECT_NEAR(eye.z, 0.0f, 1e-5f);
    // (4, 5, 0) is six units along direction from (4, 5, 6), so it lands at eye z -6, with the
    // view looking down -z.
    const Vector3 ahead = throughModelView({4, 5, 0});
    EXPECT_NEAR(ahead.z, -6.0f, 1e-5f);
}

}  // namespace
