#pragma once
// The HUD fonts' glyph designs from data/fonts/Glyphs.txt: a 5 x 7 ink pattern for every character 32..126.

#include <array>
#include <cstdint>
#include <string>

#include "tools/databuilder/Image.h"
#include "tools/databuilder/SourceText.h"

namespace tools {

inline constexpr int kGlyphColumns = 5;
inline constexpr int kGlyphRows = 7;
inline constexpr int kFirstGlyph = 32;
inline constexpr int kGlyphCount = 95;

class Glyphs {
public:
    // Every character 32..126 must be designed exactly once, 7 rows of 5 '#' or '.'.
    static Glyphs compile(const SourceText& source);

    bool ink(char c, int column, int row) const;
    // The first and last inked columns of a character (0 and -1 for a blank one).
    int firstColumn(char c) const;
    int lastColumn(char c) const;

    // Draws text with each ink cell a box of `cellWidth` x `cellHeight` pixels, anti-aliased, advancing
    // (5 + 1) cells a character.
    void draw(Image& image, float x, float y, float cellWidth, float cellHeight, const std::string& text,
              const Rgba& colour) const;
    // The width of a line of text, from its first ink cell to its last.
    static float inkWidth(const std::string& text, float cellWidth)
    {
        return static_cast<float>(text.size()) * 6 * cellWidth - cellWidth;
    }

private:
    std::array<std::array<std::uint8_t, kGlyphRows>, kGlyphCount> rows_ {};
};

// Composites a box with fractional edges: each pixel gets the share of its area that the box covers.
void fillBox(Image& image, float x0, float y0, float x1, float y1, const Rgba& colour);

}  // namespace tools
