#pragma once
// The two fonts cut from the HUD panel texture: glyph g is character g + 32. Font 0 is 8 x 8 texels in five rows of
// 21 from texel row 72; font 1 is 14 texels high, proportional, its glyphs packed left to right in five rows of 21
// from the top.

#include <cstdint>

namespace console {

inline constexpr int kFontGlyphs = 105;  // five rows of 21; the last ten are spare
inline constexpr int kFontRowGlyphs = 21;
inline constexpr int kFirstGlyphChar = 32;
inline constexpr int kLastGlyphChar = 126;
inline constexpr int kFont0Size = 8;
inline constexpr int kFont0Top = 72;
inline constexpr int kFont1Height = 14;
inline constexpr int kTabStep = 64;
inline constexpr float kPanelTexels = 256.0f;

struct Glyph {
    std::int16_t x;      // texel of the top-left corner
    std::int16_t y;
    std::int16_t width;  // texels and pixels; 0 for a spare entry
};

struct Font {
    Glyph glyphs[kFontGlyphs];
    int lineHeight;
};

constexpr int font1Width(char c)
{
    switch (c) {
    case ' ': case '!': case '\'': case '(': case ')': case ',': case '.': case '/': case '1': case ':':
    case ';': case 'I': case '[': case '\\': case ']': case '`': case 'i': case '{': case '|': case '}':
        return 7;
    case 'M': case 'm':
        return 15;
    case '%': case 'W': case 'w':
        return 17;
    default:
        return 12;
    }
}

constexpr Font makeFont0()
{
    Font font{};
    for (int g = 0; g <= kLastGlyphChar - kFirstGlyphChar; ++g) {
        font.glyphs[g] = {static_cast<std::int16_t>(kFont0Size * (g % kFontRowGlyphs)),
                          static_cast<std::int16_t>(kFont0Top + kFont0Size * (g / kFontRowGlyphs)), kFont0Size};
    }
    font.lineHeight = kFont0Size;
    return font;
}

constexpr Font makeFont1()
{
    Font font{};
    int x = 0;
    for (int g = 0; g <= kLastGlyphChar - kFirstGlyphChar; ++g) {
        if (g % kFontRowGlyphs == 0)
            x = 0;
        const int width = font1Width(static_cast<char>(g + kFirstGlyphChar));
        font.glyphs[g] = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(kFont1Height * (g / kFontRowGlyphs)),
                          static_cast<std::int16_t>(width)};
        x += width;
    }
    font.lineHeight = kFont1Height;
    return font;
}

inline constexpr Font kFonts[2] = {makeFont0(), makeFont1()};

// Font 0, or font 1 for any other number (only 0 and 1 are ever passed).
constexpr const Font& fontOf(int font) { return kFonts[font == 0 ? 0 : 1]; }

}  // namespace console
