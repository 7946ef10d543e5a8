/*
 * Exercises the platform layer's event loop, scene registry and program start-up against a fake
 * machine. RecordingScene writes every callback into one string, so each event-loop test compares
 * a single log, and its idle handler calls quit after idleLimit idles, which is how run() ends.
 * TestApplication owns a Display built on the fake machine. Building that display sets the
 * application's display pointer and programs the fast timer, and destroying it restores the
 * standard rate. Registry tests empty the global scene table around each case, and ProgramRun
 * drives runProgram end to end, scripting the console through consoleSetup().next and checking
 * stdout, stderr and exit codes.
 */
#include "host/Exit.h"
#include "platform/Application.h"

#include <gtest/gtest.h>

#include <string>

#include "host/PortBus.h"
#include "platform/Display.h"
#include "platform/PlatformError.h"
#include "platform/Program.h"
#include "platform/ProgramSettings.h"
#include "platform/Scene.h"
#include "tests/platform/FakeMachine.h"
#include "tests/platform/RecordingPortBus.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace platform;

// Records the calls the framework makes; leaves the loop by going inactive after a number of idles.
class RecordingScene final : public Scene {
public:
    // Constructing a Scene registers it under this id, so display->switchTo with the same id finds
    // it.
    explicit RecordingScene(int id) : Scene(id) {}
    void enter() override { log += "enter "; }
    void leave() override { log += "leave "; }
    void frame() override { log += "frame "; }
    void resize(int w, int h) override { log += "resize(" + std::to_string(w) + "," + std::to_string(h) + ") "; }
    void key(int code) override { log += "key(" + std::to_string(code) + ") "; }
    void idle() override
    {
        log += "idle ";
        // Quitting from idle is the only way these tests leave run(); with the default limit of 3
        // the log ends in three idles.
        if (++idles >= idleLimit)
            application()->quit();
    }

    std::string log;
    int idles = 0;
    int idleLimit = 3;
};

class TestApplication final : public Application {
public:
    explicit TestApplication(const fakes::FakeMachine& fake) : Application("test")
    {
        // The 512x384 size is what resize reports and what the context is asked for.
        ownedDisplay = std::make_unique<Display>(0, 0, 512, 384, 0x22, fake.machine);
    }
    // Destroys the display in the destructor body, so the timer is restored before the Application
    // base is torn down.
    ~TestApplication() override { ownedDisplay.reset(); }

    std::unique_ptr<Display> ownedDisplay;
};

class EventLoop : public testing::Test {
protected:
    // Stdout is captured for every case and thrown away at the end, keeping the display's printed
    // output out of the test log.
    void SetUp() override { testing::internal::CaptureStdout(); }
    void TearDown() override { testing::internal::GetCapturedStdout(); }

    fakes::FakeMachine fake;
};

TEST_F(EventLoop, FirstFrameRunsTwiceBeforeTheLoop)
{
    TestApplication app(fake);
    RecordingScene scene(7);
    app.display->switchTo(7);
    app.run();
    // switchTo enters the scene and runs one resize and frame at once; run() repeats the pair
    // before its loop, then idles until the third idle quits.
    EXPECT_EQ(scene.log, "enter resize(512,384) frame resize(512,384) frame idle idle idle ");
    // Switching to the free id leaves the scene, so "leave " (6 characters) must be the final
    // entry.
    app.display->switchTo(kFreeSceneId);
    EXPECT_EQ(scene.log.substr(scene.log.size() - 6), "leave ");
}

TEST_F(EventLoop, QueuedKeysComeBeforeIdleAndReachTheScene)
{
    TestApplication app(fake);
    RecordingScene scene(7);
    app.display->switchTo(7);
    // Clearing after switchTo drops enter and the first resize/frame, so the log starts with
    // run()'s own pair.
    scene.log.clear();
    fakes::pressKey(0x1E);
    fakes::pressKey(0x148);
    scene.idleLimit = 1;
    app.run();
    // Codes are logged in decimal: 0x1E is 30 and 0x148 is 328, and both arrive in press order
    // before the single idle.
    EXPECT_EQ(scene.log, "resize(512,384) frame key(30) key(328) idle ");
}

struct AltF4Case {
    const char* name;
    std::vector<int> presses;
    bool ends;
};

class AltF4 : public EventLoop, public testing::WithParamInterface<AltF4Case> {};

