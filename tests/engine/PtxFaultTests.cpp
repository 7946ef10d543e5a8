// The PTX reader on files it must refuse: each case fails cleanly with its status, and the file reader ends the
// program with the codec's messages on the standard error stream.

#include <gtest/gtest.h>

#include <vector>

#include "engine/PtxCodec.h"
#include "host/Exit.h"
#include "tests/engine/PtxTestImages.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::PtxStatus;
using ptxtest::BitString;
using ptxtest::hexBytes;

// A valid 8 x 8 RGBA file: Y DC 10, Cb -10, Cr 20, A 63.
const char* const kValidFile = "50 54 58 00 00 01 01 00 01 00 82 00 64 00 00 00 B5 40 E5 00 F5 00 EF E8";

// Appends a coded body after a header so one header field can be tried against coded data; the
// header vector is taken by value and returned with the body added.
std::vector<std::uint8_t> withCoded(std::vector<std::uint8_t> file, const std::vector<std::uint8_t>& coded)
{
    file.insert(file.end(), coded.begin(), coded.end());
    return file;
}

// The bytes of kValidFile after its kPtxHeaderSize-byte header. They go under edited headers, so
// each such case differs from the valid file only in the header field it names.
std::vector<std::uint8_t> validCoded()
{
    const std::vector<std::uint8_t> file = hexBytes(kValidFile);
    return {file.begin() + engine::kPtxHeaderSize, file.end()};
}

// Changes one byte of the parsed hex. `at` must lie inside those bytes because operator[] does no
// bounds check. By the header() layout, offset 3 is the last magic byte, 10 the low byte of the
// type and 12 the low byte of the quality.
std::vector<std::uint8_t> patched(const char* hex, std::size_t at, std::uint8_t value)
{
    std::vector<std::uint8_t> file = hexBytes(hex);
    file[at] = value;
    return file;
}

// A 256 x 256 stream that needs more than 65,536 bytes: every coefficient of every block is 1.
std::vector<std::uint8_t> oversizedStream()
{
    // 32 x 32 blocks of 8 pixels is a 256 x 256 image, so each of the four planes holds 1024
    // blocks.
    std::vector<std::uint8_t> file = ptxtest::header(32, 32);
    BitString bits;
    for (int plane = 0; plane < 4; ++plane) {
        const bool chroma = plane == 1 || plane == 2;
        for (int block = 0; block < 1024; ++block) {
            bits.add("00");                             // DC difference 0 in both sets
            bits.repeat(chroma ? "01 1" : "00 1", 63);  // symbol 0x01 with value 1
        }
        // bytes() pads and clears once per plane, so each plane starts on a byte boundary. A block
        // costs 2 + 63 x 3 = 191 bits, so a plane is 1024 x 191 = 195,584 bits, exactly 24,448
        // bytes, and the four planes make 97,792 bytes.
        const std::vector<std::uint8_t> bytes = bits.bytes();
        file.insert(file.end(), bytes.begin(), bytes.end());
    }
    return file;
}

// One refusal: the name SCOPED_TRACE shows on failure, the whole file given to the decoder and the
// status it must return.
struct FaultCase {
    const char* name;
    std::vector<std::uint8_t> file;
    PtxStatus status;
};

