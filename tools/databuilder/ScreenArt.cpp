// The screens' pictures: the HUD panel with both fonts and the logo, the HUD sheet, name plates, title and
// aircraft-select art, and the catalogue of every texture file.

#include <cmath>
#include <cstdio>
#include <numbers>
#include <stdexcept>

#include "tools/databuilder/Art.h"

namespace tools {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
const Rgba kWhite {1, 1, 1, 1};

// Widths of the proportional font, by character.
int font1Width(char c)
{
    static const std::string kNarrow = " !'(),./1:;I[\\]`i{|}";
    if (kNarrow.find(c) != std::string::npos)
        return 7;
    if (c == 'M' || c == 'm')
        return 15;
    if (c == '%' || c == 'W' || c == 'w')
        return 17;
    return 12;
}

// Text centred on (cx, cy) with ink cells of `cell` pixels.
void centredText(Image& image, const Glyphs& glyphs, float cx, float cy, float cell, const std::string& text,
                 const Rgba& colour)
{
    glyphs.draw(image, cx - Glyphs::inkWidth(text, cell) / 2, cy - cell * 3.5f, cell, cell, text, colour);
}

void framedPlate(Image& image, int x0, int y0, int x1, int y1, const Rgba& fill, const Rgba& edge)
{
    image.polygon({{x0 + 6.f, float(y0)}, {float(x1), float(y0)}, {x1 - 6.f, float(y1)}, {float(x0), float(y1)}}, edge);
    image.polygon({{x0 + 8.f, y0 + 2.f}, {x1 - 2.f, y0 + 2.f}, {x1 - 8.f, y1 - 2.f}, {x0 + 2.f, y1 - 2.f}}, fill);
}

// A delta-wing silhouette pointing up, centred on (cx, cy), `size` long.
void aircraftSilhouette(Image& image, float cx, float cy, float size, const Rgba& colour, int variant)
{
    const float s = size / 2;
    if (variant == 0)
        image.polygon({{cx, cy - s}, {cx + 0.15f * s, cy - 0.2f * s}, {cx + s, cy + 0.5f * s},
                       {cx + 0.2f * s, cy + 0.6f * s}, {cx + 0.35f * s, cy + s}, {cx - 0.35f * s, cy + s},
                       {cx - 0.2f * s, cy + 0.6f * s}, {cx - s, cy + 0.5f * s}, {cx - 0.15f * s, cy - 0.2f * s}},
                      colour);
    else if (variant == 1)
        image.polygon({{cx, cy - s}, {cx + 0.12f * s, cy - 0.5f * s}, {cx + 0.12f * s, cy - 0.1f * s},
                       {cx + s, cy + 0.1f * s}, {cx + s, cy + 0.3f * s}, {cx + 0.12f * s, cy + 0.35f * s},
                       {cx + 0.45f * s, cy + s}, {cx - 0.45f * s, cy + s}, {cx - 0.12f * s, cy + 0.35f * s},
                       {cx - s, cy + 0.3f * s}, {cx - s, cy + 0.1f * s}, {cx - 0.12f * s, cy - 0.1f * s},
                       {cx - 0.12f * s, cy - 0.5f * s}},
                      colour);
    else
        image.polygon({{cx, cy - s}, {cx + 0.3f * s, cy - 0.4f * s}, {cx + 0.9f * s, cy - 0.3f * s},
                       {cx + 0.9f * s, cy}, {cx + 0.3f * s, cy + 0.3f * s}, {cx + 0.6f * s, cy + s},
                       {cx - 0.6f * s, cy + s}, {cx - 0.3f * s, cy + 0.3f * s}, {cx - 0.9f * s, cy},
                       {cx - 0.9f * s, cy - 0.3f * s}, {cx - 0.3f * s, cy - 0.4f * s}},
                      colour);
}

const Rgba kAircraftColours[3] = {{0.3f, 0.55f, 1.f, 1}, {1.f, 0.3f, 0.25f, 1}, {0.95f, 0.8f, 0.2f, 1}};
const char* const kAircraftNames[3] = {"ARROW", "HALBERD", "KESTREL"};

// The game's logotype in a box of the given size.
void logotype(Image& image, const Glyphs& glyphs, float cx, float cy, float cell)
{
    const std::string word = "VORK";
    const float w = Glyphs::inkWidth(word, cell);
    const float total = w + cell * 1.2f + Glyphs::inkWidth("3D", cell * 0.75f);
    const float x0 = cx - total / 2, y0 = cy - cell * 4.5f;
    glyphs.draw(image, x0 + cell * 0.6f, y0 + cell * 0.6f, cell, cell, word, Rgba {0.05f, 0.05f, 0.15f, 0.9f});
    glyphs.draw(image, x0, y0, cell, cell, word, Rgba {0.85f, 0.9f, 1.f, 1});
    glyphs.draw(image, x0 + w + cell * 1.2f, y0 + cell * 2.6f, cell * 0.75f, cell * 0.75f, "3D",
                Rgba {1.f, 0.25f, 0.15f, 1});
}

}  // namespace

