// The square-cell grounds drawn on the headless context: from a camera above the course looking along it, the ground
// fills the picture below the horizon and the clear colour stays above it; every vertex sent is a number.

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/Trigonom.h"
#include "stage/Stage.h"
#include "tests/stage/CourseFixture.h"
#include "tests/stage/GroundGlRecorder.h"
#include "tests/support/GlTestContext.h"

namespace {

using namespace stagetests;

constexpr int kWidth = 512;
constexpr int kHeight = 384;

class GroundDraw : public testsupport::GlTest {
protected:
    static void SetUpTestSuite() { engine::Trigonom::loadGeneratedTables(); }
    static void TearDownTestSuite() { engine::Trigonom::tables().reset(); }

    void SetUp() override
    {
        GlTest::SetUp();
        if (IsSkipped())
            return;
        // A white ground texture, so that the vertex colours show as they are.
        texture = testsupport::whiteTexture();
    }

    void TearDown() override
    {
        GroundGlRecorder::uninstall();
        if (texture != 0)
            glDeleteTextures(1, &texture);
    }

    // A course `height` high, flown for a while so that the ring has turned, then drawn from 250 above the path
    // looking along it, with world coordinates passed as they are.
    void flyAndDraw(int selector, float height)
    {
        stage->course.commandCount = 4;
        stage->course.commands[0] = {0, kSpeed20, height};
        stage->course.commands[1] = {30000, kLeft1, height};
        stage->course.commands[2] = {34000, kForward, height};
        stage->course.commands[3] = {kNever, kForward, height};
        stage->course.leadHeight = height;
        stage->commands = stage->course.commands;
        stage->commandCount = 4;
        stage->fovTanX = 0.55228475f;
        stage->light.color = {0.9f, 0.8f, 0.6f, 1.0f};
        stage->light.direction = {0.3f, -0.9f, 0.3f};
        stage->textures[1].glName = static_cast<std::int32_t>(texture);
        stage->scenerySelector = selector;
        stage->initCourse(0);
        for (int tick = 0; tick < 1200; ++tick)
            stage->updateCourse();

        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(45.0, static_cast<double>(kWidth) / kHeight, 10.0, 18000.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        const engine::Vector3 eye = stage->coursePosition;
        engine::Vector3 ahead{0.0f, 0.0f, 1000.0f};
        engine::rotateByAxis(ahead, engine::kAxisZX, static_cast<int>(stage->heading));
        gluLookAt(eye.x, eye.y + 250.0, eye.z, eye.x + ahead.x, eye.y + 250.0, eye.z + ahead.z, 0.0, 1.0, 0.0);

        GroundGlRecorder::install(true);
        stage->drawCourse();
        GroundGlRecorder::uninstall();
        glFinish();
    }

    bool everyVertexIsANumber() const
    {
        for (const auto& primitive : GroundGlRecorder::state().primitives)
            for (const RecordedVertex& v : primitive)
                if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z) || !std::isfinite(v.s) ||
                    !std::isfinite(v.t) || !std::isfinite(v.color.r) || !std::isfinite(v.color.a))
                    return false;
        return true;
    }

    struct Pixel {
        int r, g, b;
    };
    static Pixel pixel(int x, int y)
    {
        GLubyte p[4];
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2]};
    }
    static bool isClear(const Pixel& p) { return p.r == 0 && p.g == 0 && p.b == 255; }

    GLuint texture = 0;
    std::unique_ptr<stage::Stage> stage = std::make_unique<stage::Stage>();
};

TEST_F(GroundDraw, ThePlainFillsThePictureBelowTheHorizon)
{
    flyAndDraw(1, 300.0f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(GroundGlRecorder::state().primitives.size(), 20u);
    EXPECT_TRUE(everyVertexIsANumber());
    EXPECT_TRUE(isClear(pixel(kWidth / 2, kHeight - 10)));
    for (const int x : {10, kWidth / 2, kWidth - 10}) {
        const Pixel ground = pixel(x, 10);
        EXPECT_FALSE(isClear(ground)) << x;
        // The light's warm colour at about 0.75 of its strength.
        EXPECT_GT(ground.r, ground.b) << x;
        EXPECT_NEAR(ground.r, 0.9 * 0.75 * 255, 30) << x;
    }
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(GroundDraw, TheHighlandFillsThePictureBelowTheHorizon)
{
    flyAndDraw(4, 3000.0f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(GroundGlRecorder::state().primitives.size(), 20u);
    EXPECT_TRUE(everyVertexIsANumber());
    EXPECT_TRUE(isClear(pixel(kWidth / 2, kHeight - 10)));
    const Pixel ground = pixel(kWidth / 2, 10);
    EXPECT_FALSE(isClear(ground));
    EXPECT_GT(ground.r, ground.b);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(GroundDraw, TheSkyLeavesThePictureToTheSky)
{
    flyAndDraw(6, 500.0f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(GroundGlRecorder::state().primitives.empty());
    EXPECT_TRUE(isClear(pixel(kWidth / 2, 10)));
    EXPECT_TRUE(isClear(pixel(kWidth / 2, kHeight - 10)));
}

}  // namespace