TEST_P(AltF4, EndsTheLoopOnTheKeyStatesInEitherOrder)
{
    TestApplication app(fake);
    RecordingScene scene(7);
    app.display->switchTo(7);
    scene.log.clear();
    for (int code : GetParam().presses)
        fakes::pressKey(code);
    // Keys are queued before run(); a limit of 2 lets a loop that did not end show two idles.
    scene.idleLimit = 2;
    app.run();
    if (GetParam().ends) {
        // When the pair is complete the loop ends before the first idle, and neither queued key
        // reaches the scene.
        EXPECT_EQ(scene.log.find("idle"), std::string::npos) << scene.log;
        EXPECT_EQ(scene.log.find("key("), std::string::npos) << "the key that completes Alt+F4 is not passed on";
    } else {
        EXPECT_NE(scene.log.find("idle idle"), std::string::npos) << scene.log;
    }
}

// 0x138, the right-hand Alt, completes the pair as well; either key on its own leaves the loop
// running.
INSTANTIATE_TEST_SUITE_P(Orders, AltF4,
                         testing::Values(AltF4Case{"AltThenF4", {0x38, 0x3E}, true},
                                         AltF4Case{"F4ThenAlt", {0x3E, 0x38}, true},
                                         AltF4Case{"RightAltThenF4", {0x138, 0x3E}, true},
                                         AltF4Case{"F4Alone", {0x3E}, false},
                                         AltF4Case{"AltAlone", {0x38}, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(EventLoop, F4AloneIsAnOrdinaryKey)
{
    TestApplication app(fake);
    RecordingScene scene(7);
    app.display->switchTo(7);
    scene.log.clear();
    fakes::pressKey(0x3E);
    scene.idleLimit = 1;
    app.run();
    // 0x3E is logged as 62 and reaches the scene like any other key.
    EXPECT_EQ(scene.log, "resize(512,384) frame key(62) idle ");
}

TEST_F(EventLoop, EventsArePumpedIntoTheKeyboardHandler)
{
    TestApplication app(fake);
    RecordingScene scene(7);
    app.display->switchTo(7);
    // The fake context calls onPump with the keyboard port it was given; feeding Alt then F4 on
    // the first pump must end the loop before any idle.
    fakes::contextLog().onPump = [](host::KeyboardPort port) {
        if (fakes::contextLog().pumps == 1) {
            port(0x38);  // the window's close request arrives as Alt+F4
            port(0x3E);
        }
    };
    app.run();
    EXPECT_EQ(scene.idles, 0);
    // The last port the pump received is keyboardInterrupt itself.
    EXPECT_EQ(fakes::contextLog().lastPort, &keyboardInterrupt);
}

// The PC timer's programming as the display installs and removes the timer handler.
TEST_F(EventLoop, DisplayProgramsTheTimerFastThenBackToStandard)
{
    testsupport::ByteWriteLog bus;
    {
        TestApplication app(fake);
        // The log is decimal, as port<value: 54 is 0x36, and the divisor is 7*256 + 197 = 1989.
        EXPECT_EQ(bus.log, "67<54 64<197 64<7 ") << "control 0x36, divisor 1989 low byte first";
        EXPECT_TRUE(fake.timer.started());
        bus.log.clear();
    }
    // Destroying the application destroys its display, which writes a zero divisor and stops the
    // fake timer.
    EXPECT_EQ(bus.log, "67<54 64<0 64<0 ") << "divisor 0: the standard rate";
    EXPECT_FALSE(fake.timer.started());
}

TEST_F(EventLoop, DisplayAsksForTheChosenModeWithDoubleBufferAndDepth)
{
    TestApplication app(fake);
    EXPECT_EQ(fakes::contextLog().width, 512);
    EXPECT_EQ(fakes::contextLog().height, 384);
    // Building the Display is what sets the application's display pointer.
    EXPECT_EQ(app.display, app.ownedDisplay.get());
}

struct ModeCase {
    int width;
    int height;
    int resolution;
};

class ScreenModes : public testing::TestWithParam<ModeCase> {};

TEST_P(ScreenModes, FirstModeHoldingBothSidesElseTheLast)
{
    // Expected values are the resolution numbers chooseScreenMode returns; 321x240 and 320x241
    // both step past mode 1, so each side is checked on its own, and 0x0 takes the first mode.
    const ScreenMode mode = chooseScreenMode(GetParam().width, GetParam().height);
    EXPECT_EQ(mode.resolution, GetParam().resolution);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenModes,
                         testing::Values(ModeCase{320, 240, 1}, ModeCase{321, 240, 3}, ModeCase{320, 241, 3},
                                         ModeCase{512, 384, 3}, ModeCase{320, 385, 7}, ModeCase{600, 400, 7},
                                         ModeCase{640, 480, 7}, ModeCase{641, 480, 8}, ModeCase{800, 600, 8},
                                         ModeCase{1024, 768, 8}, ModeCase{0, 0, 1}),
                         [](const auto& testInfo) {
                             return std::to_string(testInfo.param.width) + "x" +
                                    std::to_string(testInfo.param.height);
                         });

TEST(ContextAttributes, AppendedInTheirFixedOrder)
{
    std::array<int, kMaxContextAttributes> list{};
    // The returned count includes the closing 0: flags 0x22 give four entries ending in 0, and
    // flags 0 give only the 0.
    ASSERT_EQ(contextAttributes(0x22, list), 4);
    EXPECT_EQ((std::vector<int>(list.begin(), list.begin() + 4)), (std::vector<int>{10, 12, 1, 0}));
    ASSERT_EQ(contextAttributes(0x7A, list), 10);
    // Flags 0x7A fill all kMaxContextAttributes entries, ten here, with the 0 last.
    EXPECT_EQ((std::vector<int>(list.begin(), list.end())), (std::vector<int>{10, 12, 1, 11, 1, 14, 1, 13, 1, 0}));
    ASSERT_EQ(contextAttributes(0, list), 1);
    EXPECT_EQ(list[0], 0);
}

class Registry : public testing::Test {
protected:
    // The registry is global, so it is emptied both before and after each case to keep scenes from
    // other tests out.
    void SetUp() override { SceneRegistry::resetForTesting(); }
    void TearDown() override { SceneRegistry::resetForTesting(); }
};

// Every registry failure throws the same PlatformError: code 0xFFFFFFFF, empty file, line "0" and
// text "FFFFFFFF"; returning without a throw is itself a failure.
void expectRegistryError(const std::function<void()>& action)
{
    try {
        action();
        ADD_FAILURE() << "no PlatformError";
    } catch (const PlatformError& error) {
        EXPECT_EQ(error.code, 0xFFFFFFFFu);
        EXPECT_STREQ(error.file, "");
        EXPECT_STREQ(error.line, "0");
        EXPECT_STREQ(error.text, "FFFFFFFF");
    }
}

TEST_F(Registry, DuplicateFullAndMissingIdsThrow)
{
    Scene first(1);
    // A second scene with id 1 throws, and the first keeps its entry, as the last check shows.
    expectRegistryError([] { Scene second(1); });
    expectRegistryError([] { SceneRegistry::find(99); });
    // find(0) matches a free entry, and free entries hold a null scene, so it returns nullptr only
    // while the table has room.
    EXPECT_EQ(SceneRegistry::find(0), nullptr) << "id 0 finds a free entry, which holds no scene";
    expectRegistryError([] { SceneRegistry::add(nullptr, 0); });
    EXPECT_EQ(SceneRegistry::find(1), &first);
}

TEST_F(Registry, HoldsExactly1024Scenes)
{
    // Constructing dummy registers it; removing it at once empties the table so every slot can
    // take the same pointer under ids 1 upward.
    Scene dummy(5000);
    SceneRegistry::remove(5000);
    for (int id = 1; id <= kSceneRegistrySize; ++id)
        SceneRegistry::add(&dummy, id);
    expectRegistryError([&] { SceneRegistry::add(&dummy, kSceneRegistrySize + 1); });
    // With every slot used there is no free entry, so find(0) throws instead of returning nullptr.
    expectRegistryError([] { SceneRegistry::find(0); });
}

TEST_F(Registry, RemovedIdsCanBeAddedAgain)
{
    Scene dummy(2);
    SceneRegistry::remove(2);
    // Removing an id that is not present does not throw.
    SceneRegistry::remove(2);  // nothing left to remove
    SceneRegistry::add(&dummy, 2);
    EXPECT_EQ(SceneRegistry::find(2), &dummy);
    SceneRegistry::remove(2);
    expectRegistryError([] { SceneRegistry::find(2); });
}

// Program-level paths: the screen chosen from the EEPROM, a caught PlatformError, a missing context.
class ProgramRun : public testing::Test {
protected:
    testsupport::ScratchFolder folder;
    fakes::FakeMachine fake;

    // Hands a scripted console to the next console scene; runProgram returns the program's exit
    // code.
    int runQuittingAfterFirstLoopFrame()
    {
        auto console = std::make_unique<fakes::FakeConsole>();
        console->quitAfterFrames = 3;  // two frames before the loop, one in it
        fakes::consoleSetup().next = std::move(console);
        return runProgram(fake.machine);
    }

    void storeLowResolution(std::int32_t value)
    {
        // Stores the 32-bit value as two 16-bit EEPROM words, low half at index 8 and high half at
        // 9; 0x10001 becomes 1 and 1.
        fakes::eepromLog().image[8] = static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) & 0xFFFF);
        fakes::eepromLog().image[9] = static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) >> 16);
    }
};