Image drawPanel(const Glyphs& glyphs)
{
    // Glyphs are white with alpha as coverage: the caller's colour tints them.
    Image image(Rgba {1, 1, 1, 0});
    for (int g = 0; g < kGlyphCount; ++g) {
        const char c = static_cast<char>(g + kFirstGlyph);
        // Font 0: the design as it is, one texel per ink cell, in an 8 x 8 cell.
        const int cx = 8 * (g % 21), cy = 72 + 8 * (g / 21);
        for (int row = 0; row < kGlyphRows; ++row)
            for (int column = 0; column < kGlyphColumns; ++column)
                if (glyphs.ink(c, column, row))
                    image.at(cx + 1 + column, cy + row) = kWhite;
        // Font 1: smoothed, 14 texels high, centred in its proportional cell.
        int x = 0;
        for (int before = g - g % 21; before < g; ++before)
            x += font1Width(static_cast<char>(before + kFirstGlyph));
        const int width = font1Width(c);
        const int first = glyphs.firstColumn(c), last = glyphs.lastColumn(c);
        if (last < first)
            continue;
        const int used = last - first + 1;
        const float cellW = std::min(width >= 15 ? (width - 2.f) / 5.f : 1.8f, (width - 1.5f) / used);
        const float left = x + (width - used * cellW) / 2 - first * cellW;
        const std::string one(1, c);
        glyphs.draw(image, left, 14.f * (g / 21) + 1.5f, cellW, 1.6f, one, kWhite);
    }
    // The logo at (1, 129)-(255, 255), drawn at twice its texel size on the title.
    Image logo(Rgba {1, 1, 1, 0});
    aircraftSilhouette(logo, 128, 190, 110, Rgba {0.25f, 0.35f, 0.6f, 0.55f}, 0);
    logotype(logo, glyphs, 128, 180, 6.5f);
    logo.line({20, 228}, {236, 228}, 3, Rgba {1.f, 0.35f, 0.15f, 1});
    for (int y = 129; y < 256; ++y)
        for (int x = 1; x < 256; ++x)
            image.at(x, y) = logo.at(x, y);
    return image;
}

