/*
 * Builds data files as little-endian bytes and reads them back. ByteWriter splits each value into
 * its low half followed by its high half, and ByteReader reassembles them in the same order from a
 * view it does not own, throwing when bytes run out. The path helpers map DOS names to folders,
 * write a file only when its bytes differ, going through a temporary file and a rename, and run
 * the game's writers with the data folder switched for the call.
 */
#include "tools/databuilder/Output.h"

#include <bit>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "host/DataPath.h"

namespace tools {

void ByteWriter::u16(std::uint16_t value)
{
    // Low byte first: 0x1234 is written as 0x34, then 0x12.
    u8(static_cast<std::uint8_t>(value));
    u8(static_cast<std::uint8_t>(value >> 8));
}

void ByteWriter::u32(std::uint32_t value)
{
    u16(static_cast<std::uint16_t>(value));
    u16(static_cast<std::uint16_t>(value >> 16));
}

void ByteWriter::f32(float value)
{
    // The float's bit pattern is stored unchanged and in the same byte order as u32.
    u32(std::bit_cast<std::uint32_t>(value));
}

void ByteReader::need(std::size_t count) const
{
    // Throws before advancing, so the message names the byte where the read would have started.
    if (remaining() < count)
        throw std::runtime_error("the file ends early at byte " + std::to_string(position_));
}

std::uint8_t ByteReader::u8()
{
    need(1);
    // Cast to unsigned so bytes above 127 are not sign-extended.
    return static_cast<std::uint8_t>(bytes_[position_++]);
}

std::uint16_t ByteReader::u16()
{
    // The low part is read in its own statement because the evaluation order of the operands of |
    // is unspecified; this pins the byte order.
    const std::uint16_t low = u8();
    return static_cast<std::uint16_t>(low | (u8() << 8));
}

std::uint32_t ByteReader::u32()
{
    const std::uint32_t low = u16();
    return low | (static_cast<std::uint32_t>(u16()) << 16);
}

float ByteReader::f32()
{
    return std::bit_cast<float>(u32());
}

std::string outputPath(const std::string& folder, std::string_view dosName)
{
    // "Stage\Course1.dat" under "data" becomes "data/Stage/Course1.dat".
    std::string path = folder;
    path += '/';
    for (char c : dosName)
        path += c == '\\' ? '/' : c;
    return path;
}

bool writeIfChanged(const std::string& path, std::string_view bytes)
{
    {
        // The whole existing file is compared; a missing or unreadable file falls through to a
        // write. The scope closes the stream before the rename.
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::ostringstream old;
            old << in.rdbuf();
            if (old.str() == bytes)
                return false;
        }
    }
    const std::filesystem::path target(path);
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path());
    // The bytes go to a ".part" file first; the inner scope closes and flushes it before the
    // rename replaces the target. A failed write throws with the target untouched.
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            throw std::runtime_error("cannot write " + temporary);
    }
    std::filesystem::rename(temporary, target);
    return true;
}

std::pair<std::string, std::string> stageFolderAndName(const std::string& path, const char* what)
{
    const std::filesystem::path target(path);
    // The immediate parent folder must be named exactly "Stage".
    if (target.parent_path().filename() != "Stage")
        throw std::runtime_error(std::string(what) + " belongs in the Stage folder");
    const std::filesystem::path folder = target.parent_path().parent_path();
    // A relative "Stage/x" has no grandparent, which gives "."; the DOS name uses a backslash.
    return {folder.empty() ? std::string(".") : folder.string(), "Stage\\" + target.filename().string()};
}

void writeInDataFolder(const std::string& folder, const std::function<void()>& write)
{
    // Saved first, so the previous folder is restored both after a normal return and before the
    // exception is rethrown.
    const std::string previous = host::dataFolder();
    std::filesystem::create_directories(folder);
    host::setDataFolder(folder);
    try {
        write();
    } catch (...) {
        host::setDataFolder(previous);
        throw;
    }
    host::setDataFolder(previous);
}

}  // namespace tools
