// The Console's set-up and projections on the headless context: the state OpenGL reports, the matrix stack, and
// the colour bars of the operator menu read back as pixels.
#include <GL/gl.h>

#include <gtest/gtest.h>

#include <memory>

#include "console/Console.h"
#include "engine/Trigonom.h"
#include "platform/ProgramSettings.h"
#include "tests/console/CabinetFakes.h"
#include "tests/console/PowerOnData.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace console;

// A real Console whose GL calls reach the headless context, with recorders for settings and sound.
// The base SetUp may skip when no context exists.
class ConsoleOnGl : public testsupport::GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        if (IsSkipped())
            return;
        consoletest::writePanel(folder);
        platform::resetProgramSettings();
        game = std::make_unique<Console>(ConsolePorts{&openGlCalls(), &store, &sound});
        game->initBy(0, 512, 384);
    }
    // If a test ends in the 2-D projection, it is popped so the shared context's projection stack
    // is back to depth 1 for the next test.
    void TearDown() override
    {
        // Leaves the matrix stack as the next test expects it.
        if (game && game->projection == 1)
            game->changeProjectionBy(0);
        game.reset();
        platform::resetProgramSettings();
    }

    static GLint integer(GLenum name)
    {
        GLint value = 0;
        glGetIntegerv(name, &value);
        return value;
    }
    static float projection(int index)
    {
        GLfloat m[16];
        glGetFloatv(GL_PROJECTION_MATRIX, m);
        return m[index];
    }
    static void frame(Console& console, std::uint32_t word)
    {
        const PlayerInputWord words[2] = {word, 0};
        console.processFrame(words);
    }

    testsupport::ScratchFolder folder;
    consoletest::FakeSettingsStore store;
    consoletest::RecordingSound sound;
    std::unique_ptr<Console> game;
};

TEST_F(ConsoleOnGl, SetUpLeavesTheDocumentedState)
{
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_FOG));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_EQ(integer(GL_DEPTH_FUNC), GL_LEQUAL);
    EXPECT_EQ(integer(GL_FOG_MODE), GL_EXP);
    EXPECT_EQ(integer(GL_BLEND_SRC), GL_SRC_ALPHA);
    EXPECT_EQ(integer(GL_BLEND_DST), GL_ONE_MINUS_SRC_ALPHA);
    // The panel texture must use nearest filtering for both minification and magnification.
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(game->panel.glName));
    GLint filter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    EXPECT_EQ(filter, GL_NEAREST);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
    EXPECT_EQ(filter, GL_NEAREST);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ConsoleOnGl, TheTwoDimensionalProjectionSitsOnTheSavedPerspective)
{
    EXPECT_EQ(integer(GL_PROJECTION_STACK_DEPTH), 1);
    const float perspectiveY = projection(5);  // 1 / tan(22.5 degrees)
    EXPECT_NEAR(perspectiveY, 2.4142135f, 1e-5);
    // Asking twice for projection 1 pushes only once (depth 2, not 3). The orthographic scale is
    // 2/width and 2/height, e.g. 2/512.
    game->changeProjectionBy(1);
    game->changeProjectionBy(1);
    EXPECT_EQ(integer(GL_PROJECTION_STACK_DEPTH), 2);
    EXPECT_FLOAT_EQ(projection(0), 2.0f / 512);
    EXPECT_FLOAT_EQ(projection(5), 2.0f / 384);
    // Changing the viewport while in 2-D rebuilds the orthographic matrix for 320 wide without
    // another push.
    game->setViewport(0, 0, 320, 240);
    EXPECT_EQ(game->projection, 1);
    EXPECT_EQ(integer(GL_PROJECTION_STACK_DEPTH), 2);
    EXPECT_FLOAT_EQ(projection(0), 2.0f / 320);
    // Popping restores the perspective, whose x scale now follows the new aspect: 2.4142135 * 240
    // / 320 ≈ 1.8107. fovTanX is its reciprocal, 0.5522847.
    game->changeProjectionBy(0);
    EXPECT_EQ(integer(GL_PROJECTION_STACK_DEPTH), 1);
    EXPECT_NEAR(projection(5), 2.4142135f, 1e-5);
    EXPECT_NEAR(projection(0), 2.4142135f * 240 / 320, 1e-5);
    EXPECT_NEAR(game->stage.fovTanX, 0.5522847, 1e-6);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ConsoleOnGl, ColourBarsStepThroughSixteenLevels)
{
    // With the title handler removed, only the operator menu draws into the frame.
    game->setViewport(0, 0, 320, 240);
    game->gameState = GameState::Title;
    game->setGameStateHandler(GameState::Title, nullptr);
    frame(*game, 0x100);  // open
    frame(*game, 0);
    // Four rows down from the first item reaches the colour-bar screen, and start enters it.
    for (int i = 0; i < 4; ++i) {
        frame(*game, 0x008);  // down to VIEW COLOR
        frame(*game, 0);
    }
    frame(*game, 0x040);
    frame(*game, 0);
    std::uint8_t rgba[4];
    // glReadPixels counts rows from the bottom, so 240 - 1 - 5 is the sixth row from the top. The
    // first bar there reads about 16 of 255 in red only.
    glReadPixels(10, 240 - 1 - 5, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    EXPECT_NEAR(rgba[0], 16, 1);
    EXPECT_EQ(rgba[1], 0);
    EXPECT_EQ(rgba[2], 0);
    // Row 200 from the top at the right edge holds the brightest bar, full white.
    glReadPixels(315, 240 - 1 - 200, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    EXPECT_EQ(rgba[0], 255);
    EXPECT_EQ(rgba[1], 255);
    EXPECT_EQ(rgba[2], 255);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
