#pragma once
// The small power-on files: the volume file "Info\Audio.cfg", the camera pitch table "Table.dat" and the scrambled
// staff roll "Material.dat". Each compiles from a readable source and dumps back to a source that compiles to the
// same bytes.

#include <array>
#include <cstdint>
#include <string>

#include "console/ConsoleConstants.h"
#include "tools/databuilder/SourceText.h"

namespace tools {

inline constexpr int kPitchTableEntries = 901;
inline constexpr std::size_t kPitchTableBytes = kPitchTableEntries * 4;

inline constexpr int kRollLines = console::kRollLines;
inline constexpr int kRollLineBytes = console::kRollLineSize;
inline constexpr std::size_t kRollBytes = kRollLines * kRollLineBytes;
// The one-byte key every byte of "Material.dat" is combined with: the power-on loader's own.
inline constexpr std::uint8_t kRollTextKey = console::kRollTextKey;

inline constexpr int kAudioVolumeLine = 3;

// "Info\Audio.cfg": the source is the file itself, checked the way the program reads it (the third line holds a name
// and a volume 0..100) and copied byte for byte.
std::string compileAudioConfig(const SourceText& source);

// "Table.dat": either a formula (`half-fov` degrees and `margin`) or all 901 `pitch <index> <value>` lines.
std::string compilePitchTable(const SourceText& source);
std::array<float, kPitchTableEntries> pitchTableFormula(double halfFovDegrees, double margin);
std::string dumpPitchTable(const std::string& bytes);

// "Material.dat": one roll line per source line, at most 120 lines of at most 79 printable characters.
std::string compileStaffRoll(const SourceText& source);
std::string dumpStaffRoll(const std::string& bytes);

}  // namespace tools
