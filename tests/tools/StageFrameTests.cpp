// A busy stage frame of the shipped data set (the benchmark's scene), drawn call by call and through the arrays:
// the same pixels, every one of them.

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "console/Console.h"
#include "engine/PrimitiveBatch.h"
#include "engine/Texture.h"
#include "engine/Trigonom.h"
#include "host/DataPath.h"
#include "stage/StageRenderer.h"
#include "tests/console/CabinetFakes.h"
#include "tests/support/BusyStageScene.h"
#include "tests/support/GlTestContext.h"

namespace {

// Loads the shipped data into a fresh Console that draws through real OpenGL calls. SetUp resets
// textures, trigonometry tables and renderer storage so that state left by other tests cannot
// change the pixels. TearDown restores the data folder that SetUp replaced.
class BusyStageFrame : public testsupport::GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        // Without a GL context the base fixture skips the test, and no data state is changed.
        if (IsSkipped())
            return;
        previousDataFolder = host::dataFolder();
        host::setDataFolder(VORK_DATA_DIR);
        engine::resetTexturesForTests();
        engine::Trigonom::tables().reset();
        engine::Trigonom::ensureLoaded();
        stage::resetRendererStorage();
        game = std::make_unique<console::Console>(console::ConsolePorts{&console::openGlCalls(), &settings, &sound});
    }
    void TearDown() override
    {
        engine::PrimitiveBatch::reset();
        engine::Trigonom::tables().reset();
        engine::resetTexturesForTests();
        host::setDataFolder(previousDataFolder);
    }

    // Draws the busy scene once in the given submission mode and returns the whole framebuffer as
    // RGBA bytes. The clear makes each frame independent of the one before.
    std::vector<std::uint8_t> frame(engine::Submission submission)
    {
        engine::PrimitiveBatch::setSubmission(submission);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        testsupport::drawBusyFrame(game->stage);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        std::vector<std::uint8_t> rgba(testsupport::kBusyWidth * testsupport::kBusyHeight * 4);
        glReadPixels(0, 0, testsupport::kBusyWidth, testsupport::kBusyHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                     rgba.data());
        return rgba;
    }

    std::string previousDataFolder;
    consoletest::FakeSettingsStore settings;
    consoletest::RecordingSound sound;
    std::unique_ptr<console::Console> game;
};

TEST_F(BusyStageFrame, CallByCallAndThroughTheArraysDrawTheSamePixels)
{
    testsupport::loadBusyScene(*game, {});
    const std::vector<std::uint8_t> plain = frame(engine::Submission::Immediate);
    const std::vector<std::uint8_t> arrays = frame(engine::Submission::Arrays);
    int differing = 0;
    // This counts differing bytes, not pixels; any count above zero fails.
    for (std::size_t i = 0; i < plain.size(); ++i)
        differing += plain[i] != arrays[i] ? 1 : 0;
    EXPECT_EQ(differing, 0);
    // These counters show that the comparison covered many translucent planes and strips, not two
    // nearly empty frames.
    const stage::RendererStorage& storage = stage::rendererStorage();
    EXPECT_GT(storage.capturedCount, 1000) << "the shipped models' translucent planes were drawn";
    EXPECT_GT(storage.stripKeyCount, 3000);
}

}  // namespace