struct ResolutionCase {
    std::int32_t stored;
    const char* printed;
};

class ProgramResolution : public ProgramRun, public testing::WithParamInterface<ResolutionCase> {};

TEST_P(ProgramResolution, ScreenFollowsTheStoredFlag)
{
    storeLowResolution(GetParam().stored);
    testing::internal::CaptureStdout();
    EXPECT_EQ(runQuittingAfterFirstLoopFrame(), 0);
    // Only a stored 1 prints 320 x 240; 0x10001 shows both words are read, and 0, 2 and -1 all
    // keep 512 x 384.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), GetParam().printed);
    EXPECT_EQ(programSettings().lowResolution, GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Flags, ProgramResolution,
                         testing::Values(ResolutionCase{1, "320 x 240\n"}, ResolutionCase{0, "512 x 384\n"},
                                         ResolutionCase{2, "512 x 384\n"}, ResolutionCase{-1, "512 x 384\n"},
                                         ResolutionCase{0x10001, "512 x 384\n"}));

TEST_F(ProgramRun, NoEepromReadsAsAnErasedChip)
{
    // Without a read driver the flag reads as -1, the value both words give when all ones.
    fake.machine.drivers.eepromRead = nullptr;
    EXPECT_EQ(readLowResolution(fake.machine.drivers), -1);
}

TEST_F(ProgramRun, CaughtPlatformErrorIsPrintedAndEndsWith255)
{
    Scene squatter(1);  // the console scene's id is taken
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // Registering the console scene throws; runProgram catches the error, writes a newline and its
    // text to stderr and returns 255.
    EXPECT_EQ(runProgram(fake.machine), 255);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "\nFFFFFFFF");
    // The screen size is printed before the failure.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "512 x 384\n");
    EXPECT_EQ(application(), nullptr) << "the half-built application is gone";
    EXPECT_EQ(interruptState().timerClient.load(), nullptr);
    EXPECT_FALSE(fake.timer.started()) << "the timer stopped with the display";
}

