// The PTX writer: its bit layout, what the reader makes of its files, and its refusals.

#include <gtest/gtest.h>

#include <vector>

#include "engine/PtxCodec.h"
#include "host/Exit.h"
#include "tests/engine/PtxTestImages.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::PtxStatus;

class PtxWriter : public ::testing::Test {
protected:
    // Resets the codec before each test, so each encode starts from the same state.
    void SetUp() override { engine::ptxResetForTests(); }
};

TEST_F(PtxWriter, FlatBlockGivesTheHandCodedBytes)
{
    // Planes Y 148, Cb 108, Cr 168, A 254: DC values 10, -10, 20, 63 with end-of-block codes, padded with zeros.
    // RGB (204, 126, 113) converts to exactly those samples.
    const std::vector<std::uint8_t> rgba = ptxtest::flatImage(8, 8, 204, 126, 113, 254);
    std::vector<std::uint8_t> file;
    // The expected string is the same as kValidFile in the fault tests, which rely on it being a
    // valid file; changing one means changing the other.
    ASSERT_EQ(engine::writePtx(rgba.data(), 8, 8, 100, file), PtxStatus::ok);
    EXPECT_EQ(file, ptxtest::hexBytes("50 54 58 00 00 01 01 00 01 00 82 00 64 00 00 00 B5 40 E5 00 F5 00 EF E8"));
}

// side is both the width and the height. maxError bounds the largest difference at any RGBA byte,
// alpha included, and meanError the mean absolute difference per byte.
struct RoundTripCase {
    const char* name;
    int side;
    std::vector<std::uint8_t> rgba;
    int quality;
    int maxError;
    double meanError;
};

TEST_F(PtxWriter, RoundTripsWithinTheStatedError)
{
    const RoundTripCase cases[] = {
        {"flat colour", 256, ptxtest::flatImage(256, 256, 200, 100, 50, 255), 100, 2, 2.0},
        {"flat translucent", 64, ptxtest::flatImage(64, 64, 10, 240, 130, 77), 100, 2, 2.0},
        {"saturated red", 16, ptxtest::flatImage(16, 16, 255, 0, 0, 255), 100, 2, 2.0},
        {"saturated blue", 16, ptxtest::flatImage(16, 16, 0, 0, 255, 0), 100, 2, 2.0},
        {"smooth 256 x 256", 256, ptxtest::smoothImage(256, 256), 100, 8, 2.0},
        // Noise and hard checker edges: the lossy coder shows at single pixels, not on average.
        {"busy 256 x 256", 256, ptxtest::busyImage(256, 256), 100, 32, 5.0},
        {"smooth at quality 50", 128, ptxtest::smoothImage(128, 128), 50, 16, 3.0},
    };
    for (const RoundTripCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int width = c.side;
        std::vector<std::uint8_t> file;
        ASSERT_EQ(engine::writePtx(c.rgba.data(), width, width, c.quality, file), PtxStatus::ok);
        // Every image here must fit the reader's coded-data limit, or the decode below would
        // refuse it.
        EXPECT_LE(file.size() - engine::kPtxHeaderSize, static_cast<std::size_t>(engine::kPtxMaxCodedBytes));
        const ptxtest::Decoded decoded = ptxtest::decode(file);
        ASSERT_EQ(decoded.status, PtxStatus::ok);
        ASSERT_EQ(decoded.info.width, width);
        // The decoded buffer is kPtxMaxPixelBytes long; back covers only the bytes of this image.
        const std::span<const std::uint8_t> back(decoded.pixels.data(), c.rgba.size());
        EXPECT_LE(ptxtest::maxDifference(c.rgba, back), c.maxError);
        EXPECT_LE(ptxtest::meanDifference(c.rgba, back), c.meanError);
    }
}

TEST_F(PtxWriter, RgbRoundTrip)
{
    std::vector<std::uint8_t> rgb;
    const std::vector<std::uint8_t> rgba = ptxtest::smoothImage(32, 16);
    // Drops every fourth byte (alpha) to get a 32 x 16 RGB raster, a non-square size.
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
    std::vector<std::uint8_t> file;
    ASSERT_EQ(engine::encodePtx(rgb.data(), engine::kPtxFormatRgb, 32, 16, 100, file), PtxStatus::ok);
    // Offset 10 is the low byte of the type field in the header layout.
    EXPECT_EQ(file[10], engine::kPtxTypeRgb);
    const ptxtest::Decoded decoded = ptxtest::decode(file);
    ASSERT_EQ(decoded.status, PtxStatus::ok);
    EXPECT_EQ(decoded.info.format, engine::kPtxFormatRgb);
    // Steep gradients over few pixels: within 12 at single pixels.
    EXPECT_LE(ptxtest::maxDifference(rgb, std::span<const std::uint8_t>(decoded.pixels.data(), rgb.size())), 12);
}

