/*
 * Stores the demo recording. A ConsoleAutoPlayInput is flattened into a fixed-size byte image of
 * 32-bit words, with the header first and then each input row. That image is written as run-length
 * coded 16-bit little-endian words behind a 32-bit token count. readFrom decodes into a scratch
 * image and replaces the record only when the length and the header both check out. reportRead
 * turns a failed status into a message, or ends the program; loadFrom and saveOn are the fatal
 * entry points. WordReader and WordWriter buffer the words one block at a time.
 */
#include "console/ConsoleAutoPlayInput.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "engine/ByteOrder.h"
#include "host/DataPath.h"

namespace console {

using engine::readInt32;
using engine::writeInt32;

const platform::ErrorContext ConsoleAutoPlayInput::errorContext{"struct ConsoleAutoPlayInput"};

namespace {

// Hands out the file's words a block at a time, as the recording's reader always has.
class WordReader {
public:
    explicit WordReader(std::FILE* file) : file_(file) {}

    // The buffer is refilled only after the block is used up. A final partial block gives a
    // smaller count, a lone trailing byte is dropped by fread's 2-byte items, and a refill that
    // reads nothing returns false.
    bool next(std::uint16_t& word)
    {
        if (position_ == count_) {
            std::uint8_t bytes[kCodecBlockWords * 2];
            count_ = std::fread(bytes, 2, kCodecBlockWords, file_);
            position_ = 0;
            for (std::size_t i = 0; i < count_; ++i)
                block_[i] = static_cast<std::uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
            if (count_ == 0)
                return false;
        }
        word = block_[position_++];
        return true;
    }

private:
    std::FILE* file_;
    std::uint16_t block_[kCodecBlockWords] = {};
    std::size_t count_ = 0;
    std::size_t position_ = 0;
};

class WordWriter {
public:
    explicit WordWriter(std::FILE* file) : file_(file) {}

    void put(std::uint16_t word)
    {
        bytes_[2 * count_] = static_cast<std::uint8_t>(word);
        bytes_[2 * count_ + 1] = static_cast<std::uint8_t>(word >> 8);
        // A full block is written out at once; any partial block waits for flush.
        if (++count_ == kCodecBlockWords)
            flush();
    }

    void flush()
    {
        // A failure stays set. The count is still cleared, so later puts reuse the buffer.
        if (count_ > 0 && std::fwrite(bytes_, 2, count_, file_) != count_)
            failed_ = true;
        count_ = 0;
    }