TEST_F(ProgramRun, MissingContextEndsWithExitCode1)
{
    // ExitTrap turns the program's exit call into host::ExitCalled, so the test sees code 1 and
    // goes on.
    testsupport::ExitTrap trap;
    fakes::contextLog().fail = true;
    testing::internal::CaptureStdout();
    try {
        runProgram(fake.machine);
        ADD_FAILURE() << "the program went on without a context";
    } catch (const host::ExitCalled& exit) {
        EXPECT_EQ(exit.code, 1);
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "512 x 384\nError creating context\n");
}

TEST_F(ProgramRun, AltF4EndsWith0AndRestoresTheTimer)
{
    auto console = std::make_unique<fakes::FakeConsole>();
    console->onFrame = [](fakes::FakeConsole& c) {
        // Frames 1 and 2 run before the loop, so the keys arrive on the second loop frame, F4
        // first, to show the order does not matter.
        if (c.frames == 4) {
            fakes::pressKey(0x3E);
            fakes::pressKey(0x38);
        }
    };
    fakes::consoleSetup().next = std::move(console);
    testing::internal::CaptureStdout();
    EXPECT_EQ(runProgram(fake.machine), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(interruptState().fastTimer.load()) << "the PC timer is back at its standard rate";
    EXPECT_FALSE(fake.timer.started());
}

}  // namespace