TEST_F(PtxWriter, SameImageGivesTheSameBytes)
{
    const std::vector<std::uint8_t> rgba = ptxtest::busyImage(64, 64);
    std::vector<std::uint8_t> first;
    std::vector<std::uint8_t> second;
    ASSERT_EQ(engine::writePtx(rgba.data(), 64, 64, 90, first), PtxStatus::ok);
    // A noise image is encoded into `second` between the two encodes of the same image. The third
    // call must replace all of it, and nothing the noise encode left in the codec may change the
    // output.
    ASSERT_EQ(engine::writePtx(ptxtest::noiseImage(64, 64, 7).data(), 64, 64, 90, second), PtxStatus::ok);
    ASSERT_EQ(engine::writePtx(rgba.data(), 64, 64, 90, second), PtxStatus::ok);
    EXPECT_EQ(first, second);
}

TEST_F(PtxWriter, RefusesWhatTheReaderCannotRead)
{
    // big is 512 x 256 RGBA, large enough for every size these cases pass. 512 x 256 is 131,072
    // pixels, twice 65,536.
    const std::vector<std::uint8_t> big = ptxtest::flatImage(512, 256, 1, 2, 3, 4);
    const std::vector<std::uint8_t> noise = ptxtest::noiseImage(256, 256, 99);
    const std::vector<std::uint8_t> white = ptxtest::flatImage(8, 8, 255, 255, 255, 255);
    const struct {
        const char* name;
        const std::uint8_t* pixels;
        int type;
        int width;
        int height;
        int quality;
        PtxStatus status;
        const char* text;
    } cases[] = {
        {"width 12", big.data(), 3, 12, 8, 100, PtxStatus::notUnitOf8, "fix unit in 8 pixels"},
        {"height 0", big.data(), 3, 8, 0, 100, PtxStatus::notUnitOf8, "fix unit in 8 pixels"},
        {"width -8", big.data(), 3, -8, 8, 100, PtxStatus::notUnitOf8, "fix unit in 8 pixels"},
        {"type 4", big.data(), 4, 8, 8, 100, PtxStatus::notImplemented, "not implemented"},
        {"512 x 256", big.data(), 3, 512, 256, 100, PtxStatus::tooManyPixels, "image over 65536 pixels"},
        {"quality 0", big.data(), 3, 8, 8, 0, PtxStatus::qualityOutOfRange, "quality out of range"},
        {"quality 40000", big.data(), 3, 8, 8, 40000, PtxStatus::qualityOutOfRange, "quality out of range"},
        {"noise at quality 100", noise.data(), 3, 256, 256, 100, PtxStatus::tooLarge, "coded data over 65536 bytes"},
        {"white at quality 32767", white.data(), 3, 8, 8, 32767, PtxStatus::dcOverflow, "DC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // out starts non-empty, so each refusal must be seen to clear it.
        std::vector<std::uint8_t> out = {1, 2, 3};
        EXPECT_EQ(engine::encodePtx(c.pixels, c.type, c.width, c.height, c.quality, out), c.status);
        EXPECT_TRUE(out.empty());
        // The dcOverflow text is "DC" alone; the file writer prints it on the standard output as
        // "DC: " followed by more text.
        EXPECT_STREQ(engine::ptxStatusText(c.status), c.text);
    }
}

TEST_F(PtxWriter, AcOverflowReportsTheMagnitude)
{
    // Left half black, right half white at the finest quantisation: the first horizontal coefficient overflows.
    std::vector<std::uint8_t> stripes;
    for (int i = 0; i < 64; ++i) {
        // The 64 pixels are 8 rows of 8; in every row columns 0 to 3 are black and 4 to 7 white.
        const std::uint8_t v = i % 8 < 4 ? 0 : 255;
        stripes.insert(stripes.end(), {v, v, v, 255});
    }
    std::vector<std::uint8_t> out;
    int magnitude = 0;
    // magnitude is an out-parameter; on acOverflow the test expects it to be at least 1024.
    EXPECT_EQ(engine::encodePtx(stripes.data(), 3, 8, 8, 32767, out, &magnitude), PtxStatus::acOverflow);
    EXPECT_GE(magnitude, 1024);
}

class PtxWriteFile : public PtxWriter {
protected:
    // width is passed for both dimensions, so only square images go through here, always as
    // kPtxFormatRgba.
    int write(const char* name, const std::vector<std::uint8_t>& rgba, int width, int quality, std::string& errors,
              std::string& output)
    {
        // Both streams are captured before the call and read after the try, so both captures end
        // on the exit path too.
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        int code = 0;
        try {
            engine::ptxWrite(name, rgba.data(), engine::kPtxFormatRgba, width, width, quality);
        } catch (const host::ExitCalled& exit) {
            code = exit.code;
        }
        output = testing::internal::GetCapturedStdout();
        errors = testing::internal::GetCapturedStderr();
        return code;
    }

    testsupport::ScratchFolder folder_;
    testsupport::ExitTrap exitTrap_;
};

TEST_F(PtxWriteFile, WrittenFileReadsBack)
{
    const std::vector<std::uint8_t> rgba = ptxtest::smoothImage(64, 64);
    // The empty placeholder makes the Texture folder exist in the scratch folder before the writer
    // opens a file in it. The unopenable-file test shows a missing folder ends the program.
    folder_.write("Texture/placeholder", "");
    std::string errors;
    std::string output;
    ASSERT_EQ(write("Texture\\Tex01.raw", rgba, 64, 100, errors, output), 0);
    EXPECT_EQ(errors, "");
    std::vector<std::uint8_t> pixels(engine::kPtxMaxPixelBytes);
    int format = 0;
    int width = 0;
    int height = 0;
    // Called outside a try: an exit here would escape as host::ExitCalled and fail the test.
    engine::ptxRead("Texture\\Tex01.raw", std::span<std::uint8_t, engine::kPtxMaxPixelBytes>(pixels.data(), pixels.size()),
                    &format, &width, &height);
    EXPECT_EQ(width, 64);
    EXPECT_LE(ptxtest::maxDifference(rgba, std::span<const std::uint8_t>(pixels.data(), rgba.size())), 8);
}

TEST_F(PtxWriteFile, RefusedImageLeavesAnExistingFileAlone)
{
    folder_.write("Keep.raw", "old contents");
    const std::vector<std::uint8_t> rgba = ptxtest::flatImage(12, 12, 0, 0, 0, 0);
    std::string errors;
    std::string output;
    // 12 is not a multiple of 8. The old contents must survive, so the refusal has to come before
    // the file is replaced.
    EXPECT_EQ(write("Keep.raw", rgba, 12, 100, errors, output), -1);
    EXPECT_EQ(errors, "\nERROR: fix unit in 8 pixels\n");
    EXPECT_EQ(folder_.read("Keep.raw"), "old contents");
}

TEST_F(PtxWriteFile, DcOverflowPrintsOnTheStandardOutput)
{
    folder_.write("Keep.raw", "old contents");
    const std::vector<std::uint8_t> white = ptxtest::flatImage(8, 8, 255, 255, 255, 255);
    std::string errors;
    std::string output;
    EXPECT_EQ(write("Keep.raw", white, 8, 32767, errors, output), -1);
    // rfind from position 0 can only match at the start, so this is a starts-with check; the
    // output is printed when it fails.
    EXPECT_EQ(output.rfind("DC: ", 0), 0u) << output;
    EXPECT_EQ(folder_.read("Keep.raw"), "old contents");
}

TEST_F(PtxWriteFile, UnopenableFileEndsWithTheLibraryError)
{
    const std::vector<std::uint8_t> rgba = ptxtest::flatImage(8, 8, 0, 0, 0, 0);
    std::string errors;
    std::string output;
    EXPECT_EQ(write("NoFolder\\Out.raw", rgba, 8, 100, errors, output), -1);
    // This text ends with a newline, unlike the reader's missing-file message.
    EXPECT_EQ(errors, "\nCRTL ERROR: No such file or directory\nCRTL ERROR: NoFolder\\Out.raw\n");
}

}  // namespace

