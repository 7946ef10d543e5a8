/*
 * Parses the HUD glyph designs into one bitmask per row of each character and draws text from them
 * into an Image with fractional, anti-aliased cell edges. compile reads each `glyph` line together
 * with the seven design rows after it. ink answers per-cell queries, and firstColumn, lastColumn
 * and draw are built on it. fillBox composites a single box by the same area-coverage rule that
 * draw applies to each ink cell.
 */
#include "tools/databuilder/Glyphs.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tools {

Glyphs Glyphs::compile(const SourceText& source)
{
    Glyphs glyphs;
    // Holds the line that designed each character, zero while undesigned, for the duplicate and
    // completeness checks.
    std::array<int, kGlyphCount> definedOn {};
    const auto& lines = source.lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const SourceLine& line = lines[i];
        if (line.tokens.empty())
            continue;
        if (line.tokens[0] != "glyph" || line.tokens.size() != 2)
            source.fail(line, "expected 'glyph <character code>'");
        const std::int64_t code = source.integer(line, 1);
        if (code < kFirstGlyph || code >= kFirstGlyph + kGlyphCount)
            source.fail(line, "the character code must lie in 32..126");
        const int g = static_cast<int>(code) - kFirstGlyph;
        if (definedOn[g])
            source.fail(line, "character " + std::to_string(code) + " was already designed on line " +
                                  std::to_string(definedOn[g]));
        definedOn[g] = line.number;
        // The design rows are consumed by advancing i, so the outer loop never sees them as
        // entries. A source that ends early fails on the glyph line.
        for (int row = 0; row < kGlyphRows; ++row) {
            if (i + 1 >= lines.size())
                source.fail(line, "the design needs 7 rows");
            const SourceLine& design = lines[++i];
            // A design row is checked by its raw text, not its tokens, and must be exactly 5
            // characters.
            if (design.text.size() != kGlyphColumns ||
                design.text.find_first_not_of("#.") != std::string::npos)
                source.fail(design, "a design row is 5 characters of '#' (ink) and '.' (paper)");
            std::uint8_t bits = 0;
            // Column n is bit n: "#...#" gives 1 + 16 = 17.
            for (int column = 0; column < kGlyphColumns; ++column)
                if (design.text[column] == '#')
                    bits |= static_cast<std::uint8_t>(1 << column);
            glyphs.rows_[g][row] = bits;
        }
    }
    // After all lines are read, every character 32..126 must have a design.
    for (int g = 0; g < kGlyphCount; ++g)
        if (!definedOn[g])
            source.fail("character " + std::to_string(g + kFirstGlyph) + " has no design");
    return glyphs;
}

bool Glyphs::ink(char c, int column, int row) const
{
    const int g = static_cast<unsigned char>(c) - kFirstGlyph;
    // Any character outside 32..126, and any cell outside the 5 x 7 grid, reads as paper.
    if (g < 0 || g >= kGlyphCount || column < 0 || column >= kGlyphColumns || row < 0 || row >= kGlyphRows)
        return false;
    return (rows_[g][row] >> column) & 1;
}

int Glyphs::firstColumn(char c) const
{
    // The scan goes column by column, so the first column with any ink wins. A blank character
    // gives 0 here and -1 from lastColumn, so last - first + 1 is 0.
    for (int column = 0; column < kGlyphColumns; ++column)
        for (int row = 0; row < kGlyphRows; ++row)
            if (ink(c, column, row))
                return column;
    return 0;
}

int Glyphs::lastColumn(char c) const
{
    for (int column = kGlyphColumns - 1; column >= 0; --column)
        for (int row = 0; row < kGlyphRows; ++row)
            if (ink(c, column, row))
                return column;
    return -1;
}

void fillBox(Image& image, float x0, float y0, float x1, float y1, const Rgba& colour)
{
    // Example: x0 = 1.5 and x1 = 3.25 visit pixels 1, 2 and 3 with widths 0.5, 1 and 0.25. The
    // same holds per row, and the blend weight is their product.
    for (int y = static_cast<int>(std::floor(y0)); y < static_cast<int>(std::ceil(y1)); ++y) {
        const float cy = std::min<float>(y + 1, y1) - std::max<float>(y, y0);
        for (int x = static_cast<int>(std::floor(x0)); x < static_cast<int>(std::ceil(x1)); ++x) {
            const float cx = std::min<float>(x + 1, x1) - std::max<float>(x, x0);
            if (cx > 0 && cy > 0)
                image.blend(x, y, colour, cx * cy);
        }
    }
}

void Glyphs::draw(Image& image, float x, float y, float cellWidth, float cellHeight, const std::string& text,
                  const Rgba& colour) const
{
    // Coverage is summed per pixel first, so neighbouring ink cells that share a pixel leave no seam.
    std::vector<float> coverage(static_cast<std::size_t>(kImageSize) * kImageSize, 0.f);
    for (char c : text) {
        for (int row = 0; row < kGlyphRows; ++row)
            for (int column = 0; column < kGlyphColumns; ++column) {
                if (!ink(c, column, row))
                    continue;
                // The ink cell's box, placed by its column and row from the character's origin.
                const float x0 = x + column * cellWidth, x1 = x0 + cellWidth;
                const float y0 = y + row * cellHeight, y1 = y0 + cellHeight;
                // The pixel range is clipped to the image, so text running past an edge is cut
                // off.
                for (int py = std::max(0, static_cast<int>(std::floor(y0)));
                     py < std::min(kImageSize, static_cast<int>(std::ceil(y1))); ++py) {
                    const float cy = std::min<float>(py + 1, y1) - std::max<float>(py, y0);
                    for (int px = std::max(0, static_cast<int>(std::floor(x0)));
                         px < std::min(kImageSize, static_cast<int>(std::ceil(x1))); ++px) {
                        const float cx = std::min<float>(px + 1, x1) - std::max<float>(px, x0);
                        if (cx > 0 && cy > 0)
                            coverage[static_cast<std::size_t>(py) * kImageSize + px] += cx * cy;
                    }
                }
            }
        // Advances 6 cells, the 5 design columns plus a one-cell gap, the same step inkWidth
        // assumes.
        x += 6 * cellWidth;
    }
    for (int py = 0; py < kImageSize; ++py)
        for (int px = 0; px < kImageSize; ++px) {
            const float k = coverage[static_cast<std::size_t>(py) * kImageSize + px];
            // Cells that overlap can sum above full coverage, so the weight is capped at 1, and
            // pixels with no coverage are left untouched.
            if (k > 0)
                image.blend(px, py, colour, std::min(k, 1.f));
        }
}

}  // namespace tools