const std::vector<Cell>& hudCells()
{
    static const std::vector<Cell> kCells = [] {
        std::vector<Cell> cells = {
            {"label", 1, 1, 138, 34},
            {"lamp 1 dark", 152, 0, 178, 26},
            {"lamp 1 lit", 178, 0, 204, 26},
            {"lamp 2 dark", 204, 0, 230, 26},
            {"lamp 2 lit", 204, 26, 230, 52},
            {"lamp 3 dark", 230, 0, 256, 26},
            {"lamp 3 lit", 230, 26, 256, 52},
            {"life icons", 0, 69, 78, 95},
            {"bomb icon", 78, 69, 104, 95},
            {"gauge fill", 106, 89, 125, 97},
            {"gauge frame", 145, 69, 256, 88},
            {"aircraft icons", 152, 121, 256, 148},
            {"emblem", 115, 149, 256, 256},
        };
        for (int d = 0; d < 10; ++d)
            cells.push_back({"digit", 20 * d + 1, 35, 20 * d + 20, 68});
        for (int v = 0; v < 3; ++v)
            cells.push_back({"banner", 1, 137 + 40 * v, 110, 176 + 40 * v});
        return cells;
    }();
    return kCells;
}

void checkNoOverlap(const std::vector<Cell>& cells)
{
    for (std::size_t i = 0; i < cells.size(); ++i)
        for (std::size_t j = i + 1; j < cells.size(); ++j) {
            const Cell& a = cells[i];
            const Cell& b = cells[j];
            if (a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1)
                throw std::runtime_error(std::string("the cells '") + a.name + "' and '" + b.name + "' overlap");
        }
}

Image drawHudSheet(const Glyphs& glyphs)
{
    checkNoOverlap(hudCells());
    Image image(Rgba {1, 1, 1, 0});
    // Label for the stage number.
    framedPlate(image, 1, 1, 137, 33, Rgba {0.1f, 0.15f, 0.35f, 0.85f}, Rgba {0.7f, 0.8f, 1.f, 1});
    centredText(image, glyphs, 69, 17, 3.f, "STAGE", kWhite);
    // Digits 0..9, 18 x 32.
    for (int d = 0; d < 10; ++d) {
        const std::string digit(1, static_cast<char>('0' + d));
        glyphs.draw(image, 20 * d + 3.5f, 38.5f, 3.f, 3.8f, digit, Rgba {0.1f, 0.1f, 0.3f, 0.8f});
        glyphs.draw(image, 20 * d + 2.5f, 37.5f, 3.f, 3.8f, digit, kWhite);
    }
    // Weapon-mode lamps: dark and lit, 26 texels; the 13-texel variants are their top-left quarters.
    const Rgba lampColours[3] = {{1.f, 0.3f, 0.2f, 1}, {0.3f, 1.f, 0.4f, 1}, {0.3f, 0.6f, 1.f, 1}};
    const int lampX[3] = {152, 204, 230};
    const int litX[3] = {178, 204, 230};
    const int litY[3] = {0, 26, 26};
    for (int i = 0; i < 3; ++i) {
        for (int lit = 0; lit < 2; ++lit) {
            const float x = lit ? litX[i] : lampX[i], y = lit ? litY[i] : 0;
            const Rgba body = lit ? lampColours[i] : scaled(lampColours[i], 0.3f);
            for (const float size : {26.f, 13.f}) {
                image.softDisc(x + size / 2, y + size / 2, size / 2 - 0.5f, Rgba {0.05f, 0.05f, 0.05f, 1}, 0.05f);
                image.softDisc(x + size / 2, y + size / 2, size / 2 - 2.f, body, 0.15f);
                if (lit)
                    image.softDisc(x + size * 0.4f, y + size * 0.4f, size / 6, Rgba {1, 1, 1, 0.9f}, 0.6f);
            }
        }
    }
    // Life icons by aircraft, and the bomb.
    for (int t = 0; t < 3; ++t)
        aircraftSilhouette(image, 26 * t + 13.f, 82, 22, kAircraftColours[t], t);
    image.softDisc(91, 84, 9, Rgba {0.9f, 0.5f, 0.1f, 1}, 0.1f);
    image.softDisc(88, 81, 3, Rgba {1, 1, 0.8f, 1}, 0.5f);
    image.line({95, 76}, {100, 71}, 2, Rgba {0.8f, 0.8f, 0.8f, 1});
    // Gauge fill colours by power level, one column each.
    for (int p = 0; p < 7; ++p) {
        const Rgba c = mix(Rgba {0.2f, 0.6f, 1.f, 1}, Rgba {1.f, 0.3f, 0.1f, 1}, p / 6.f);
        image.fillRect(106 + 3 * p, 89, 106 + 3 * p + 1, 97, c);
    }
    // Gauge frame.
    image.fillRect(145, 69, 256, 88, Rgba {0.8f, 0.85f, 1.f, 1});
    image.fillRect(147, 71, 254, 86, Rgba {0.05f, 0.05f, 0.15f, 0.6f});
    // Aircraft icons, 35 x 26 (column 0 stays clear: icon 2 wraps one texel into it).
    for (int v = 0; v < 3; ++v) {
        const float cx = 152 + 35 * v + 17.5f;
        image.softDisc(cx, 134, 12.5f, scaled(kAircraftColours[v], 0.35f), 0.2f);
        aircraftSilhouette(image, cx, 134, 22, kAircraftColours[v], v);
    }
    // The stage-clear emblem: a winged star.
    const float ex = 185, ey = 202;
    for (int side = -1; side <= 1; side += 2)
        for (int f = 0; f < 4; ++f)
            image.polygon({{ex + side * 14.f, ey - 8.f + f * 7}, {ex + side * (66.f - f * 8), ey - 30.f + f * 14},
                           {ex + side * (60.f - f * 8), ey - 22.f + f * 14}, {ex + side * 14.f, ey + f * 7}},
                          Rgba {0.95f, 0.8f, 0.3f, 1});
    std::vector<Point> star;
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 ? 14.f : 34.f, a = -kPi / 2 + i * kPi / 5;
        star.push_back({ex + r * std::cos(a), ey + r * std::sin(a)});
    }
    image.polygon(star, Rgba {1.f, 0.3f, 0.2f, 1});
    centredText(image, glyphs, ex, ey + 44, 2.f, "CLEAR", kWhite);
    // View banners: course camera, side view, boss.
    const char* const banners[3] = {"FRONT", "SIDE", "WARNING"};
    const Rgba bannerColours[3] = {{0.1f, 0.3f, 0.7f, 0.85f}, {0.1f, 0.5f, 0.3f, 0.85f}, {0.7f, 0.05f, 0.05f, 0.9f}};
    for (int v = 0; v < 3; ++v) {
        framedPlate(image, 1, 137 + 40 * v, 109, 175 + 40 * v, bannerColours[v], kWhite);
        centredText(image, glyphs, 55, 156 + 40 * v, 2.f, banners[v], kWhite);
    }
    return image;
}

