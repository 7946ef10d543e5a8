#pragma once
// The procedural pictures of the data set: every texture file the texture sets name and the HUD panel, each a
// 256 x 256 RGBA image drawn by code from the parameters in data/textures/ and the glyphs in data/fonts/.

#include <array>
#include <string>
#include <vector>

#include "tools/databuilder/Glyphs.h"
#include "tools/databuilder/Image.h"
#include "tools/databuilder/SourceText.h"

namespace tools {

inline constexpr int kStageCount = 8;

struct StagePalette {
    std::string style;
    Rgba groundA, groundB, detail, cloud, cloudShade, far, near, sky, wallA, wallB, extraA, extraB;
};

using StagePalettes = std::array<StagePalette, kStageCount>;

// data/textures/Stages.txt: every stage needs its style and all twelve colours.
StagePalettes compileStagePalettes(const SourceText& source);

struct Picture {
    std::string dosName;  // "Texture\Tex05.raw", "Panel.raw"
    Image image;
};

// The texture file numbers the sets name: 0..59 and 61..70.
std::vector<int> textureFileNumbers();
std::string textureFileName(int number);

// One texture by its file number.
Image drawTexture(int number, const StagePalettes& palettes, const Glyphs& glyphs);

// Stage textures (file numbers by stage k: ground 14+k, clouds 22+k, horizon 30+k, wall 38+k, scenery skin 6+k).
Image drawGround(int stage, const StagePalette& palette);
Image drawClouds(int stage, const StagePalette& palette);
Image drawHorizon(int stage, const StagePalette& palette);
Image drawWall(int stage, const StagePalette& palette);
Image drawSceneryskin(int stage, const StagePalette& palette);

// The shared sheets.
Image drawSkin(int index);  // files 0..5: liveries of the three aircraft, enemy hulls, boss armour
Image drawGlass();          // file 46
Image drawEffectSheet();    // file 47: glow, puffs, bullets, sparks, barrier rings, streak
Image drawFireColumn();     // file 48: a 16-frame standing fire in 64-texel cells
Image drawExplosionCells(); // file 49: eight explosions of 6 frames and their embers in 32-texel cells, one a row
Image drawBigExplosion();   // file 50: a large explosion burning out in 6 frames, in 64-texel cells
Image drawShotSheet();      // file 51: bolts, beams, glows, rings, emblems, missile skin (shotSheetCells())
Image drawShadows();        // file 55
Image drawReticles();       // files 56, 57

// The screens' pictures.
Image drawPanel(const Glyphs& glyphs);  // "Panel.raw": both fonts and the logo
Image drawHudSheet(const Glyphs& glyphs);  // file 52
Image drawNamePlates(const Glyphs& glyphs);  // file 70
Image drawBand();                          // file 53
Image drawModePanels(const Glyphs& glyphs);  // file 54
Image drawTitlePicture(int phase, const Glyphs& glyphs);  // files 58, 59
Image drawSelectArt(int number, const Glyphs& glyphs);    // files 61..69

// A word the aircraft select's art writes: the texture file, the top-left of its ink in texels and its cell size. The
// screen's windows, name plates and texts must leave every one of them in view.
struct SelectLabel {
    int file;
    const char* text;
    float x, y, cell;
    float x1() const { return x + Glyphs::inkWidth(text, cell); }
    float y1() const { return y + kGlyphRows * cell; }
};
// The aircraft names on their panels (files 64..66), then the frame art's words (file 61).
const std::vector<SelectLabel>& selectLabels();

// A rectangle of texels a screen draws from a sheet, x0..x1-1 by y0..y1-1.
struct Cell {
    const char* name;
    int x0, y0, x1, y1;
};
// The HUD sheet's cells (file 52) and a check that no two overlap (throws naming both).
const std::vector<Cell>& hudCells();
void checkNoOverlap(const std::vector<Cell>& cells);
// The shot sheet's cells (file 51, texture slot 16 in play), which the shot and effect models map onto.
const std::vector<Cell>& shotSheetCells();
const Cell& shotSheetCell(const std::string& name);

}  // namespace tools