namespace {

TEST(PtxBlocks, RasterToBlocksAndBack)
{
    // 16 x 8 pixels of 3 bytes, each byte its own index: the first block holds the left 8 pixels of every row.
    std::vector<std::uint8_t> raster(16 * 8 * 3);
    // The cast wraps values past 255, but every position checked is below 256, so each checked
    // value still equals its index.
    for (std::size_t i = 0; i < raster.size(); ++i)
        raster[i] = static_cast<std::uint8_t>(i);
    std::vector<std::uint8_t> blocks(raster.size());
    engine::ptxBlocksFromRaster(raster.data(), blocks.data(), 16, 8, 3);
    // A raster row is 16 x 3 = 48 bytes and a block row 8 x 3 = 24. So blocks[24], the block's
    // second row, is raster[48]. The second block starts after 8 x 24 = 192 bytes with pixel 8 of
    // row 0, raster[24].
    EXPECT_EQ(blocks[24], raster[48]) << "second row of the first block";
    EXPECT_EQ(blocks[192], raster[24]) << "first row of the second block";
    std::vector<std::uint8_t> back(raster.size());
    engine::ptxRasterFromBlocks(blocks.data(), back.data(), 16, 8, 3);
    // The two conversions must be exact inverses for every byte.
    EXPECT_EQ(back, raster);
}

}  // namespace
