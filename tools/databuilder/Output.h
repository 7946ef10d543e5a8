#pragma once
// Writing the data set. Files are built in memory, little-endian, and land under the output folder with the name the
// game opens ("Texture\Tex05.raw" becomes Texture/Tex05.raw). A file whose bytes are unchanged is not rewritten, so
// an unchanged source never touches an output, and a new file replaces the old one by rename, so a failed build
// never leaves half a file behind.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace tools {

class ByteWriter {
public:
    void u8(std::uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
    void u16(std::uint16_t value);
    void i16(std::int16_t value) { u16(static_cast<std::uint16_t>(value)); }
    void u32(std::uint32_t value);
    void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
    void f32(float value);
    void raw(std::string_view bytes) { bytes_.append(bytes); }
    void zeros(std::size_t count) { bytes_.append(count, '\0'); }

    const std::string& bytes() const { return bytes_; }
    std::size_t size() const { return bytes_.size(); }

private:
    std::string bytes_;
};

class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}
    std::uint8_t u8();
    std::uint16_t u16();
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::uint32_t u32();
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    float f32();
    std::size_t remaining() const { return bytes_.size() - position_; }

private:
    void need(std::size_t count) const;
    std::string_view bytes_;
    std::size_t position_ = 0;
};

// The path of a DOS data-file name under `folder`: backslashes become slashes.
std::string outputPath(const std::string& folder, std::string_view dosName);

// Writes `bytes` to `path` unless the file already holds exactly them; creates the parent folders.
// Returns true when the file was written.
bool writeIfChanged(const std::string& path, std::string_view bytes);

// The data folder and the DOS name of a stage file path ".../Stage/Course1.dat": ("...", "Stage\\Course1.dat"), the
// working folder "." for "Stage/Course1.dat". Throws, naming `what`, when the file does not lie in a Stage folder.
std::pair<std::string, std::string> stageFolderAndName(const std::string& path, const char* what);

// Runs one of the game's own writers, which open their files by DOS name in the data folder, with the data folder
// set to `folder` (created when missing); the previous data folder comes back afterwards.
void writeInDataFolder(const std::string& folder, const std::function<void()>& write);

}  // namespace tools
