#pragma once
// The run-length token codec shared by the course and terrain matrix files. A file is an int32 token count N and
// N tokens: a single word is one value, the marker word followed by a value word and a count word is that many
// copies of the value (a count of 0 or less gives none). Course files use 32-bit words whose low half is the value;
// matrix files use 16-bit words.
//
// The decoder reads the words in blocks of 1024, as the format was written, and accepts a file whose N tokens give
// exactly the expected number of values; whatever follows the last token is not read, as the game's readers never
// read it. Anything else is reported as damage, and no value is ever stored past the expected count.

#include <cstdint>
#include <cstdio>

#include "engine/ByteOrder.h"
#include "stage/StageConstants.h"

namespace stage {

enum class TokenDecodeResult {
    Complete,
    NegativeCount,   // N < 0
    Truncated,       // the file ends inside the count, inside a token or before N tokens
    Overflow,        // the tokens give more values than the record holds
    ShortImage,      // N tokens give fewer values than the record holds
};

struct CourseTokenFormat {
    using Word = std::uint32_t;
    static constexpr Word kMarker = kCourseRunMarker;
    static constexpr std::int64_t kRunCap = kCourseRunCap;

    static std::uint16_t valueOf(Word word) { return static_cast<std::uint16_t>(word & 0xFFFF); }
    static std::int64_t countOf(Word word) { return static_cast<std::int32_t>(word); }
    // Values are written sign-extended, so a single value can never look like the marker.
    static Word wordOf(std::uint16_t value) { return static_cast<Word>(static_cast<std::int32_t>(static_cast<std::int16_t>(value))); }
    static Word countWord(std::int64_t run) { return static_cast<Word>(run); }
    static bool needsRunToken(std::uint16_t) { return false; }
};

struct MatrixTokenFormat {
    using Word = std::uint16_t;
    static constexpr Word kMarker = kMatrixRunMarker;
    static constexpr std::int64_t kRunCap = kMatrixRunCap;

    static std::uint16_t valueOf(Word word) { return word; }
    static std::int64_t countOf(Word word) { return static_cast<std::int16_t>(word); }
    static Word wordOf(std::uint16_t value) { return value; }
    static Word countWord(std::int64_t run) { return static_cast<Word>(run); }
    // A single -32768 would read as the marker, so it goes out as a run of one.
    static bool needsRunToken(std::uint16_t value) { return value == kMarker; }
};

namespace detail {

template <typename Word>
class BlockWordReader {
public:
    explicit BlockWordReader(std::FILE* file) : file_(file) {}

    bool next(Word& word)
    {
        if (position_ == filled_ && !refill())
            return false;
        const std::uint8_t* p = bytes_ + position_ * sizeof(Word);
        Word value = 0;
        for (std::size_t i = 0; i < sizeof(Word); ++i)
            value = static_cast<Word>(value | Word(p[i]) << (8 * i));
        word = value;
        ++position_;
        return true;
    }

private:
    bool refill()
    {
        if (partialWord_)
            return false;
        const std::size_t got = std::fread(bytes_, 1, sizeof bytes_, file_);
        filled_ = got / sizeof(Word);
        position_ = 0;
        partialWord_ = got % sizeof(Word) != 0;
        return filled_ > 0;
    }

    std::FILE* file_;
    std::uint8_t bytes_[kCodecBlockWords * sizeof(Word)];
    std::size_t filled_ = 0;
    std::size_t position_ = 0;
    bool partialWord_ = false;
};

template <typename Word>
class BlockWordWriter {
public:
    explicit BlockWordWriter(std::FILE* file) : file_(file) {}

    void put(Word word)
    {
        std::uint8_t* p = bytes_ + count_ * sizeof(Word);
        for (std::size_t i = 0; i < sizeof(Word); ++i)
            p[i] = static_cast<std::uint8_t>(word >> (8 * i));
        if (++count_ == kCodecBlockWords)
            flush();
    }

    void flush()
    {
        if (count_ > 0 && std::fwrite(bytes_, sizeof(Word), count_, file_) != count_)
            failed_ = true;
        count_ = 0;
    }

    bool failed() const { return failed_; }

private:
    std::FILE* file_;
    std::uint8_t bytes_[kCodecBlockWords * sizeof(Word)];
    std::size_t count_ = 0;
    bool failed_ = false;
};

inline bool writeInt32(std::FILE* file, std::int32_t value)
{
    const auto v = static_cast<std::uint32_t>(value);
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                                   static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
    return std::fwrite(bytes, 1, 4, file) == 4;
}

}  // namespace detail

// Decodes one file into `store(index, value)` for index 0..valueCount-1.
template <typename Format, typename Store>
TokenDecodeResult decodeTokens(std::FILE* file, int valueCount, Store store)
{
    std::uint8_t countBytes[4];
    if (std::fread(countBytes, 1, 4, file) != 4)
        return TokenDecodeResult::Truncated;
    const auto tokenCount = engine::readInt32(countBytes);
    if (tokenCount < 0)
        return TokenDecodeResult::NegativeCount;

    detail::BlockWordReader<typename Format::Word> reader(file);
    std::int64_t produced = 0;
    for (std::int32_t token = 0; token < tokenCount; ++token) {
        typename Format::Word word;
        if (!reader.next(word))
            return TokenDecodeResult::Truncated;
        if (word != Format::kMarker) {
            if (produced >= valueCount)
                return TokenDecodeResult::Overflow;
            store(static_cast<int>(produced++), Format::valueOf(word));
            continue;
        }
        typename Format::Word valueWord;
        typename Format::Word countWord;
        if (!reader.next(valueWord) || !reader.next(countWord))
            return TokenDecodeResult::Truncated;
        const std::int64_t count = Format::countOf(countWord);
        if (count <= 0)
            continue;
        if (count > valueCount - produced)
            return TokenDecodeResult::Overflow;
        const std::uint16_t value = Format::valueOf(valueWord);
        for (std::int64_t k = 0; k < count; ++k)
            store(static_cast<int>(produced++), value);
    }
    if (produced != valueCount)
        return TokenDecodeResult::ShortImage;
    return TokenDecodeResult::Complete;
}

// Encodes `load(index)` for index 0..valueCount-1 and writes the token count in front. Returns false when any write
// or the seek fails.
template <typename Format, typename Load>
bool encodeTokens(std::FILE* file, int valueCount, Load load)
{
    if (!detail::writeInt32(file, 0))
        return false;
    detail::BlockWordWriter<typename Format::Word> writer(file);
    std::int32_t tokenCount = 0;
    if (valueCount > 0) {
        std::uint16_t current = load(0);
        std::int64_t run = 1;
        for (int i = 1; i <= valueCount; ++i) {
            if (i < valueCount && load(i) == current && run < Format::kRunCap) {
                ++run;
                continue;
            }
            if (run >= 2 || Format::needsRunToken(current)) {
                writer.put(Format::kMarker);
                writer.put(Format::wordOf(current));
                writer.put(Format::countWord(run));
            } else {
                writer.put(Format::wordOf(current));
            }
            ++tokenCount;
            run = 1;
            if (i < valueCount)
                current = load(i);
        }
    }
    writer.flush();
    if (writer.failed() || std::fseek(file, 0, SEEK_SET) != 0 || !detail::writeInt32(file, tokenCount))
        return false;
    return std::fflush(file) == 0;
}

}  // namespace stage
