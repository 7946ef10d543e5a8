// The records of the actors and shots painted on the headless context, one look family a test: the parts in their
// colour modes and fades, the shadows on the ground, the shot models at their size, the billboards and the ribbon.
// Every vertex sent is a number.

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/actors/ActorWorld.h"
#include "tests/actors/RecordPainter.h"
#include "tests/support/GlTestContext.h"

namespace {

using actortest::ActorWorld;

constexpr int kWidth = 512;
constexpr int kHeight = 384;
constexpr int kJet = 20;
constexpr int kTank = 21;
const engine::Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
const engine::Color kWhiteClear{1.0f, 1.0f, 1.0f, 1.0f};

struct Pixel {
    int r, g, b;
};

class DrawingOnScreen : public ActorWorld {
protected:
    void SetUp() override
    {
        if (!testsupport::GlTestContext::makeCurrent(kWidth, kHeight))
            GTEST_SKIP() << "no headless OpenGL context: " << testsupport::GlTestContext::failure();
        ActorWorld::SetUp();
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(45.0, static_cast<double>(kWidth) / kHeight, 1.0, 4000.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        while (glGetError() != GL_NO_ERROR) {
        }
        defineStill(1, 50);
        defineType(kJet, 1, 10.0f, 400);
        defineType(kTank, 3, 10.0f, 400);
    }

    // From the course origin along the course, or from 300 above the point (0, 0, 100) looking down.
    static void lookAlong() { gluLookAt(0.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 1.0, 0.0); }
    static void lookDown() { gluLookAt(0.0, 300.0, 100.0, 0.0, 0.0, 100.0, 0.0, 0.0, 1.0); }

    // The pixel under a world point, through the current matrices.
    static Pixel pixelAt(const engine::Vector3& p)
    {
        GLdouble model[16];
        GLdouble projection[16];
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        GLdouble x = 0.0;
        GLdouble y = 0.0;
        GLdouble z = 0.0;
        gluProject(p.x, p.y, p.z, model, projection, viewport, &x, &y, &z);
        GLubyte rgba[4];
        glReadPixels(static_cast<GLint>(x), static_cast<GLint>(y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }

    static void expectPixel(const Pixel& p, float r, float g, float b, const char* what)
    {
        EXPECT_NEAR(p.r, r * 255.0f, 3.0f) << what;
        EXPECT_NEAR(p.g, g * 255.0f, 3.0f) << what;
        EXPECT_NEAR(p.b, b * 255.0f, 3.0f) << what;
    }

    actors::Actor& actorAt(int type, const engine::Vector3& world, int age)
    {
        actors::Actor& a = stage->actors[spawn(type, 1, world)];
        a.age = age;
        a.worldPosition = world;
        a.position = world;
        for (int p = 0; p < actors::kPartCount; ++p)
            a.partBase[p] = {0.0f, 0.0f, -1000.0f};
        a.partBase[0] = world;
        return a;
    }

    // A shot showing its tick i at `at`, its trail behind the camera.
    actors::Shot& shotAt(int k, int type, int i, const engine::Vector3& at)
    {
        actors::Shot& s = putShot(k, type, i + 1, 40, at);
        for (engine::Vector3& point : s.trail)
            point = {0.0f, 0.0f, -1000.0f};
        return s;
    }

    void submit()
    {
        stage->clearRenderLists();
        stage->drawActors();
        stage->drawShots();
    }

    void expectCleanPaint(const actortest::RecordPainter& painter) const
    {
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_EQ(painter.notNumbers(), 0);
    }
};

TEST_F(DrawingOnScreen, PartsShowShadedRedWhenHitAndFadingIn)
{
    actorAt(kJet, {-40.0f, 0.0f, 200.0f}, 40);
    actorAt(kJet, {0.0f, 0.0f, 200.0f}, 40).partDamage[0] = 0;
    actorAt(kTank, {40.0f, 0.0f, 200.0f}, 15);
    submit();
    ASSERT_EQ(stage->drawEntryCount, 5);
    actortest::RecordPainter painter(*stage, {});
    lookAlong();
    painter.paint(kBlack);
    expectCleanPaint(painter);
    expectPixel(pixelAt({-40.0f, 0.0f, 200.0f}), 0.5f, 0.5f, 0.5f, "shaded");
    expectPixel(pixelAt({0.0f, 0.0f, 200.0f}), 1.0f, 0.5f, 0.5f, "red");
    expectPixel(pixelAt({40.0f, 0.0f, 200.0f}), 0.25f, 0.25f, 0.25f, "half faded in");
    expectPixel(pixelAt({20.0f, 0.0f, 200.0f}), 0.0f, 0.0f, 0.0f, "between");
}

TEST_F(DrawingOnScreen, ShadowsLieOnTheGroundUnderTheirActors)
{
    for (const int type : {kJet, kTank}) {
        actors::ActorType& t = stage->actorTypes[type];
        t.shadowRect[0] = -15.0f;
        t.shadowRect[1] = -10.0f;
        t.shadowRect[2] = 15.0f;
        t.shadowRect[3] = 10.0f;
        t.shadowUV[2] = 1.0f;
        t.shadowUV[3] = 1.0f;
    }
    // The models stand far behind; the shadows follow the course points.
    actors::Actor& turned = actorAt(kJet, {0.0f, 50.0f, 100.0f}, 20);
    turned.worldPosition = {0.0f, 0.0f, -3000.0f};
    turned.yaw = 900;
    actors::Actor& young = actorAt(kTank, {60.0f, 50.0f, 100.0f}, 0);
    young.partBase[0] = {0.0f, 0.0f, -3000.0f};
    submit();
    ASSERT_EQ(stage->shadowCount, 2);
    actortest::RecordPainter painter(*stage, {17});
    lookDown();
    painter.paint(kWhiteClear);
    expectCleanPaint(painter);
    expectPixel(pixelAt({0.0f, 0.0f, 100.0f}), 0.0f, 0.0f, 0.0f, "under the actor");
    // Turned a quarter, the 30 x 20 rectangle lies 20 across and 30 along the course.
    expectPixel(pixelAt({0.0f, 0.0f, 113.0f}), 0.0f, 0.0f, 0.0f, "along, inside");
    expectPixel(pixelAt({13.0f, 0.0f, 100.0f}), 1.0f, 1.0f, 1.0f, "across, outside");
    expectPixel(pixelAt({60.0f, 0.0f, 100.0f}), 1.0f, 1.0f, 1.0f, "not yet faded in");
}

TEST_F(DrawingOnScreen, ShotModelsShowAtTheirSizeAndFade)
{
    shotAt(0, 1, 5, {-40.0f, 0.0f, 200.0f});
    // The lobbed missile at tick 8: three times its size, half faded in, raised by 1.2.
    shotAt(1, 18, 8, {40.0f, -1.2f, 200.0f});
    shotAt(2, 18, 0, {0.0f, 0.0f, 200.0f});
    submit();
    actortest::RecordPainter painter(*stage, {12});
    lookAlong();
    painter.paint(kBlack);
    expectCleanPaint(painter);
    expectPixel(pixelAt({-40.0f, 0.0f, 200.0f}), 0.5f, 0.5f, 0.5f, "bullet");
    expectPixel(pixelAt({-40.0f, 15.0f, 200.0f}), 0.0f, 0.0f, 0.0f, "beside the bullet");
    expectPixel(pixelAt({40.0f, 0.0f, 200.0f}), 0.25f, 0.25f, 0.25f, "missile");
    expectPixel(pixelAt({40.0f, 25.0f, 200.0f}), 0.25f, 0.25f, 0.25f, "missile's grown edge");
    expectPixel(pixelAt({0.0f, 0.0f, 200.0f}), 0.0f, 0.0f, 0.0f, "missile at its first frame");
}

TEST_F(DrawingOnScreen, BillboardsGlowFlashFlameAndBubbleAtTheirShots)
{
    shotAt(0, 7, 3, {-60.0f, 0.0f, 200.0f});
    shotAt(1, 11, 0, {-20.0f, 0.0f, 200.0f});
    shotAt(2, 21, 4, {20.0f, 0.0f, 200.0f});
    shotAt(3, 70, 2, {60.0f, 0.0f, 200.0f});
    submit();
    ASSERT_EQ(stage->spriteCount, 4);
    actortest::RecordPainter painter(*stage, {12, 14});
    lookAlong();
    painter.paint(kBlack);
    expectCleanPaint(painter);
    // The seeker's glow, half over its grey model.
    expectPixel(pixelAt({-60.0f, 0.0f, 200.0f}), 0.625f, 0.625f, 0.75f, "glow");
    expectPixel(pixelAt({-20.0f, 0.0f, 200.0f}), 1.0f, 1.0f, 1.0f, "flash");
    expectPixel(pixelAt({-20.0f, 7.0f, 200.0f}), 0.0f, 0.0f, 0.0f, "beyond the flash");
    expectPixel(pixelAt({20.0f, 4.0f, 200.0f}), 1.0f, 1.0f, 1.0f, "flame");
    expectPixel(pixelAt({60.0f, 0.0f, 200.0f}), 1.0f, 1.0f, 1.0f, "bubble");
}

TEST_F(DrawingOnScreen, TheRibbonFadesFromTheMissileToRed)
{
    actors::Shot& s = shotAt(0, 18, 10, {0.0f, 0.0f, -1000.0f});
    // Point j of the ribbon (j = 0 the newest) at x = 8 j.
    for (int j = 0; j < actors::kShotTrailLength; ++j)
        s.trail[(10 - j) % 10] = {8.0f * static_cast<float>(j), 0.0f, 200.0f};
    submit();
    ASSERT_EQ(stage->stripCount, 18);
    actortest::RecordPainter painter(*stage, {12});
    lookAlong();
    painter.paint(kBlack);
    expectCleanPaint(painter);
    // At point 5 the colour (1, c, c) with c = 4/9 is blended by c over black.
    const float c = 4.0f / 9.0f;
    expectPixel(pixelAt({40.0f, 0.0f, 200.0f}), c, c * c, c * c, "ribbon");
    expectPixel(pixelAt({40.0f, 4.0f, 200.0f}), 0.0f, 0.0f, 0.0f, "above the ribbon");
    expectPixel(pixelAt({80.0f, 0.0f, 200.0f}), 0.0f, 0.0f, 0.0f, "past its tail");
}

}  // namespace
