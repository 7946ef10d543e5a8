/*
 * Checks how platform errors are reported: ErrorContext's message, report and terminate, the free
 * terminateError and logError, and PlatformError's stderr dump. Each path prints a header plus a
 * tab-indented formatted line to stdout. Terminations also rewrite ERROR.TXT, call the termination
 * hook and exit with 255. Within the fixture an exit surfaces as host::ExitCalled, which
 * exitCodeOf catches, while the death tests let the real process end.
 */
#include "platform/ErrorContext.h"
#include "platform/PlatformError.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/ConsoleKeyReader.h"
#include "host/Exit.h"
#include "tests/support/TestSupport.h"

namespace {

using platform::ErrorContext;

// Global so a plain function pointer can count calls; each test that uses it zeroes it first.
int hookCalls = 0;
void countingHook() { ++hookCalls; }

// Runs `action`, which must end the program, and returns its exit code.
template <typename Action>
int exitCodeOf(Action action)
{
    try {
        action();
    } catch (const host::ExitCalled& exit) {
        return exit.code;
    }
    // Reached only if the action came back normally; -1 is neither 0 nor 255, so no expected exit
    // code can match it.
    ADD_FAILURE() << "the action returned";
    return -1;
}

class ErrorReporting : public testing::Test {
protected:
    // The hook, key reader and log folder are process-wide, so each is cleared here to keep one
    // test's settings out of the next.
    void TearDown() override
    {
        platform::terminationHook = nullptr;
        host::setConsoleKeyReader(nullptr);
        platform::setErrorLogFolder(nullptr);
    }
    // With no log folder set, ERROR.TXT lands in this scratch folder, which is why the tests read
    // it from here.
    testsupport::ScratchFolder folder;
    testsupport::ExitTrap trap;
};

TEST_F(ErrorReporting, TerminatePrintsLogsCallsTheHookAndEndsWith255)
{
    const ErrorContext stage("class Stage");
    // Set after the ErrorContext is built, because construction clears the hook, as
    // ConstructionReplacesTheTerminationHook shows.
    platform::terminationHook = countingHook;
    hookCalls = 0;

    testing::internal::CaptureStdout();
    const int code = exitCodeOf([&] { stage.terminate("can't open file %s in loadFrom()", "Stage\\Course3.dat"); });
    const std::string out = testing::internal::GetCapturedStdout();

    // Stdout and the log carry the same text: "Error in <context> - Termination", then a tab and
    // the formatted message.
    const std::string expected = "Error in class Stage - Termination\n\tcan't open file Stage\\Course3.dat in loadFrom()\n";
    EXPECT_EQ(code, 255);
    EXPECT_EQ(out, expected);
    EXPECT_EQ(folder.read("ERROR.TXT"), expected);
    EXPECT_EQ(hookCalls, 1);
}

TEST_F(ErrorReporting, MessagePrintsAndGoesOn)
{
    const ErrorContext shape("class Shape");
    testing::internal::CaptureStdout();
    shape.message("bad face %d", 7);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error in class Shape - Message\n\tbad face 7\n");
    // A message prints and returns without creating the log.
    EXPECT_FALSE(folder.exists("ERROR.TXT"));
}

// Each termination rewrites the log, so "first" is gone. logError appends only its bare line "x 1"
// to the file, though stdout still shows the full "Error\n\t" header.
TEST_F(ErrorReporting, TheLogKeepsTheLastTerminationAndTakesLoggedLines)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(exitCodeOf([] { platform::terminateError("first"); }), 255);
    EXPECT_EQ(exitCodeOf([] { platform::terminateError("not enough memory to allocate console"); }), 255);
    platform::logError("x %d", 1);
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_EQ(folder.read("ERROR.TXT"), "Error\n\tnot enough memory to allocate console\nx 1\n");
    EXPECT_EQ(out, "Error\n\tfirst\nError\n\tnot enough memory to allocate console\nError\n\tx 1\n");
}