Image drawNamePlates(const Glyphs& glyphs)
{
    // Three bands of 256 x 85 texels, one per aircraft.
    Image image(Rgba {1, 1, 1, 0});
    for (int k = 0; k < 3; ++k) {
        const int y0 = k * 85 + 4, y1 = k * 85 + 81;
        framedPlate(image, 6, y0, 250, y1, Rgba {0.05f, 0.07f, 0.15f, 0.8f}, kAircraftColours[k]);
        aircraftSilhouette(image, 44, (y0 + y1) / 2.f, 56, kAircraftColours[k], k);
        glyphs.draw(image, 84, y0 + 12.f, 3.f, 3.f, kAircraftNames[k], kWhite);
        const char* const roles[3] = {"ALL-ROUND", "HEAVY ATTACK", "HIGH SPEED"};
        glyphs.draw(image, 86, y0 + 46.f, 1.6f, 2.f, roles[k], kAircraftColours[k]);
    }
    return image;
}

Image drawBand()
{
    Image image;
    for (int y = 0; y < kImageSize; ++y)
        for (int x = 0; x < kImageSize; ++x) {
            const float stripe = 0.5f + 0.5f * std::sin((x + y) * 2 * kPi / 64.f);
            image.at(x, y) = mix(Rgba {0.05f, 0.1f, 0.3f, 1}, Rgba {0.15f, 0.25f, 0.55f, 1}, stripe);
        }
    return image;
}