std::vector<FaultCase> faultCases()
{
    // Built once before the list; every withCoded case reuses the same valid body.
    const std::vector<std::uint8_t> coded = validCoded();
    std::vector<std::uint8_t> truncated = hexBytes(kValidFile);
    truncated.pop_back();
    // put16 stores negative sizes as their low 16 bits, so -32 becomes E0 FF. 33 x 32 blocks is
    // 264 x 256 = 67,584 pixels, one block column past the 65,536 of 32 x 32. The two hand-written
    // streams are zero-padded to whole bytes by bytes().
    return {
        {"empty file", {}, PtxStatus::notPtx},
        {"shorter than the header", hexBytes("50 54 58 00 00 01 01 00 01 00 82 00 64 00 00"), PtxStatus::notPtx},
        {"magic PTX then 1", patched(kValidFile, 3, 1), PtxStatus::notPtx},
        {"magic PTY", patched(kValidFile, 2, 'Y'), PtxStatus::notPtx},
        {"version 255", withCoded(ptxtest::header(1, 1, 0x82, 100, 255), coded), PtxStatus::notPtx},
        {"type 0x83", withCoded(ptxtest::header(1, 1, 0x83), coded), PtxStatus::notImplemented},
        {"type 0x80", withCoded(ptxtest::header(1, 1, 0x80), coded), PtxStatus::notImplemented},
        {"width 0 blocks", withCoded(ptxtest::header(0, 1), coded), PtxStatus::badSize},
        {"height 0 blocks", withCoded(ptxtest::header(1, 0), coded), PtxStatus::badSize},
        {"-32 x -32 blocks", withCoded(ptxtest::header(-32, -32), coded), PtxStatus::badSize},
        {"64 x 64 blocks", withCoded(ptxtest::header(64, 64), coded), PtxStatus::badSize},
        {"33 x 32 blocks", withCoded(ptxtest::header(33, 32), coded), PtxStatus::badSize},
        {"32767 x 32767 blocks", withCoded(ptxtest::header(32767, 32767), coded), PtxStatus::badSize},
        {"quality 0", withCoded(ptxtest::header(1, 1, 0x82, 0), coded), PtxStatus::badQuality},
        {"quality -5", withCoded(ptxtest::header(1, 1, 0x82, -5), coded), PtxStatus::badQuality},
        {"header only", ptxtest::header(1, 1), PtxStatus::shortData},
        {"last byte missing", truncated, PtxStatus::shortData},
        {"all ones: no code", withCoded(ptxtest::header(1, 1), hexBytes("FF FF FF FF FF FF FF FF")),
         PtxStatus::badCode},
        {"four sixteen-zero runs", withCoded(ptxtest::header(1, 1), BitString().add("00").repeat("11111111001", 4).bytes()),
         PtxStatus::runPastBlock},
        {"run of 1 at zigzag 63",
         withCoded(ptxtest::header(1, 1), BitString().add("00").repeat("00 1", 62).add("1100 1").bytes()),
         PtxStatus::runPastBlock},
        {"more than 65,536 bytes needed", oversizedStream(), PtxStatus::shortData},
    };
}

class PtxFaults : public ::testing::Test {
protected:
    // Resets the codec before each test, so nothing an earlier test left in its state carries into
    // this one.
    void SetUp() override { engine::ptxResetForTests(); }
};

TEST_F(PtxFaults, EveryMalformedFileFailsWithItsStatus)
{
    for (const FaultCase& c : faultCases()) {
        SCOPED_TRACE(c.name);
        const ptxtest::Decoded decoded = ptxtest::decode(c.file);
        EXPECT_EQ(decoded.status, c.status);
        // notImplemented has its own text. Every other status in the list (notPtx, badSize,
        // badQuality, shortData, badCode, runPastBlock) must map to the one message "Not PTX
        // file".
        EXPECT_STREQ(engine::ptxStatusText(decoded.status),
                     c.status == PtxStatus::notImplemented ? "not implemented" : "Not PTX file");
    }
}

TEST_F(PtxFaults, ShortFileNeverReadsThePreviousFilesBytes)
{
    // A long valid image first, so that the coded buffer holds its bytes; then the same image cut short.
    std::vector<std::uint8_t> rgba = ptxtest::smoothImage(256, 256);
    std::vector<std::uint8_t> file;
    // The reset runs only once per test, so the second decode follows a full 256 x 256 decode in
    // the same codec state. Halving the file must still give shortData rather than ok.
    ASSERT_EQ(engine::writePtx(rgba.data(), 256, 256, 100, file), PtxStatus::ok);
    ASSERT_EQ(ptxtest::decode(file).status, PtxStatus::ok);
    file.resize(file.size() / 2);
    EXPECT_EQ(ptxtest::decode(file).status, PtxStatus::shortData);
}

