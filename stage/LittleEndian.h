#pragma once
// Little-endian field access for the records that mirror data files. Records are read and written field by field
// through these cursors, never by casting bytes to structs. A cursor never reads or writes past its buffer: a read
// beyond the end gives zero and marks the cursor failed, a write beyond the end is dropped and marks it failed.

#include <bit>
#include <cstddef>
#include <cstdint>

#include "engine/ByteOrder.h"

namespace stage {

// The bounds both cursors keep: a step past the end fails the cursor for good.
class CursorBounds {
public:
    std::size_t position() const { return position_; }
    bool failed() const { return failed_; }

protected:
    explicit CursorBounds(std::size_t size) : size_(size) {}

    // Claims the next `count` bytes; false (and failed from then on) when they are not there.
    bool take(std::size_t count)
    {
        if (failed_ || size_ - position_ < count) {
            failed_ = true;
            return false;
        }
        position_ += count;
        return true;
    }

private:
    std::size_t size_;
    std::size_t position_ = 0;
    bool failed_ = false;
};

class ByteReader : public CursorBounds {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : CursorBounds(size), data_(data) {}

    std::uint32_t uint32()
    {
        if (!take(4))
            return 0;
        return engine::readUint32(data_ + position() - 4);
    }
    std::int32_t int32() { return static_cast<std::int32_t>(uint32()); }
    float float32() { return std::bit_cast<float>(uint32()); }
    std::uint16_t uint16()
    {
        if (!take(2))
            return 0;
        return engine::readUint16(data_ + position() - 2);
    }
    std::int16_t int16() { return static_cast<std::int16_t>(uint16()); }

private:
    const std::uint8_t* data_;
};

class ByteWriter : public CursorBounds {
public:
    ByteWriter(std::uint8_t* data, std::size_t size) : CursorBounds(size), data_(data) {}

    void uint32(std::uint32_t value)
    {
        if (!take(4))
            return;
        engine::writeUint32(data_ + position() - 4, value);
    }
    void int32(std::int32_t value) { uint32(static_cast<std::uint32_t>(value)); }
    void float32(float value) { uint32(std::bit_cast<std::uint32_t>(value)); }
    void uint16(std::uint16_t value)
    {
        if (!take(2))
            return;
        engine::writeUint16(data_ + position() - 2, value);
    }
    void int16(std::int16_t value) { uint16(static_cast<std::uint16_t>(value)); }

private:
    std::uint8_t* data_;
};

}  // namespace stage
