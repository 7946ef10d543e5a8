// The capture tool runs the real game headless through power-on and the operator menu, and its pictures show what
// a person at the cabinet would see: the loader's log, the menu's texts, the grid and the colour bars; the ending's
// tour, the trace of a short game, and the start steps refused before a run.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/OperatorMenuTexts.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/CaptureTestContext.h"
#include "tools/capture/Capture.h"
#include "tools/capture/PngFile.h"

namespace {

using capture::RgbImage;

// Frames of the operator tour script.
constexpr int kLoadingFrame = 5;     // the log is half written
constexpr int kLoadedFrame = 12;     // the loader's last frame
constexpr int kMenuFrame = 25;
constexpr int kGridFrame = 40;
constexpr int kColorFrame = 60;
constexpr int kClosedFrame = 80;
constexpr int kLogLineHeight = 14;   // font 1
constexpr int kGridCell = 16;
constexpr int kColorSteps = 16;

int brightness(const RgbImage& image, int x, int y)
{
    const std::uint8_t* p = image.pixel(x, y);
    return std::max({p[0], p[1], p[2]});
}

// Pixels in [x0, x1) x [y0, y1) brighter than `threshold`.
int litPixels(const RgbImage& image, int x0, int y0, int x1, int y1, int threshold = 32)
{
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            count += brightness(image, x, y) > threshold ? 1 : 0;
    return count;
}

// Runs the tool with `arguments` (after the program's name) on the test program's context; false and `error` when
// the command line or the run fails.
bool runTour(std::vector<std::string> arguments, std::string& error)
{
    arguments.insert(arguments.begin(), "vork_capture");
    std::vector<const char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    capture::CaptureOptions options;
    if (!capture::parseOptions(static_cast<int>(argv.size()), argv.data(), options, error))
        return false;
    options.createContext = testsupport::captureTestContext<capture::kScreenWidth, capture::kScreenHeight>;
    return capture::runCapture(options, error);
}

// A tour run once for its suite, in a scratch folder; its tests skip without a headless context.
class TourSuite : public testing::Test {
protected:
    void SetUp() override
    {
        if (!ran_ && error_.rfind("no headless OpenGL context", 0) == 0)
            GTEST_SKIP() << error_;
        ASSERT_TRUE(ran_) << error_;
    }
    static void TearDownTestSuite() { folder_.reset(); }

    static inline std::unique_ptr<testsupport::ScratchFolder> folder_;
    static inline bool ran_ = false;
    static inline std::string error_;
};

class CaptureTour : public TourSuite {
protected:
    static void SetUpTestSuite()
    {
        folder_ = std::make_unique<testsupport::ScratchFolder>();
        ran_ = runTour({"--data", VORK_DATA_DIR, "--script", VORK_CAPTURE_TOUR, "--trace", "trace.txt", "--shot",
                        "5=loading.png", "--shot", "12=loaded.png", "--shot", "25=menu.png", "--shot", "40=grid.png",
                        "--shot", "60=color.png", "--shot", "80=closed.png"},
                       error_);
    }