TEST_F(PtxFaults, TrailingBytesBeyondTheStreamAreIgnored)
{
    std::vector<std::uint8_t> file = hexBytes(kValidFile);
    // 100 bytes of 0xAB follow the stream; the reader must stop after the last block and still
    // return ok.
    file.insert(file.end(), 100, 0xAB);
    const ptxtest::Decoded decoded = ptxtest::decode(file);
    ASSERT_EQ(decoded.status, PtxStatus::ok);
    // 204 is the red of the flat colour this file holds; the writer test produces the same bytes
    // from RGB (204, 126, 113).
    EXPECT_EQ(decoded.pixels[0], 204);
}

class PtxReadFile : public ::testing::Test {
protected:
    void SetUp() override { engine::ptxResetForTests(); }

    // Runs ptxRead on `name` and returns the exit code (or 0 when it returned) with the standard error text.
    int read(const char* name, std::string& errors)
    {
        // Capture starts before the call and ends after the try, so it is ended on both the return
        // path and the exit path.
        testing::internal::CaptureStderr();
        int code = 0;
        try {
            engine::ptxRead(name, pixels_, &format_, &width_, &height_);
        } catch (const host::ExitCalled& exit) {
            // An exit from ptxRead arrives here as host::ExitCalled; its code is what the tests
            // compare with -1.
            code = exit.code;
        }
        errors = testing::internal::GetCapturedStderr();
        return code;
    }

    testsupport::ScratchFolder folder_;
    testsupport::ExitTrap exitTrap_;
    // storage_ is declared before pixels_, so it is built first and pixels_ can take its data().
    // Swapping the two declarations would give pixels_ the pointer of a vector not yet
    // constructed.
    std::vector<std::uint8_t> storage_ = std::vector<std::uint8_t>(engine::kPtxMaxPixelBytes);
    std::span<std::uint8_t, engine::kPtxMaxPixelBytes> pixels_{storage_.data(), engine::kPtxMaxPixelBytes};
    int format_ = 0;
    int width_ = 0;
    int height_ = 0;
};

TEST_F(PtxReadFile, ValidFileThroughTheDataFolder)
{
    const std::vector<std::uint8_t> bytes = hexBytes(kValidFile);
    // Written with a forward slash and read with a backslash name; the test expects ptxRead to
    // find that same file in the scratch folder.
    folder_.write("Texture/Tex05.raw", std::string(bytes.begin(), bytes.end()));
    std::string errors;
    EXPECT_EQ(read("Texture\\Tex05.raw", errors), 0);
    EXPECT_EQ(errors, "");
    EXPECT_EQ(format_, engine::kPtxFormatRgba);
    EXPECT_EQ(width_, 8);
    EXPECT_EQ(height_, 8);
    // Byte 3 is the alpha of the first pixel, 254 in the flat image the file holds.
    EXPECT_EQ(storage_[3], 254);
}

TEST_F(PtxReadFile, MissingFileEndsTheProgramWithTheLibraryError)
{
    std::string errors;
    EXPECT_EQ(read("Missing.raw", errors), -1);
    // The expected text has no final newline, unlike the header messages below.
    EXPECT_EQ(errors, "\nCRTL ERROR: No such file or directory\nCRTL ERROR: Missing.raw");
}

TEST_F(PtxReadFile, MalformedFilesEndTheProgramWithTheHeaderMessages)
{
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* errors;
    } cases[] = {
        {"magic", patched(kValidFile, 3, 1), "\nERROR: Not PTX file\n"},
        {"type", patched(kValidFile, 10, 0x83), "\nERROR: not implemented\n"},
        {"quality", patched(kValidFile, 12, 0), "\nERROR: Not PTX file\n"},
        {"short header", hexBytes("50 54 58 00 00 01"), "\nERROR: Not PTX file\n"},
        {"short stream", hexBytes("50 54 58 00 00 01 01 00 01 00 82 00 64 00 00 00 B5 40 E5"),
         "\nERROR: Not PTX file\n"},
    };
    // Each case overwrites Bad.raw, so it reads only its own bytes. The quality case shows a zero
    // quality gets the same "Not PTX file" as a bad magic. The short stream is the valid file cut
    // after 19 of its 24 bytes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        folder_.write("Bad.raw", std::string(c.bytes.begin(), c.bytes.end()));
        std::string errors;
        EXPECT_EQ(read("Bad.raw", errors), -1);
        EXPECT_EQ(errors, c.errors);
    }
}

}  // namespace
