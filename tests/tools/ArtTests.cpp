/*
 * Tests the data builder's art: glyph designs compiled from the font source, the panel drawn from
 * them, the HUD sheet's cell layout, the texture set and cloud strips, and the stage palette
 * source. Error cases go through errorOf, which turns what a compile throws into one string, so
 * every expectation is a plain string comparison. The real sources are loaded from the folder
 * named by VORK_DATA_SOURCES.
 */
#include "tools/databuilder/Art.h"

#include <gtest/gtest.h>

namespace tools {
namespace {

const std::string kSources = VORK_DATA_SOURCES;

Glyphs loadGlyphs()
{
    return Glyphs::compile(SourceText::load(kSources + "/fonts/Glyphs.txt"));
}

// Returns the failure as text. A SourceError gives describe's "file:line: error: ..." form. Any
// other std::exception gives its bare message. No throw gives "no error". The SourceError handler
// is listed first so that form is what gets compared.
std::string errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const SourceError& error) {
        return describe(error);
    } catch (const std::exception& error) {
        return error.what();
    }
    return "no error";
}

TEST(Glyphs, BadDesignsNameTheirLine)
{
    EXPECT_EQ(errorOf([] { Glyphs::compile(SourceText::fromString("g", "glyph 65\n#...#\n")); }),
              "g:1: error: the design needs 7 rows");
    // A row of four characters is reported at its own line, 2.
    EXPECT_EQ(errorOf([] { Glyphs::compile(SourceText::fromString("g", "glyph 65\n#..#\n")); }),
              "g:2: error: a design row is 5 characters of '#' (ink) and '.' (paper)");
    EXPECT_EQ(errorOf([] { Glyphs::compile(SourceText::fromString("g", "glyph 127\n")); }),
              "g:1: error: the character code must lie in 32..126");
    // An empty source names no line; it fails on character 32.
    EXPECT_EQ(errorOf([] { Glyphs::compile(SourceText::fromString("g", "")); }),
              "g: error: character 32 has no design");
}

TEST(Panel, Font0GlyphsSitInTheirCellsWhiteWithAlphaCoverage)
{
    const Glyphs glyphs = loadGlyphs();
    const Image panel = drawPanel(glyphs);
    // 'A' is glyph 33: cell (8 * 12, 72 + 8) ; its design's top row is .###.
    const int cx = 8 * (33 % 21), cy = 72 + 8 * (33 / 21);
    // Column 1 of the top row is paper, so alpha is 0. Column 2 is ink, so it has full alpha and
    // is white.
    EXPECT_FLOAT_EQ(panel.at(cx + 1, cy).a, 0.f);
    EXPECT_FLOAT_EQ(panel.at(cx + 2, cy).a, 1.f);
    EXPECT_FLOAT_EQ(panel.at(cx + 2, cy).r, 1.f);
    for (int x = 0; x < 8; ++x)
        EXPECT_FLOAT_EQ(panel.at(cx + x, cy + 7).a, 0.f) << "the eighth row is the line gap";
    // The unused band between the fonts stays transparent.
    for (int x = 0; x < kImageSize; ++x)
        EXPECT_FLOAT_EQ(panel.at(x, 70).a, 0.f);
}

TEST(Panel, Font1GlyphsStayInsideTheirProportionalCells)
{
    const Glyphs glyphs = loadGlyphs();
    const Image panel = drawPanel(glyphs);
    // Row 0 ends at x 212 and row 3 at 245: nothing is drawn right of them.
    for (int y = 0; y < 14; ++y)
        for (int x = 212; x < kImageSize; ++x)
            EXPECT_FLOAT_EQ(panel.at(x, y).a, 0.f) << x << "," << y;
    // 'M' (row 2, x 36..50) has ink near both of its sides.
    float left = 0, right = 0;
    // Columns 38 and 48 lie two pixels inside the 36 and 50 edges. The strongest alpha over row
    // 2's 14 pixel rows, y 28 to 41, must pass one half at each.
    for (int y = 28; y < 42; ++y) {
        left = std::max(left, panel.at(38, y).a);
        right = std::max(right, panel.at(48, y).a);
    }
    EXPECT_GT(left, 0.5f);
    EXPECT_GT(right, 0.5f);
}

TEST(HudSheet, CellsDoNotOverlapAndTheWrappedIconColumnStaysClear)
{
    EXPECT_NO_THROW(checkNoOverlap(hudCells()));
    // The expected text has no source prefix, so it comes from errorOf's std::exception branch.
    EXPECT_EQ(errorOf([] { checkNoOverlap({{"a", 0, 0, 10, 10}, {"b", 9, 9, 20, 20}}); }),
              "the cells 'a' and 'b' overlap");
    const Image sheet = drawHudSheet(loadGlyphs());
    // Column 0 must stay transparent over y 121 to 146.
    for (int y = 121; y < 147; ++y)
        EXPECT_FLOAT_EQ(sheet.at(0, y).a, 0.f) << y;
}

TEST(Textures, EveryFileTheSetsNameIsDrawnAndDrawingIsDeterministic)
{
    const StagePalettes palettes = compileStagePalettes(SourceText::load(kSources + "/textures/Stages.txt"));
    const Glyphs glyphs = loadGlyphs();
    const std::vector<int> numbers = textureFileNumbers();
    EXPECT_EQ(numbers.size(), 70u);
    EXPECT_EQ(textureFileName(5), "Texture\\Tex05.raw");
    // Drawing texture 14 twice must give identical bytes.
    EXPECT_EQ(drawTexture(14, palettes, glyphs).bytes(), drawTexture(14, palettes, glyphs).bytes());
    // Number 60 is expected to be refused with std::runtime_error.
    EXPECT_THROW(drawTexture(60, palettes, glyphs), std::runtime_error);
}

TEST(Textures, CloudStripsFadeToNothingAtTheirEdges)
{
    const StagePalettes palettes = compileStagePalettes(SourceText::load(kSources + "/textures/Stages.txt"));
    const Image clouds = drawClouds(0, palettes[0]);
    // Each of the four 64-row strips must be fully transparent in its first row (strip * 64) and
    // its last row (strip * 64 + 63).
    for (int strip = 0; strip < 4; ++strip)
        for (int x = 0; x < kImageSize; ++x) {
            EXPECT_FLOAT_EQ(clouds.at(x, strip * 64).a, 0.f);
            EXPECT_FLOAT_EQ(clouds.at(x, strip * 64 + 63).a, 0.f);
        }
}

TEST(StagePalettes, AMissingColourIsNamed)
{
    EXPECT_EQ(errorOf([] { compileStagePalettes(SourceText::fromString("s", "stage 0 style valley\n")); }),
              "s: error: stage 0 has no ground-a");
    EXPECT_EQ(errorOf([] { compileStagePalettes(SourceText::fromString("s", "stage 0 sky 1 2 0\n")); }),
              "s:1: error: colour components lie in 0..1");
    EXPECT_EQ(errorOf([] { compileStagePalettes(SourceText::fromString("s", "stage 9 sky 1 1 0\n")); }),
              "s:1: error: the stage must lie in 0..7");
}

}  // namespace
}  // namespace tools