// Once a folder is set, later terminations and logError calls write there; passing nullptr sends
// the next log back to the default place.
TEST_F(ErrorReporting, TheLogGoesToTheFolderAToolNames)
{
    std::filesystem::create_directories(folder.file("logs"));
    platform::setErrorLogFolder(folder.file("logs").c_str());
    testing::internal::CaptureStdout();
    EXPECT_EQ(exitCodeOf([] { platform::terminateError("elsewhere"); }), 255);
    platform::logError("and more");
    platform::setErrorLogFolder(nullptr);
    EXPECT_EQ(exitCodeOf([] { platform::terminateError("back"); }), 255);
    // Captured only to keep it off the console; only the file contents are checked.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(folder.read("logs/ERROR.TXT"), "Error\n\telsewhere\nand more\n");
    EXPECT_EQ(folder.read("ERROR.TXT"), "Error\n\tback\n");
}

// Keys are case-insensitive and anything other than O or C prompts again. Trace for "xo": x prints
// the prompt and asks again, o returns, giving 2 prompts and exit code 0.
TEST_F(ErrorReporting, ReportAsksUntilOkOrCancel)
{
    struct Case {
        std::string keys;
        int expectedExit;  // 0: returned
        int prompts;
    };
    const std::vector<Case> cases = {
        {"xo", 0, 2}, {"O", 0, 1}, {"c", 255, 1}, {"?C", 255, 2}, {"", 255, 1},  // end of input cancels
    };
    const ErrorContext texture("struct Texture");
    for (const Case& c : cases) {
        // Prefilled on every case so the last check can show that a report leaves the log alone.
        folder.write("ERROR.TXT", "before\n");
        std::size_t next = 0;
        // Once the keys run out the reader answers 'C', so an empty string cancels after one
        // prompt.
        host::setConsoleKeyReader([&] { return next < c.keys.size() ? c.keys[next++] : 'C'; });

        testing::internal::CaptureStdout();
        int code = 0;
        try {
            texture.report("no %s", "file");
        } catch (const host::ExitCalled& exit) {
            code = exit.code;
        }
        const std::string out = testing::internal::GetCapturedStdout();

        std::string expected = "Error in struct Texture - Report\n\tno file\n";
        for (int i = 0; i < c.prompts; ++i)
            expected += "(O)k / (C)ancel\n";
        EXPECT_EQ(code, c.expectedExit) << c.keys;
        EXPECT_EQ(out, expected) << c.keys;
        EXPECT_EQ(folder.read("ERROR.TXT"), "before\n") << "a report never touches the log";
    }
}

TEST_F(ErrorReporting, AnOverlongMessageIsCutToItsBuffer)
{
    const std::string huge(5000, 'k');
    testing::internal::CaptureStdout();
    platform::logError("%s", huge.c_str());
    const std::string out = testing::internal::GetCapturedStdout();
    // A 5000-character argument comes out as kTextSize - 1 characters, the rest dropped.
    EXPECT_EQ(out, "Error\n\t" + std::string(platform::kTextSize - 1, 'k') + "\n");
}

TEST_F(ErrorReporting, ConstructionReplacesTheTerminationHook)
{
    platform::terminationHook = countingHook;
    const ErrorContext fresh("struct Strip");
    // Any ErrorContext construction nulls the process-wide hook, whatever was set before.
    EXPECT_EQ(platform::terminationHook, nullptr);
}

// With no file, only a newline and the code as eight uppercase hex digits go out. With a file,
// filename, line and code come first on \r\n-separated lines, then a blank line and "Error: ".
TEST(PlatformErrorPrint, ShortAndLongForms)
{
    testing::internal::CaptureStderr();
    platform::PlatformError(0xFFFFFFFFu, nullptr, 0).print();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "\nFFFFFFFF");

    testing::internal::CaptureStderr();
    platform::PlatformError(0x1234, "a.cpp", 12).print();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "\nFilename: a.cpp\r\nLine: 12\r\nErrCode: 00001234\r\n\r\nError: 00001234");
}

TEST(PlatformErrorPrint, OverlongFileNameIsCut)
{
    const std::string name(400, 'f');
    const platform::PlatformError error(1, name.c_str(), 3);
    // The stored name keeps only the first 255 characters of a 400-character one.
    EXPECT_EQ(std::string(error.file), std::string(255, 'f'));
}

TEST(ErrorReportingDeathTest, TerminationReallyEndsTheProcessWith255)
{
    // The threadsafe style runs the death statement in a freshly started copy of the test binary,
    // so no ExitTrap applies and the real exit code is seen.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const ErrorContext console("class Console");
    EXPECT_EXIT(console.terminate("boom"), testing::ExitedWithCode(255), "");
}

}  // namespace