Image drawModePanels(const Glyphs& glyphs)
{
    Image image(Rgba {0.05f, 0.08f, 0.2f, 1});
    framedPlate(image, 8, 8, 248, 120, Rgba {0.15f, 0.3f, 0.7f, 1}, kWhite);
    framedPlate(image, 8, 136, 248, 248, Rgba {0.6f, 0.2f, 0.15f, 1}, kWhite);
    centredText(image, glyphs, 128, 64, 4.f, "ARCADE", kWhite);
    centredText(image, glyphs, 128, 192, 4.f, "TRAINING", kWhite);
    return image;
}

Image drawTitlePicture(int phase, const Glyphs& glyphs)
{
    // Shown on a white backdrop that fades in and out, so the pictures are dark ink on white.
    Image image(kWhite);
    if (phase == 0) {
        image.softDisc(128, 104, 60, Rgba {0.1f, 0.15f, 0.35f, 1}, 0.03f);
        image.softDisc(128, 104, 50, kWhite, 0.03f);
        aircraftSilhouette(image, 128, 104, 84, Rgba {0.1f, 0.15f, 0.35f, 1}, 0);
        centredText(image, glyphs, 128, 190, 2.f, "THE VORK 3D TEAM", Rgba {0.1f, 0.15f, 0.35f, 1});
        centredText(image, glyphs, 128, 214, 1.5f, "PRESENTS", Rgba {0.4f, 0.4f, 0.5f, 1});
    } else {
        aircraftSilhouette(image, 128, 118, 150, Rgba {0.8f, 0.85f, 0.95f, 1}, 0);
        logotype(image, glyphs, 128, 118, 7.f);
        centredText(image, glyphs, 128, 214, 1.5f, "ARCADE FLIGHT SHOOTER", Rgba {0.3f, 0.3f, 0.4f, 1});
    }
    return image;
}

const std::vector<SelectLabel>& selectLabels()
{
    // Each word keeps clear of what the screen draws over its part of the picture: the aircraft's window and name
    // plate, the players' tags, the coin and credit texts, and the corners that another aircraft's light shows. The
    // second aircraft's name stands low at the right, since its window and plate take the top of its panel; the third's
    // stands right of its silhouette, above the coin and credit texts; the prompt stands under SELECT, as the bottom
    // right belongs to the third aircraft's window and plate.
    static const std::vector<SelectLabel> kLabels = {
        {64, kAircraftNames[0], 16, 24, 2.5f},
        {65, kAircraftNames[1], 244 - Glyphs::inkWidth(kAircraftNames[1], 2.5f), 212, 2.5f},
        {66, kAircraftNames[2], 244 - Glyphs::inkWidth(kAircraftNames[2], 2.5f), 40, 2.5f},
        {61, "SELECT", 244 - Glyphs::inkWidth("SELECT", 2.f), 24, 2.f},
        {61, "PUSH FIRE TO CONFIRM", 244 - Glyphs::inkWidth("PUSH FIRE TO CONFIRM", 1.5f), 48, 1.5f},
    };
    return kLabels;
}

