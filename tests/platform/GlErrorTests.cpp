// The frame shell on a real headless context: an OpenGL error left by a frame ends the program.

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>

#include "host/EglPbufferContext.h"
#include "host/Exit.h"
#include "platform/ConsoleScene.h"
#include "platform/GameApplication.h"
#include "tests/platform/FakeMachine.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace platform;

// frames is checked before its increment, so this pops on the fourth frame and leaves a stack
// underflow error for the frame shell to find.
void popEmptyProjectionStack(fakes::FakeConsole& console)
{
    if (console.frames == 3) {
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
    }
}

void runUntilError(fakes::FakeMachine& fake)
{
    // A real headless EGL pbuffer replaces the fake context, so GL calls take effect and errors
    // are raised.
    fake.machine.createContext = host::createEglPbufferContext;
    auto console = std::make_unique<fakes::FakeConsole>();
    console->onFrame = popEmptyProjectionStack;
    fakes::consoleSetup().next = std::move(console);
    GameApplication game("VORK 3D", -1, 512, 384, fake.machine);
    // The viewport already matches the requested 512 x 384 once construction is done.
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 512);
    EXPECT_EQ(viewport[3], 384);
    // Expected never to return; termination exits during the fourth frame.
    game.run();
}

TEST(GlError, FrameErrorTerminatesWithTheGluText)
{
    testsupport::ScratchFolder folder;
    testsupport::ExitTrap trap;
    fakes::FakeMachine fake;
    testing::internal::CaptureStdout();
    try {
        runUntilError(fake);
        ADD_FAILURE() << "the error went unnoticed";
    } catch (const host::ExitCalled& exit) {
        EXPECT_EQ(exit.code, 255);
    }
    // "512 x 384" is printed during construction, before the frame error.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "512 x 384\nError\n\tstack underflow\n");
    EXPECT_EQ(folder.read("ERROR.TXT"), "Error\n\tstack underflow\n");
    // After termination no application stays registered and the manual timer is stopped.
    EXPECT_EQ(application(), nullptr);
    EXPECT_FALSE(fake.timer.started());
}

TEST(GlError, TheTextIsGlusOrTheCodeWhenGluHasNone)
{
    testsupport::ScratchFolder folder;
    testsupport::ExitTrap trap;
    const struct {
        unsigned int code;
        const char* text;
    } cases[] = {
        {GL_STACK_UNDERFLOW, "stack underflow"},
        {GL_INVALID_ENUM, "invalid enumerant"},
        {0x1234, "OpenGL error 0x1234"},
        {0xFFFFFFFFu, "OpenGL error 0xFFFFFFFF"},
    };
    for (const auto& c : cases) {
        // Known codes print GLU's text; others print "OpenGL error 0x" and the code in uppercase
        // hex, unpadded.
        const testsupport::Termination end = testsupport::terminationOf([&] { terminateOnGlError(c.code); });
        EXPECT_EQ(end.code, 255);
        EXPECT_EQ(end.printed, std::string("Error\n\t") + c.text + "\n");
    }
}

TEST(GlErrorDeathTest, ProcessEndsWith255)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testsupport::ScratchFolder folder;
    // The fake machine is built inside the death statement so it exists in the child process that
    // runs it.
    EXPECT_EXIT(
        {
            fakes::FakeMachine fake;
            runUntilError(fake);
        },
        testing::ExitedWithCode(255), "");
}

}  // namespace