    bool failed() const { return failed_; }

private:
    std::FILE* file_;
    std::uint8_t bytes_[kCodecBlockWords * 2] = {};
    std::size_t count_ = 0;
    bool failed_ = false;
};

}  // namespace

DecodeResult decodeAutoPlay(std::FILE* file, std::span<std::uint8_t> output)
{
    std::uint8_t countBytes[4];
    if (std::fread(countBytes, 1, sizeof countBytes, file) != sizeof countBytes)
        return DecodeResult::Truncated;
    // Each token is either a literal word or a three-word run of marker, value and count.
    const auto tokens = static_cast<std::uint32_t>(readInt32(countBytes));

    WordReader reader(file);
    std::size_t o = 0;
    for (std::uint32_t t = 0; t < tokens; ++t) {
        std::uint16_t word;
        if (!reader.next(word))
            return DecodeResult::Truncated;
        if (word != kRunMarker) {
            if (o == output.size())
                return DecodeResult::Overflow;
            // A literal keeps only its low byte.
            output[o++] = static_cast<std::uint8_t>(word);
            continue;
        }
        std::uint16_t value;
        std::uint16_t count;
        if (!reader.next(value) || !reader.next(count))
            return DecodeResult::Truncated;
        // The count is signed 16-bit: 0x8000..0xFFFF produce nothing.
        const auto run = static_cast<std::int16_t>(count);
        // An empty or negative run still uses up one token.
        if (run <= 0)
            continue;
        // The run is checked against the room left before memset. For example, with 100 bytes of
        // output, o = 98 and run = 5, the result is Overflow.
        if (static_cast<std::size_t>(run) > output.size() - o)
            return DecodeResult::Overflow;
        std::memset(output.data() + o, value & 0xFF, static_cast<std::size_t>(run));
        o += static_cast<std::size_t>(run);
    }
    // Ending before the image is full gives Short. Words left after the last token are never read.
    return o == output.size() ? DecodeResult::Complete : DecodeResult::Short;
}

bool encodeAutoPlay(std::span<const std::uint8_t> input, std::FILE* file)
{
    // The count is written as a zero placeholder because it is known only after encoding; it is
    // patched after seeking back to the start.
    std::uint8_t countBytes[4] = {};
    if (std::fwrite(countBytes, 1, sizeof countBytes, file) != sizeof countBytes)
        return false;

    WordWriter writer(file);
    std::uint32_t tokens = 0;
    // A run of 1 is written as a literal word. For example, the bytes 7,7,7,2 become marker,7,3
    // and then 2: two tokens in four words.
    auto emit = [&](std::uint8_t value, std::uint16_t run) {
        if (run > 1) {
            writer.put(kRunMarker);
            writer.put(value);
            writer.put(run);
        } else {
            writer.put(value);
        }
        ++tokens;
    };
    if (!input.empty()) {
        std::uint8_t value = input[0];
        std::uint16_t run = 1;
        for (std::size_t i = 1; i < input.size(); ++i) {
            // kMaxRun must stay at or below 0x7FFF, because the decoder drops any count with its
            // top bit set.
            if (input[i] == value && run < kMaxRun) {
                ++run;
            } else {
                emit(value, run);
                value = input[i];
                run = 1;
            }
        }
        emit(value, run);
    }
    writer.flush();
    if (writer.failed() || std::fseek(file, 0, SEEK_SET) != 0)
        return false;
    writeInt32(countBytes, static_cast<std::int32_t>(tokens));
    return std::fwrite(countBytes, 1, sizeof countBytes, file) == sizeof countBytes;
}

void autoPlayToBytes(const ConsoleAutoPlayInput& record, std::span<std::uint8_t, kAutoPlayRecordBytes> bytes)
{
    std::uint8_t* out = bytes.data();
    // The order (header, then each row in turn) must match autoPlayFromBytes exactly.
    for (const std::int32_t word : record.header) {
        writeInt32(out, word);
        out += 4;
    }
    for (const auto& row : record.input) {
        for (const std::int32_t word : row) {
            writeInt32(out, word);
            out += 4;
        }
    }
}

void autoPlayFromBytes(std::span<const std::uint8_t, kAutoPlayRecordBytes> bytes, ConsoleAutoPlayInput& record)
{
    const std::uint8_t* in = bytes.data();
    for (std::int32_t& word : record.header) {
        word = readInt32(in);
        in += 4;
    }
    for (auto& row : record.input) {
        for (std::int32_t& word : row) {
            word = readInt32(in);
            in += 4;
        }
    }
}

bool autoPlayHeaderValid(const ConsoleAutoPlayInput& record)
{
    // header[0] is not checked.
    const std::int32_t startStep = record.header[1];
    const std::int32_t aircraft = record.header[2];
    const std::int32_t power = record.header[3];
    return startStep >= 0 && startStep <= kAutoPlayStartStepMax && aircraft >= 0 && aircraft < kAircraftCount &&
           power >= 0 && power <= kPowerLevelMax;
}

AutoPlayRead ConsoleAutoPlayInput::readFrom(const char* path)
{
    // The status starts as Missing, which is what an unopened file returns.
    AutoPlayRead read{AutoPlayRead::Missing, {}};
    std::FILE* file = host::openDataFile(path, "rb");
    if (file == nullptr)
        return read;

    // Decoded aside and copied in only when whole, so no byte of an earlier recording survives a bad file.
    std::uint8_t bytes[kAutoPlayRecordBytes] = {};
    const DecodeResult result = decodeAutoPlay(file, bytes);
    std::fclose(file);
    if (result != DecodeResult::Complete) {
        // Overflow maps to Overlong; Truncated and Short both map to Unreadable.
        read.status = result == DecodeResult::Overflow ? AutoPlayRead::Overlong : AutoPlayRead::Unreadable;
        return read;
    }
    ConsoleAutoPlayInput decoded;
    autoPlayFromBytes(std::span<const std::uint8_t, kAutoPlayRecordBytes>(bytes), decoded);
    // The header is copied before validation so that a BadHeader report can show the values that
    // were read.
    std::copy(std::begin(decoded.header), std::end(decoded.header), read.header);
    if (!autoPlayHeaderValid(decoded)) {
        read.status = AutoPlayRead::BadHeader;
        return read;
    }
    *this = decoded;
    read.status = AutoPlayRead::Loaded;
    return read;
}

void ConsoleAutoPlayInput::reportRead(const AutoPlayRead& read, const char* path, bool fatal)
{
    auto report = [&](const char* format, auto... args) {
        if (fatal)
            errorContext.terminate(format, args...);
        errorContext.message(format, args...);
    };
    switch (read.status) {
    case AutoPlayRead::Loaded:
        break;
    case AutoPlayRead::Missing:
        report("can't open file %s in loadFrom()", path);
        break;
    case AutoPlayRead::Overlong:
        report("too much data in file %s in loadFrom()", path);
        break;
    case AutoPlayRead::Unreadable:
        report("can't read file %s in loadFrom()", path);
        break;
    case AutoPlayRead::BadHeader:
        report("invalid header(%d, %d, %d) in file %s in loadFrom()", read.header[1], read.header[2], read.header[3],
               path);
        break;
    }
}

void ConsoleAutoPlayInput::loadFrom(const char* path)
{
    const AutoPlayRead read = readFrom(path);
    // A Loaded status passes silently; every other status is reported as fatal.
    if (read.status != AutoPlayRead::Loaded)
        reportRead(read, path, true);
}

void ConsoleAutoPlayInput::saveOn(const char* path) const
{
    std::FILE* file = host::openDataFile(path, "wb");
    if (file == nullptr)
        errorContext.terminate("can't save file %s in saveOn()", path);
    std::uint8_t bytes[kAutoPlayRecordBytes];
    autoPlayToBytes(*this, bytes);
    const bool written = encodeAutoPlay(bytes, file);
    // fclose is checked too, because buffered writes can fail only when the file is closed.
    if (std::fclose(file) != 0 || !written)
        errorContext.terminate("can't save file %s in saveOn()", path);
}

}  // namespace console