Image drawSelectArt(int number, const Glyphs& glyphs)
{
    // Set 18: 61..63 frame art (slots 12..14), 64..66 the aircraft panels (slots 15, 16, 18), 67..69 the backdrops
    // (slots 19..21).
    Image image;
    if (number >= 61 && number <= 63) {
        // Bars and stripes edge the frame only where no window or name plate reaches the screen's edge (the top
        // right holds the second aircraft's, the bottom right the third's, the top left's lower edge the first
        // aircraft's window), and the bar between the parts leaves room for the third aircraft's tag.
        const Rgba edge {0.8f, 0.85f, 1, 1};
        image.fill(Rgba {1, 1, 1, 0});
        if (number != 62) {
            const bool tagRoom = number == 63;
            image.fillRect(0, 0, tagRoom ? 220 : 256, 6, edge);
            for (int i = 0; i < (tagRoom ? 7 : 8); ++i)
                image.line({i * 32.f, 6}, {i * 32.f + 16, 18}, 2, Rgba {0.8f, 0.85f, 1, 0.6f});
        }
        if (number == 61)
            image.fillRect(96, 250, 220, 256, edge);
        if (number == 62)
            image.fillRect(36, 250, 256, 256, edge);
    } else if (number >= 64 && number <= 66) {
        const int k = number - 64;
        image.fill(Rgba {0, 0, 0, 0});
        if (k == 2) {
            // The third panel's picture lies in the texture's upper half and again in its lower half, clear of the
            // two corners that the other aircraft's light shows.
            image.softDisc(70, 76, 48, scaled(kAircraftColours[k], 0.5f), 0.6f);
            aircraftSilhouette(image, 70, 76, 96, kAircraftColours[k], k);
            for (int y = 128; y < 256; ++y)
                for (int x = 0; x < 256; ++x)
                    image.at(x, y) = image.at(x, y - 128);
        } else {
            image.softDisc(128, 140, 70, scaled(kAircraftColours[k], 0.5f), 0.6f);
            aircraftSilhouette(image, 128, 140, 110, kAircraftColours[k], k);
        }
    } else {
        const int k = number - 67;
        const Rgba top = k == 2 ? Rgba {0.02f, 0.04f, 0.12f, 1} : Rgba {0.05f, 0.12f, 0.3f, 1};
        image.verticalGradient(0, 0, 256, 256, top, Rgba {0.3f, 0.45f, 0.7f, 1});
        for (int i = 0; i < 24; ++i)
            image.line({0, i * 11.f}, {256, i * 11.f + 40}, 1, Rgba {1, 1, 1, 0.05f});
    }
    for (const SelectLabel& label : selectLabels())
        if (label.file == number)
            glyphs.draw(image, label.x, label.y, label.cell, label.cell, label.text, kWhite);
    return image;
}

std::vector<int> textureFileNumbers()
{
    std::vector<int> numbers;
    for (int n = 0; n <= 70; ++n)
        if (n != 60)
            numbers.push_back(n);
    return numbers;
}

std::string textureFileName(int number)
{
    char name[32];
    std::snprintf(name, sizeof name, "Texture\\Tex%02d.raw", number);
    return name;
}

Image drawTexture(int n, const StagePalettes& palettes, const Glyphs& glyphs)
{
    if (n <= 5)
        return drawSkin(n);
    if (n <= 13)
        return drawSceneryskin(n - 6, palettes[n - 6]);
    if (n <= 21)
        return drawGround(n - 14, palettes[n - 14]);
    if (n <= 29)
        return drawClouds(n - 22, palettes[n - 22]);
    if (n <= 37)
        return drawHorizon(n - 30, palettes[n - 30]);
    if (n <= 45)
        return drawWall(n - 38, palettes[n - 38]);
    switch (n) {
    case 46: return drawGlass();
    case 47: return drawEffectSheet();
    case 48: return drawFireColumn();
    case 49: return drawExplosionCells();
    case 50: return drawBigExplosion();
    case 51: return drawShotSheet();
    case 52: return drawHudSheet(glyphs);
    case 53: return drawBand();
    case 54: return drawModePanels(glyphs);
    case 55: return drawShadows();
    case 56:
    case 57: return drawReticles();
    case 58:
    case 59: return drawTitlePicture(n - 58, glyphs);
    case 70: return drawNamePlates(glyphs);
    default: break;
    }
    if (n >= 61 && n <= 69)
        return drawSelectArt(n, glyphs);
    throw std::runtime_error("no texture file " + std::to_string(n));
}

}  // namespace tools
