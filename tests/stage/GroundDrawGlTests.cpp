// The grounds drawn on the headless context: from a camera on the course looking along it, each ground shows where it
// should and the clear colour stays where it should not; every vertex sent is a number. The square-cell grounds draw
// on a white texture, so that their colours show as they are; the others on one solid colour per texture slot.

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
        for (const GLuint name : slotTextures)
            if (name != 0)
                glDeleteTextures(1, &name);
    }

    // Slot 0 yellow, 1 red, 3 green, 4 cyan: each ground's parts show by their slot's colour.
    void useSlotColours()
    {
        const GLubyte colours[4][4] = {{255, 255, 0, 255}, {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 255, 255, 255}};
        const int slots[4] = {0, 1, 3, 4};
        glGenTextures(4, slotTextures);
        for (int k = 0; k < 4; ++k) {
            GLubyte texels[4 * 4];
            for (int i = 0; i < 16; ++i)
                texels[i] = colours[k][i % 4];
            glBindTexture(GL_TEXTURE_2D, slotTextures[k]);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            stage->textures[slots[k]].glName = static_cast<std::int32_t>(slotTextures[k]);
        }
        glBindTexture(GL_TEXTURE_2D, 0);
    }

    // A course of `commands` flown for `ticks`, then drawn from `eyeAbove` over the path.
    void flyAndDrawCourse(int selector, std::initializer_list<stage::CourseCommand> commands, int ticks, float eyeAbove)
    {
        int n = 0;
        for (const stage::CourseCommand& c : commands)
            stage->course.commands[n++] = c;
        stage->course.commandCount = n;
        stage->course.leadHeight = stage->course.commands[0].height;
        stage->commands = stage->course.commands;
        stage->commandCount = n;
        stage->fovTanX = 0.55228475f;
        stage->light.color = {0.9f, 0.9f, 0.9f, 1.0f};
        stage->light.direction = {0.3f, -0.9f, 0.3f};
        stage->scenerySelector = selector;
        useSlotColours();
        stage->initCourse(0);
        for (int tick = 0; tick < ticks; ++tick)
            stage->updateCourse();
        drawFrom(eyeAbove);
    }

    // Drawn from `eyeAbove` over the path looking level along it, with world coordinates passed as they are.
    void drawFrom(float eyeAbove)
    {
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
        const engine::Vector3 at = stage->coursePosition;
        engine::Vector3 ahead{0.0f, 0.0f, 1000.0f};
        engine::rotateByAxis(ahead, engine::kAxisZX, static_cast<int>(stage->heading));
        stage->eye = {at.x, at.y + eyeAbove, at.z};
        gluLookAt(at.x, at.y + eyeAbove, at.z, at.x + ahead.x, at.y + eyeAbove, at.z + ahead.z, 0.0, 1.0, 0.0);

        GroundGlRecorder::install(true);
        stage->drawCourse();
        GroundGlRecorder::uninstall();
        glFinish();
    }

    // A course `height` high, flown for a while so that the ring has turned, then drawn from 250 above the path.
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
        drawFrom(250.0f);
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
    // Mostly the one colour of a slot, darkened by the light's shade.
    static bool isRed(const Pixel& p) { return p.r > 60 && p.g < p.r / 4 && p.b < p.r / 4; }
    static bool isGreen(const Pixel& p) { return p.g > 60 && p.r < p.g / 4 && p.b < p.g / 4; }
    static bool isYellow(const Pixel& p) { return p.r > 60 && p.g > 60 && p.b < p.r / 4; }
    static bool isCyan(const Pixel& p) { return p.g > 60 && p.b > 60 && p.r < p.g / 4; }

    // How many pixels of the picture's rows y0..y1 (counted from the bottom) pass `test`.
    template <typename Test>
    int countIn(int y0, int y1, Test test)
    {
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, frame);
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const GLubyte* p = &frame[(y * kWidth + x) * 4];
                n += test(Pixel{p[0], p[1], p[2]}) ? 1 : 0;
            }
        return n;
    }

    GLuint texture = 0;
    GLuint slotTextures[4] = {0, 0, 0, 0};
    GLubyte frame[kWidth * kHeight * 4] = {};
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

constexpr int kEvent3 = 34, kEvent4 = 35;

// A course that turns once, so the ring has turned and bent by the time it is drawn.
constexpr std::initializer_list<stage::CourseCommand> kBendingCourse = {
    {0, kSpeed20, 300}, {30000, kLeft1, 300}, {34000, kForward, 300}, {kNever, kForward, 300}};

