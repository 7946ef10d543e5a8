/*
 * Compiles three small data files from text sources and turns two of them back into text. The
 * audio config is checked line by line and then copied from disk unchanged. The pitch table is
 * either computed from a formula or taken entry by entry, then written as 901 floats through
 * ByteWriter. The staff roll is placed into fixed-size, zero-padded line slots, and every byte is
 * combined with a one-byte key by XOR. Every check goes through SourceText::fail, which throws, so
 * a compile returns either the whole byte image or nothing.
 */
#include "tools/databuilder/SimpleFiles.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "tools/databuilder/Output.h"

namespace tools {

std::string compileAudioConfig(const SourceText& source)
{
    const auto& lines = source.lines();
    // kAudioVolumeLine is 1-based, so a file of two lines or fewer has no volume line and is
    // rejected before index 2 is read.
    if (lines.size() < kAudioVolumeLine)
        source.fail("the volume belongs on line 3; the file has " + std::to_string(lines.size()) + " line(s)");
    const SourceLine& line = lines[kAudioVolumeLine - 1];
    // The tokenizer drops everything after '#', so the raw text must be checked here; otherwise a
    // comment would pass this check yet still be read by the program.
    if (line.text.find('#') != std::string::npos)
        source.fail(line, "the volume line cannot hold a comment: the program reads the whole line");
    if (line.tokens.size() != 2)
        source.fail(line, "the volume line holds a name and a volume, separated by blanks");
    // Token 0, the name, is only counted, not checked. integer() also takes hex, so "0x64" is
    // accepted as 100.
    const std::int64_t volume = source.integer(line, 1);
    if (volume < 0 || volume > 100)
        source.fail(line, "the volume must lie in 0..100");
    // The bytes are read again from disk instead of being rebuilt from the parsed lines, so line
    // endings and spacing survive exactly.
    return readFileBytes(source.path());
}

std::array<float, kPitchTableEntries> pitchTableFormula(double halfFovDegrees, double margin)
{
    // Seen from a camera pitched down by p, ground-plane depth toward the camera leaves the picture first: a point
    // d units nearer appears at the angle atan(d sin p / (1 - d cos p)) below the view axis, which reaches the half
    // field of view a at d = sin a / sin(p + a). The ships may use `margin` of that depth.
    std::array<float, kPitchTableEntries> table {};
    const double a = halfFovDegrees * std::numbers::pi / 180.0;
    for (int p = 0; p < kPitchTableEntries; ++p) {
        // Index p is tenths of a degree: p = 900 is 90 degrees. With a = 30 degrees, p = 0 gives
        // sin30/sin30 = 1 times margin, and p = 900 gives 0.5/sin120, about 0.577 times margin.
        const double pitch = p / 10.0 * std::numbers::pi / 180.0;
        // With a in (0, 90) degrees, as compilePitchTable enforces, pitch + a stays inside (0,
        // 180) degrees, so the sine is positive and never zero.
        table[p] = static_cast<float>(margin * std::sin(a) / std::sin(pitch + a));
    }
    return table;
}

std::string compilePitchTable(const SourceText& source)
{
    std::array<float, kPitchTableEntries> table {};
    // Holds the source line number that set each index; 0 means unset, which works because line
    // numbers start at 1.
    std::array<int, kPitchTableEntries> definedOn {};
    double halfFov = 0;
    double margin = 0;
    const SourceLine* formulaLine = nullptr;
    const SourceLine* firstEntry = nullptr;
    bool haveFov = false;
    bool haveMargin = false;
    for (const SourceLine& line : source.lines()) {
        if (line.tokens.empty())
            continue;
        const std::string& key = line.tokens[0];
        if (key == "half-fov" || key == "margin") {
            source.expectTokens(line, 2);
            const double value = source.number(line, 1);
            if (key == "half-fov") {
                if (value <= 0 || value >= 90)
                    source.fail(line, "the half field of view must lie between 0 and 90 degrees");
                halfFov = value;
                haveFov = true;
            } else {
                if (value <= 0 || value > 1)
                    source.fail(line, "the margin must lie in (0, 1]");
                margin = value;
                haveMargin = true;
            }
            // The latest half-fov or margin line is kept only so later formula errors can point at
            // a line.
            formulaLine = &line;
        } else if (key == "pitch") {
            source.expectTokens(line, 3);
            const std::int64_t index = source.integer(line, 1);
            if (index < 0 || index >= kPitchTableEntries)
                source.fail(line, "the pitch index must lie in 0..900");
            // A repeated index is rejected, and the message names the line that first set it.
            if (definedOn[index] != 0)
                source.fail(line, "pitch " + std::to_string(index) + " was already given on line " +
                                      std::to_string(definedOn[index]));
            const double value = source.number(line, 2);
            if (value <= 0)
                source.fail(line, "the flight box depth must be positive");
            table[index] = static_cast<float>(value);
            definedOn[index] = line.number;
            if (!firstEntry)
                firstEntry = &line;
        } else {
            source.fail(line, "unknown entry '" + key + "' (half-fov, margin or pitch)");
        }
    }
    // Mixing the two modes is an error, reported at the first pitch line.
    if (formulaLine && firstEntry)
        source.fail(*firstEntry, "give either the formula or the 901 pitch entries, not both");
    if (formulaLine) {
        if (!haveFov || !haveMargin)
            source.fail(*formulaLine, "the formula needs both half-fov and margin");
        table = pitchTableFormula(halfFov, margin);
    } else {
        // An empty source, or one holding only comments, lands here and fails on pitch 0.
        for (int p = 0; p < kPitchTableEntries; ++p)
            if (definedOn[p] == 0)
                source.fail("pitch " + std::to_string(p) + " is missing; the table has 901 entries");
    }
    // 901 floats of 4 bytes each make the 3604 bytes that dumpPitchTable requires.
    ByteWriter out;
    for (float value : table)
        out.f32(value);
    return out.bytes();
}

std::string dumpPitchTable(const std::string& bytes)
{
    if (bytes.size() != kPitchTableBytes)
        throw std::runtime_error("Table.dat holds " + std::to_string(bytes.size()) + " bytes, not 3604");
    ByteReader in(bytes);
    std::string text = "# Table.dat: flight box depth per unit of camera distance, by camera pitch in tenths of a degree\n";
    char line[64];
    for (int p = 0; p < kPitchTableEntries; ++p) {
        // Nine significant digits are enough for any float to round-trip, so compiling the dump
        // rebuilds the same bits.
        std::snprintf(line, sizeof line, "pitch %d %.9g\n", p, static_cast<double>(in.f32()));
        text += line;
    }
    return text;
}

std::string compileStaffRoll(const SourceText& source)
{
    const auto& lines = source.lines();
    if (lines.size() > kRollLines)
        source.fail(lines[kRollLines], "the staff roll holds at most 120 lines");
    std::string roll(kRollBytes, '\0');
    for (const SourceLine& line : lines) {
        // A 9600-byte file of 120 lines gives 80-byte slots; the 79-character limit leaves at
        // least one zero byte, which dumpStaffRoll uses to find the end.
        if (line.text.size() >= kRollLineBytes)
            source.fail(line, "a roll line holds at most 79 characters (this one has " +
                                  std::to_string(line.text.size()) + ")");
        // On a signed char, bytes of 128 and above are negative, so the c < 32 test also rejects
        // them.
        for (char c : line.text)
            if (c < 32 || c > 126)
                source.fail(line, "a roll line holds printable ASCII characters only");
        roll.replace(static_cast<std::size_t>(line.number - 1) * kRollLineBytes, line.text.size(), line.text);
    }
    // The padding is keyed too, so unused bytes are stored as the key byte rather than as zero.
    for (char& c : roll)
        c = static_cast<char>(static_cast<std::uint8_t>(c) ^ kRollTextKey);
    return roll;
}

std::string dumpStaffRoll(const std::string& bytes)
{
    if (bytes.size() != kRollBytes)
        throw std::runtime_error("Material.dat holds " + std::to_string(bytes.size()) + " bytes, not 9600");
    std::string text;
    for (int i = 0; i < kRollLines; ++i) {
        std::string line;
        for (int k = 0; k < kRollLineBytes; ++k) {
            // XOR with the same key undoes the compile step; the first zero byte ends the line.
            const char c = static_cast<char>(static_cast<std::uint8_t>(bytes[i * kRollLineBytes + k]) ^ kRollTextKey);
            if (c == '\0')
                break;
            line += c;
        }
        // All 120 slots are written out, empty ones as blank lines, and those blank lines compile
        // back to all-zero slots.
        text += line + "\n";
    }
    return text;
}

}  // namespace tools