    static RgbImage shot(const char* name)
    {
        RgbImage image;
        EXPECT_TRUE(capture::readPng(folder_->file(name), image)) << name;
        EXPECT_EQ(image.width, capture::kScreenWidth);
        EXPECT_EQ(image.height, capture::kScreenHeight);
        return image;
    }
};

TEST_F(CaptureTour, ThePowerOnLogGrowsLineByLineFromTheTopLeft)
{
    const RgbImage loading = shot("loading.png");
    const RgbImage loaded = shot("loaded.png");
    if (HasFailure())
        return;
    // ">start VORK 3D initialization process" on the first line, then the steps below it.
    EXPECT_GT(litPixels(loading, 0, 0, 200, kLogLineHeight), 150);
    EXPECT_GT(litPixels(loading, 0, 0, 512, kLogLineHeight, 250), 100);
    const auto linesWithText = [](const RgbImage& image) {
        int lines = 0;
        for (int y = 0; y + kLogLineHeight <= image.height; y += kLogLineHeight)
            lines += litPixels(image, 0, y, image.width, y + kLogLineHeight) > 20 ? 1 : 0;
        return lines;
    };
    EXPECT_GE(linesWithText(loading), 3);
    EXPECT_GT(linesWithText(loaded), linesWithText(loading));
    // The log is white on black and leaves the lower half of the screen empty.
    EXPECT_EQ(litPixels(loaded, 0, 192, 512, 384), 0);
    EXPECT_GT(litPixels(loaded, 0, 0, 512, 192, 250), 500);
}

TEST_F(CaptureTour, TheMenuShowsItsTitleInGreyAndTheSelectedItemInWhite)
{
    const RgbImage menu = shot("menu.png");
    if (HasFailure())
        return;
    const console::MenuLayout& layout = console::kMenuLayoutHigh;
    // "VORK3D CONFIGURATION": grey, never white.
    const int titleX1 = layout.titleX + 240;
    const int titleY1 = layout.titleY + kLogLineHeight;
    EXPECT_GT(litPixels(menu, layout.titleX, layout.titleY, titleX1, titleY1), 200);
    EXPECT_EQ(litPixels(menu, layout.titleX, layout.titleY, titleX1, titleY1, 200), 0);
    // "DIFFICULTY LEVEL", under the cursor, in white (font 1 is smoothed, so only the glyphs' cores are full white); "COINS FOR PLAY" below it in grey.
    const int item0 = layout.itemY;
    const int item1 = layout.itemY + layout.itemStep;
    EXPECT_GT(litPixels(menu, layout.itemX, item0, layout.valueX, item0 + kLogLineHeight, 250), 80);
    EXPECT_GT(litPixels(menu, layout.itemX, item1, layout.valueX, item1 + kLogLineHeight), 150);
    EXPECT_EQ(litPixels(menu, layout.itemX, item1, layout.valueX, item1 + kLogLineHeight, 200), 0);
    // Both players' lever boxes: a frame with the centred dot inside.
    for (const int offset : {0, capture::kScreenWidth / 2}) {
        const int h = capture::kScreenHeight;
        const int dotX = offset + (layout.dotX0 + layout.dotX1) / 2;
        const int dotY = h - (layout.dotUp0 + layout.dotUp1) / 2;
        EXPECT_GT(brightness(menu, dotX, dotY), 250) << offset;
        EXPECT_EQ(brightness(menu, offset + layout.leverX0 + 4, dotY), 0) << offset;
    }
}

TEST_F(CaptureTour, TheGridHasWhiteLinesEverySixteenPixels)
{
    const RgbImage grid = shot("grid.png");
    if (HasFailure())
        return;
    // Each cell is a rectangle from 16c to 16c + 15, so lines come in pairs at the cell borders.
    int lineColumns = 0;
    int darkColumns = 0;
    const int y = kGridCell * 5 + kGridCell / 2;
    for (int x = 0; x < grid.width; ++x) {
        const int inCell = x % kGridCell;
        const bool line = inCell == 0 || inCell == kGridCell - 1;
        if (line)
            lineColumns += brightness(grid, x, y) > 250 ? 1 : 0;
        else
            darkColumns += brightness(grid, x, y) == 0 ? 1 : 0;
    }
    EXPECT_EQ(lineColumns, 2 * grid.width / kGridCell);
    EXPECT_EQ(darkColumns, grid.width - 2 * grid.width / kGridCell);
    int lineRows = 0;
    const int x = kGridCell * 7 + kGridCell / 2;
    for (int row = 1; row < grid.height / kGridCell; ++row)
        lineRows += brightness(grid, x, kGridCell * row) > 250 && brightness(grid, x, kGridCell * row - 1) > 250 &&
                    brightness(grid, x, kGridCell * row + kGridCell / 2) == 0;
    EXPECT_EQ(lineRows, grid.height / kGridCell - 1);
}

TEST_F(CaptureTour, TheColourBarsRiseInSixteenStepsInFourBands)
{
    const RgbImage bars = shot("color.png");
    if (HasFailure())
        return;
    const int band = bars.height / 4;
    const int channelsOf[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
    for (int b = 0; b < 4; ++b) {
        for (int i = 0; i < kColorSteps; ++i) {
            const int x = (2 * i + 1) * bars.width / (2 * kColorSteps);
            const std::uint8_t* p = bars.pixel(x, band * b + band / 2);
            const int level = 255 * (i + 1) / kColorSteps;
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(p[c], channelsOf[b][c] * level, 1) << "band " << b << " step " << i << " channel " << c;
        }
    }
}

TEST_F(CaptureTour, TheTraceFollowsTheGameStatesAndTheMenu)
{
    const std::string trace = folder_->read("trace.txt");
    const char* const lines[] = {
        "frame 0 state 0 sub 1 menu 0 screen 0 players 0 0 credits 0 coins 0 fade -",
        "frame 13 state 1 sub 0 menu 0 screen 0 players 0 0 credits 0 coins 0 fade -",
        // The title's set-up with its music, then its first logo picture (no credits), which stands still under
        // the menu.
        "frame 14 state 1 sub 1 menu 0 screen 0 players 0 0 credits 0 coins 0 fade - music 11",
        "frame 20 state 1 sub 1 menu 1 screen 0 players 0 0 credits 0 coins 0 fade -",
        "frame 36 state 1 sub 1 menu 1 screen 1 players 0 0 credits 0 coins 0 fade -",
        "frame 54 state 1 sub 1 menu 1 screen 2 players 0 0 credits 0 coins 0 fade -",
        "frame 72 state 1 sub 1 menu 0 screen 0 players 0 0 credits 0 coins 0 fade -",
    };
    for (const char* line : lines)
        EXPECT_NE(trace.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << trace;
    EXPECT_FALSE(folder_->exists("ERROR.TXT"));
}

// The ending's tour: the first intro introduces the last course, its play begins near the end, and the ending
// follows; once the view has narrowed, the 3-D picture fills the left half and the right half waits black for the
// staff roll.
class CaptureEnding : public TourSuite {
protected:
    static void SetUpTestSuite()
    {
        folder_ = std::make_unique<testsupport::ScratchFolder>();
        ran_ = runTour({"--data", VORK_DATA_DIR, "--script", VORK_CAPTURE_ENDING, "--start-course", "5",
                        "--start-step", "66000", "--trace", folder_->file("trace.txt"), "--shot",
                        "270=" + folder_->file("split.png")},
                       error_);
    }
};

TEST_F(CaptureEnding, TheLastCourseLeadsToTheEnding)
{
    const std::string trace = folder_->read("trace.txt");
    // The intro of the course asked for, its play, the clear that skips, and the ending with its music.
    for (const char* line : {"frame 72 state 5 sub 0 menu 0 screen 0 players 2 0 credits 0 coins 0 fade - music stop",
                             "frame 94 state 6 sub 0 menu 0 screen 0 players 2 0 credits 0 coins 0 fade -",
                             "frame 167 state 7 sub 0 menu 0 screen 0 players 2 0 credits 0 coins 0 fade - music stop",
                             "frame 169 state 8 sub 0 menu 0 screen 0 players 2 0 credits 0 coins 0 fade - music stop",
                             "frame 170 state 8 sub 1 menu 0 screen 0 players 0 0 credits 0 coins 0 fade 100 music 9"})
        EXPECT_NE(trace.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << trace;
    EXPECT_FALSE(folder_->exists("ERROR.TXT"));
}

TEST_F(CaptureEnding, TheViewNarrowsToTheLeftHalf)
{
    RgbImage split;
    ASSERT_TRUE(capture::readPng(folder_->file("split.png"), split));
    const int view = 512 - 86 * 3;
    EXPECT_GT(litPixels(split, 0, 0, view, split.height), view * split.height * 9 / 10);
    EXPECT_EQ(litPixels(split, view, 0, split.width, split.height, 0), 0);
}

// A coin on the title's first logo picture and a start once the backdrop shows: the trace's lines of each frame
// that changes something, from power-on to the aircraft select's fade-in, as the screens time them.
class CaptureTrace : public TourSuite {
protected:
    static void SetUpTestSuite()
    {
        folder_ = std::make_unique<testsupport::ScratchFolder>();
        folder_->write("coin-start.txt", "20 coin\n21 none\n40 start\n41 none\n");
        ran_ = runTour({"--data", VORK_DATA_DIR, "--script", folder_->file("coin-start.txt"), "--frames", "62",
                        "--trace", folder_->file("trace.txt")},
                       error_);
    }
};

TEST_F(CaptureTrace, EachLineShowsTheFlowCreditsFadeAndSoundOfItsFrame)
{
    EXPECT_EQ(folder_->read("trace.txt"), R"(frame 0 state 0 sub 1 menu 0 screen 0 players 0 0 credits 0 coins 0 fade -
frame 1 state 0 sub 2 menu 0 screen 0 players 0 0 credits 0 coins 0 fade -
frame 2 state 0 sub 3 menu 0 screen 0 players 0 0 credits 0 coins 0 fade -
frame 3 state 0 sub 4 menu 0 screen 0 players 0 0 credits 0 coins 0 fade -
frame 4 state 0 sub 5 menu 0 screen 0 players 0 0 credits 0 coins 0 fade -
frame 5 state 0 sub 6 menu 0 screen 0 players 0 0 credits 0 coins 0 fade -
frame 6 state 0 sub 7 menu 0 screen 0 players 0 0 credits 0 coins 0 fade -
frame 7 state 0 sub 8 menu 0 screen 0 players 0 0 credits 0 coins 0 fade -
frame 8 state 0 sub 9 menu 0 screen 0 players 0 0 credits 0 coins 0 fade -
frame 9 state 0 sub 10 menu 0 screen 0 players 0 0 credits 0 coins 0 fade -
frame 10 state 0 sub 11 menu 0 screen 0 players 0 0 credits 0 coins 0 fade -
frame 11 state 0 sub 12 menu 0 screen 0 players 0 0 credits 0 coins 0 fade -
frame 12 state 0 sub 13 menu 0 screen 0 players 0 0 credits 0 coins 0 fade -
frame 13 state 1 sub 0 menu 0 screen 0 players 0 0 credits 0 coins 0 fade -
frame 14 state 1 sub 1 menu 0 screen 0 players 0 0 credits 0 coins 0 fade - music 11
frame 20 state 1 sub 1 menu 0 screen 0 players 0 0 credits 1 coins 0 fade - sound 26
frame 21 state 1 sub 3 menu 0 screen 0 players 0 0 credits 1 coins 0 fade 100
frame 22 state 1 sub 3 menu 0 screen 0 players 0 0 credits 1 coins 0 fade 90
frame 23 state 1 sub 3 menu 0 screen 0 players 0 0 credits 1 coins 0 fade 80
frame 24 state 1 sub 3 menu 0 screen 0 players 0 0 credits 1 coins 0 fade 70
frame 25 state 1 sub 3 menu 0 screen 0 players 0 0 credits 1 coins 0 fade 60
frame 26 state 1 sub 3 menu 0 screen 0 players 0 0 credits 1 coins 0 fade 50
frame 27 state 1 sub 3 menu 0 screen 0 players 0 0 credits 1 coins 0 fade 40
frame 28 state 1 sub 3 menu 0 screen 0 players 0 0 credits 1 coins 0 fade 30
frame 29 state 1 sub 3 menu 0 screen 0 players 0 0 credits 1 coins 0 fade 20
frame 30 state 1 sub 3 menu 0 screen 0 players 0 0 credits 1 coins 0 fade 10
frame 31 state 1 sub 3 menu 0 screen 0 players 0 0 credits 1 coins 0 fade 0
frame 32 state 1 sub 3 menu 0 screen 0 players 0 0 credits 1 coins 0 fade -
frame 40 state 1 sub 3 menu 0 screen 0 players 1 0 credits 0 coins 0 fade 0 sound 56
frame 41 state 1 sub 3 menu 0 screen 0 players 1 0 credits 0 coins 0 fade 14
frame 42 state 1 sub 3 menu 0 screen 0 players 1 0 credits 0 coins 0 fade 28
frame 43 state 1 sub 3 menu 0 screen 0 players 1 0 credits 0 coins 0 fade 42
frame 44 state 1 sub 3 menu 0 screen 0 players 1 0 credits 0 coins 0 fade 57
frame 45 state 1 sub 3 menu 0 screen 0 players 1 0 credits 0 coins 0 fade 71
frame 46 state 1 sub 3 menu 0 screen 0 players 1 0 credits 0 coins 0 fade 85
frame 47 state 1 sub 3 menu 0 screen 0 players 1 0 credits 0 coins 0 fade 100
frame 48 state 1 sub 4 menu 0 screen 0 players 1 0 credits 0 coins 0 fade 100
frame 49 state 4 sub 0 menu 0 screen 0 players 1 0 credits 0 coins 0 fade - music stop
frame 50 state 4 sub 1 menu 0 screen 0 players 1 0 credits 0 coins 0 fade 100 music 7 sound 50
frame 51 state 4 sub 1 menu 0 screen 0 players 1 0 credits 0 coins 0 fade 90
frame 52 state 4 sub 1 menu 0 screen 0 players 1 0 credits 0 coins 0 fade 80
frame 53 state 4 sub 1 menu 0 screen 0 players 1 0 credits 0 coins 0 fade 70
frame 54 state 4 sub 1 menu 0 screen 0 players 1 0 credits 0 coins 0 fade 60
frame 55 state 4 sub 1 menu 0 screen 0 players 1 0 credits 0 coins 0 fade 50
frame 56 state 4 sub 1 menu 0 screen 0 players 1 0 credits 0 coins 0 fade 40
frame 57 state 4 sub 1 menu 0 screen 0 players 1 0 credits 0 coins 0 fade 30
frame 58 state 4 sub 1 menu 0 screen 0 players 1 0 credits 0 coins 0 fade 20
frame 59 state 4 sub 1 menu 0 screen 0 players 1 0 credits 0 coins 0 fade 10
frame 60 state 4 sub 1 menu 0 screen 0 players 1 0 credits 0 coins 0 fade 0
frame 61 state 4 sub 1 menu 0 screen 0 players 1 0 credits 0 coins 0 fade -
)");
}

// Beyond the last step its commands lay out, a course has nothing more to play: the first play screen's course (the
// first one, or the one --start-course names) is read before the run. The last step itself is taken.
TEST(CaptureOptions, AStartStepBeyondTheCoursesLastStepIsRefused)
{
    testsupport::ScratchFolder folder;
    const struct {
        std::vector<std::string> arguments;
        const char* error;
    } cases[] = {
        {{"--start-step", "92501"}, "start step 92501 lies beyond the last step of course 0 (92500)"},
        {{"--start-course", "5", "--start-step", "78501"},
         "start step 78501 lies beyond the last step of course 5 (78500)"},
        {{"--start-course", "6", "--start-step", "99999"},
         "start step 99999 lies beyond the last step of course 6 (78500)"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {"--data", VORK_DATA_DIR, "--frames", "1"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        std::string error;
        EXPECT_FALSE(runTour(arguments, error));
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    const bool ran = runTour({"--data", VORK_DATA_DIR, "--frames", "1", "--start-step", "92500"}, error);
    EXPECT_FALSE(folder.exists("ERROR.TXT"));
    if (!ran && error.rfind("no headless OpenGL context", 0) == 0)
        GTEST_SKIP() << error;
    EXPECT_TRUE(ran) << error;
}

}  // namespace