TEST_F(GroundDraw, TheValleyShowsItsFloorAndBanksAndItsHillsBeyond)
{
    flyAndDrawCourse(0, kBendingCourse, 1200, 250.0f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(GroundGlRecorder::state().primitives.size(), 21u);
    EXPECT_TRUE(everyVertexIsANumber());
    EXPECT_TRUE(isRed(pixel(kWidth / 2, 10)));
    EXPECT_TRUE(isClear(pixel(kWidth / 2, kHeight - 10)));
    EXPECT_GT(countIn(kHeight / 2, kHeight - 1, isGreen), 0) << "the hills above the banks";
    EXPECT_EQ(countIn(0, kHeight / 2, isGreen), 0);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(GroundDraw, TheGorgeShowsItsFloorBetweenItsBanks)
{
    flyAndDrawCourse(7, kBendingCourse, 1200, 250.0f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(GroundGlRecorder::state().primitives.size(), 4u);
    EXPECT_TRUE(everyVertexIsANumber());
    for (const int x : {10, kWidth / 2, kWidth - 10})
        EXPECT_TRUE(isRed(pixel(x, 10))) << x;
    EXPECT_TRUE(isClear(pixel(kWidth / 2, kHeight - 10)));
    EXPECT_EQ(countIn(0, kHeight - 1, isGreen), 0);
}

TEST_F(GroundDraw, TheChasmShowsItsGroundOnlyFromAboveAndItsWallsAlways)
{
    flyAndDrawCourse(2, {{0, kSpeed20, 300}, {kNever, kEvent4, 300}}, 1200, 250.0f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(GroundGlRecorder::state().primitives.size(), 4u);
    EXPECT_TRUE(everyVertexIsANumber());
    // The ground to either side up to the horizon, the walls falling away below the eye.
    EXPECT_TRUE(isRed(pixel(10, kHeight / 2 - 30)));
    EXPECT_TRUE(isRed(pixel(kWidth - 10, kHeight / 2 - 30)));
    EXPECT_TRUE(isGreen(pixel(kWidth / 2 - 60, 20)));
    EXPECT_TRUE(isGreen(pixel(kWidth / 2 + 60, 20)));
    EXPECT_TRUE(isClear(pixel(kWidth / 2, kHeight - 10)));

    // From inside the chasm the walls stand on both sides and the sky shows between the edges.
    drawFrom(-3000.0f);
    EXPECT_EQ(GroundGlRecorder::state().primitives.size(), 2u);
    EXPECT_TRUE(everyVertexIsANumber());
    EXPECT_EQ(countIn(0, kHeight - 1, isRed), 0);
    EXPECT_TRUE(isGreen(pixel(20, kHeight / 2)));
    EXPECT_TRUE(isGreen(pixel(kWidth - 20, kHeight / 2)));
    EXPECT_TRUE(isClear(pixel(kWidth / 2, kHeight - 10)));
}

TEST_F(GroundDraw, TheSeaFillsThePictureBelowTheHorizonWithItsWaves)
{
    flyAndDrawCourse(3, {{0, kSpeed2, 40}, {kNever, kForward, 40}}, 600, 100.0f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(GroundGlRecorder::state().primitives.size(), 2u + 20u + 3u) << "the wave grid, low and slow";
    EXPECT_TRUE(everyVertexIsANumber());
    EXPECT_EQ(countIn(0, kHeight / 2 - 10, isRed), kWidth * (kHeight / 2 - 9));
    EXPECT_EQ(countIn(kHeight / 2 + 10, kHeight - 1, isClear), kWidth * (kHeight / 2 - 10));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(GroundDraw, TheTunnelShowsItsFloorWallsAndRoof)
{
    flyAndDrawCourse(5, {{0, kSpeed20, 400}, {30000, kLeft1, 400}, {34000, kForward, 400}, {kNever, kEvent3, 400}},
                     1200, 0.0f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(GroundGlRecorder::state().primitives.size(), 6u);
    EXPECT_TRUE(everyVertexIsANumber());
    EXPECT_TRUE(isYellow(pixel(kWidth / 2, 10))) << "the floor plate";
    EXPECT_TRUE(isCyan(pixel(kWidth / 2, kHeight - 10))) << "the roof";
    EXPECT_TRUE(isRed(pixel(10, 60))) << "the lower left wall";
    EXPECT_TRUE(isRed(pixel(kWidth - 10, 60))) << "the lower right wall";
    EXPECT_TRUE(isCyan(pixel(10, kHeight / 2))) << "the upper left wall";
    // A closed tube: the sky shows only through its far end, straight ahead.
    EXPECT_EQ(countIn(0, kHeight / 3, isClear), 0);
    EXPECT_EQ(countIn(2 * kHeight / 3, kHeight - 1, isClear), 0);
}

}  // namespace
