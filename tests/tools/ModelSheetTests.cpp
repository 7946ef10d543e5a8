// The capture tool's model sheet: every model of the built data set, drawn by the game, each in its own cell. A model
// that draws nothing leaves its cell the background colour, which is the fault these tests are here to catch.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/GlTestContext.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/CaptureTestContext.h"
#include "tools/capture/Capture.h"
#include "tools/capture/PngFile.h"

namespace {

using capture::RgbImage;

// A label pixel is one whose red channel is above this value.
constexpr int kLabelThreshold = 200;  // the slot numbers are white

// Only an exact match with the sheet background counts as empty, so any blended edge pixel counts
// as drawn.
bool isBackground(const std::uint8_t* p)
{
    return p[0] == capture::kSheetBackground[0] && p[1] == capture::kSheetBackground[1] &&
           p[2] == capture::kSheetBackground[2];
}

// Pixels of the cell's model square that are not the background.
int drawnPixels(const RgbImage& image, int cell)
{
    // Cells run row by row: cell c sits at column c % kSheetColumns and row c / kSheetColumns. The
    // model square fills the top-left kSheetModelSize pixels of the cell.
    const int x0 = (cell % capture::kSheetColumns) * capture::kSheetCellWidth;
    const int y0 = (cell / capture::kSheetColumns) * capture::kSheetCellHeight;
    int count = 0;
    for (int y = y0; y < y0 + capture::kSheetModelSize; ++y)
        for (int x = x0; x < x0 + capture::kSheetModelSize; ++x)
            count += isBackground(image.pixel(x, y)) ? 0 : 1;
    return count;
}

int labelPixels(const RgbImage& image, int cell)
{
    const int x0 = (cell % capture::kSheetColumns) * capture::kSheetCellWidth;
    // The label strip lies just below the model square and spans the cell's full width,
    // kSheetLabelHeight rows tall.
    const int y0 = (cell / capture::kSheetColumns) * capture::kSheetCellHeight + capture::kSheetModelSize;
    int count = 0;
    for (int y = y0; y < y0 + capture::kSheetLabelHeight; ++y)
        for (int x = x0; x < x0 + capture::kSheetCellWidth; ++x)
            count += image.pixel(x, y)[0] > kLabelThreshold ? 1 : 0;
    return count;
}

// 'ran' stays false when the options are refused or the capture fails, and 'error' then holds the
// reason. 'slots' receives the slot drawn in each cell, in cell order.
struct Sheet {
    bool ran = false;
    std::string error;
    std::vector<int> slots;
    RgbImage image;
};

Sheet drawSheet(const testsupport::ScratchFolder& folder, std::vector<const char*> extra)
{
    // The arguments mirror a command line for vork_capture. The test's extra options are added
    // after '--models'.
    std::vector<const char*> arguments = {"vork_capture", "--data", VORK_DATA_DIR, "--models", "models.png"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    Sheet sheet;
    capture::CaptureOptions options;
    if (!capture::parseOptions(static_cast<int>(arguments.size()), arguments.data(), options, sheet.error))
        return sheet;
    // Replaces the capture's own context with a test context one sheet page in size.
    options.createContext = testsupport::captureTestContext<capture::kSheetWidth, capture::kSheetPageHeight>;
    // The capture writes the drawn slots through this pointer, and 'sheet' outlives the runCapture
    // call.
    options.sheet.drawnSlots = &sheet.slots;
    sheet.ran = capture::runCapture(options, sheet.error);
    // A missing or unreadable picture leaves 'ran' true but records the error.
    if (sheet.ran && !capture::readPng(folder.file("models.png"), sheet.image))
        sheet.error = "no picture written";
    return sheet;
}

class ModelSheet : public testing::Test {
protected:
    void SetUp() override
    {
        // Without an offscreen GL context the test is skipped, not failed.
        if (!testsupport::GlTestContext::makeCurrent(capture::kSheetWidth, capture::kSheetPageHeight))
            GTEST_SKIP() << testsupport::GlTestContext::failure();
    }

    testsupport::ScratchFolder folder_;
};

TEST_F(ModelSheet, EveryModelOfTheDataSetDrawsSomethingInItsCellWithItsNumberBelow)
{
    const Sheet sheet = drawSheet(folder_, {});
    ASSERT_TRUE(sheet.ran) << sheet.error;
    // Aircraft, enemies, bosses, items and scenery below 400, shots and effects above.
    ASSERT_GE(sheet.slots.size(), 90u);
    EXPECT_EQ(sheet.slots.front(), 0);
    EXPECT_GE(sheet.slots.back(), 400);
    // Rows round up: 95 slots in rows of 10 would need 10 rows.
    const int rows = static_cast<int>((sheet.slots.size() + capture::kSheetColumns - 1) / capture::kSheetColumns);
    ASSERT_EQ(sheet.image.width, capture::kSheetWidth);
    // The written image is exactly as many cells high as there are rows, however tall the page the
    // context was made for.
    ASSERT_EQ(sheet.image.height, rows * capture::kSheetCellHeight);
    for (std::size_t cell = 0; cell < sheet.slots.size(); ++cell) {
        const int slot = sheet.slots[cell];
        EXPECT_GT(drawnPixels(sheet.image, static_cast<int>(cell)), 0) << "slot " << slot << " draws nothing";
        EXPECT_GT(labelPixels(sheet.image, static_cast<int>(cell)), 0) << "slot " << sheet.slots[cell];
    }
    // The cells after the last model stay empty.
    for (int cell = static_cast<int>(sheet.slots.size()); cell < rows * capture::kSheetColumns; ++cell)
        EXPECT_EQ(drawnPixels(sheet.image, cell) + labelPixels(sheet.image, cell), 0) << cell;
}

TEST_F(ModelSheet, ASlotRangeAndALevelOfDetailDrawOnlyThoseSlots)
{
    // Asks for slots 400 to 599 at detail level 2 on course 3; only the slot range and the drawn
    // pixels are checked.
    const Sheet sheet = drawSheet(folder_, {"--slots", "400-599", "--level", "2", "--course", "3"});
    ASSERT_TRUE(sheet.ran) << sheet.error;
    ASSERT_FALSE(sheet.slots.empty());
    EXPECT_GE(sheet.slots.front(), 400);
    for (std::size_t cell = 0; cell < sheet.slots.size(); ++cell)
        EXPECT_GT(drawnPixels(sheet.image, static_cast<int>(cell)), 0) << "slot " << sheet.slots[cell];
}

TEST(ModelSheetOptions, BadValuesAreRefusedWithTheirReason)
{
    const struct {
        std::vector<const char*> arguments;
        const char* error;
    } cases[] = {
        {{"--level", "3"}, "bad level of detail '3' (0..2)"},
        {{"--slots", "10-5"}, "bad slot range '10-5' (A-B within 0..599)"},
        {{"--slots", "0-600"}, "bad slot range '0-600' (A-B within 0..599)"},
        {{"--slots", "x"}, "bad slot range 'x' (A-B within 0..599)"},
        {{"--course", "8"}, "bad course '8' (0..7)"},
        {{"--shot", "3=a.png"}, "--models takes no --shot or --frames"},
    };
    for (const auto& c : cases) {
        // Each case adds a bad option after a valid '--models m.png'. The last case shows that
        // '--models' refuses '--shot'.
        std::vector<const char*> arguments = {"vork_capture", "--models", "m.png"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        capture::CaptureOptions options;
        std::string error;
        EXPECT_FALSE(capture::parseOptions(static_cast<int>(arguments.size()), arguments.data(), options, error));
        EXPECT_EQ(error, c.error);
    }
    // A single slot number such as '7' is read as the range 7 to 7.
    std::vector<const char*> good = {"vork_capture", "--models", "m.png", "--slots", "7", "--level", "1"};
    capture::CaptureOptions options;
    std::string error;
    ASSERT_TRUE(capture::parseOptions(static_cast<int>(good.size()), good.data(), options, error)) << error;
    EXPECT_EQ(options.sheet.firstSlot, 7);
    EXPECT_EQ(options.sheet.lastSlot, 7);
    EXPECT_EQ(options.sheet.level, 1);
}

}  // namespace
