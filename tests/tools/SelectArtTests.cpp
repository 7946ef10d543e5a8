// The aircraft select's words stay in view: whatever the screen draws over its picture (windows sliding in, name
// plates, the frame art, the players' tags, the coin and credit texts, the corners another aircraft's light shows)
// leaves every aircraft name and every word of the frame uncovered, and the frame art keeps off the name plates and
// the tags, in both screen sizes.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "screens/AircraftSelectDrawing.h"
#include "screens/ScreenConstants.h"
#include "tools/databuilder/Art.h"

namespace tools {
namespace {

const std::string kSources = VORK_DATA_SOURCES;

struct Box {
    float x0, y0, x1, y1;
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

struct Named {
    std::string name;
    Box box;
};

struct Screen {
    int w, h;
    int fontHeight;
    float glyphWidth;  // the widest glyph of the screen's font
    int textX, coinY, creditY;
};

// The two layouts: font 0 (8 x 8) at 320 x 240, font 1 (14 high, at most 17 wide) at 512 x 384; the title texts'
// places as the select shows them.
const Screen kScreens[] = {{320, 240, 8, 8.f, 4, 240 - 24, 240 - 12}, {512, 384, 14, 17.f, 5, 384 - 42, 384 - 21}};

constexpr int kFrameFirst = 61;
constexpr int kPanelFirst = 64;

// Where a texel box of a select texture lands: files 61 and 64 fill the top part's left half, 62 and 65 its right half;
// 63 and 66 fill the bottom third, the texture's upper half on the left and its lower half on the right.
Box toScreen(int file, const Box& t, const Screen& s)
{
    const float halfW = s.w / 2.f, top = 2.f * s.h / 3.f;
    const int part = (file - kFrameFirst) % 3;
    if (part < 2) {
        const float left = part == 0 ? 0.f : halfW;
        return {left + t.x0 * halfW / 256, t.y0 * top / 256, left + t.x1 * halfW / 256, t.y1 * top / 256};
    }
    const bool lower = t.y0 >= 128;
    const float left = lower ? halfW : 0.f, v = lower ? 128.f : 0.f, third = s.h / 3.f;
    return {left + t.x0 * halfW / 256, top + (t.y0 - v) * third / 128, left + t.x1 * halfW / 256,
            top + (t.y1 - v) * third / 128};
}

// The texel of a frame texture under a screen point, or false where that texture does not reach.
bool frameTexel(int file, float x, float y, const Screen& s, int& tx, int& ty)
{
    const float halfW = s.w / 2.f, top = 2.f * s.h / 3.f;
    const int part = file - kFrameFirst;
    if (part < 2) {
        const float left = part == 0 ? 0.f : halfW;
        if (y >= top || x < left || x >= left + halfW)
            return false;
        tx = static_cast<int>((x - left) * 256 / halfW);
        ty = static_cast<int>(y * 256 / top);
        return true;
    }
    if (y < top || y >= s.h || x >= s.w)
        return false;
    const bool lower = x >= halfW;
    tx = static_cast<int>((x - (lower ? halfW : 0.f)) * 256 / halfW);
    ty = static_cast<int>((y - top) * 128 / (s.h / 3.f)) + (lower ? 128 : 0);
    return true;
}

Box boxOf(const screens::WindowRect& r) { return {float(r.x0), float(r.y0), float(r.x1), float(r.y1)}; }

// Everything drawn over the words: each window over its whole slide, the name plates, the tags by each aircraft and
// the coin and credit texts.
std::vector<Named> coverings(const Screen& s)
{
    std::vector<Named> boxes;
    const float w = s.w, h = s.h;
    for (int k = 0; k < 3; ++k) {
        const Box in = boxOf(screens::selectWindow(k, s.w, s.h, screens::kTakenBrightness));
        const Box out = boxOf(screens::selectWindow(k, s.w, s.h, screens::kFreeBrightness));
        boxes.push_back({"window " + std::to_string(k),
                         {std::min(in.x0, out.x0), std::min(in.y0, out.y0), std::max(in.x1, out.x1),
                          std::max(in.y1, out.y1)}});
        boxes.push_back({"plate " + std::to_string(k), boxOf(screens::selectPlate(k, s.w, s.h))});
    }
    const float tag = 2 * s.glyphWidth;
    boxes.push_back({"tag by aircraft 0", {w / 2 - 0.105f * w - tag, h / 2 - 0.088f * w - 1,
                                           w / 2 - 0.105f * w + tag, h / 2 - 0.088f * w + s.fontHeight}});
    boxes.push_back({"tag by aircraft 1", {w / 2 + 0.105f * w - tag, h / 2 - 0.088f * w - 1,
                                           w / 2 + 0.105f * w + tag, h / 2 - 0.088f * w + s.fontHeight}});
    boxes.push_back({"tag by aircraft 2", {w / 2 - tag, h / 2 + 0.108f * w - 1, w / 2 + tag,
                                           h / 2 + 0.108f * w + s.fontHeight}});
    // The longest coin text, "INSERT 3 MORE COINS (1/4)", and credit text, "CREDITS 99/99".
    boxes.push_back({"coin text", {float(s.textX), float(s.coinY), s.textX + 25 * s.glyphWidth,
                                   float(s.coinY + s.fontHeight)}});
    boxes.push_back({"credit text", {float(s.textX), float(s.creditY), s.textX + 13 * s.glyphWidth,
                                     float(s.creditY + s.fontHeight)}});
    return boxes;
}

struct Triangle {
    std::string name;
    float x[3], y[3];
    bool contains(float px, float py) const
    {
        float sign[3];
        for (int i = 0; i < 3; ++i) {
            const int j = (i + 1) % 3;
            sign[i] = (x[j] - x[i]) * (py - y[i]) - (y[j] - y[i]) * (px - x[i]);
        }
        return (sign[0] >= 0 && sign[1] >= 0 && sign[2] >= 0) || (sign[0] <= 0 && sign[1] <= 0 && sign[2] <= 0);
    }
    // Sampled every half pixel: the corners' edges are long and straight, the words' boxes small.
    bool overlaps(const Box& b) const
    {
        for (float py = b.y0; py <= b.y1; py += 0.5f)
            for (float px = b.x0; px <= b.x1; px += 0.5f)
                if (contains(px, py))
                    return true;
        return false;
    }
};

// The corners of a panel that the screen draws again in another aircraft's light.
std::vector<Triangle> litCorners(const Screen& s)
{
    const float w = s.w, h = s.h, top = 2 * h / 3;
    return {{"third aircraft's corner of the first panel", {w / 2, 0.21875f * w, w / 2}, {top, top, h / 2}},
            {"third aircraft's corner of the second panel", {w / 2, 0.78125f * w, w / 2}, {top, top, h / 2}},
            {"first aircraft's corner of the third panel", {0, 0.21875f * w, 0}, {top, top, 0.796875f * h}},
            {"second aircraft's corner of the third panel", {w, 0.78125f * w, w}, {top, top, 0.796875f * h}}};
}

std::vector<Named> labelsOnScreen(const Screen& s)
{
    std::vector<Named> boxes;
    for (const SelectLabel& label : selectLabels())
        boxes.push_back({label.text, toScreen(label.file, {label.x, label.y, label.x1(), label.y1()}, s)});
    return boxes;
}

// The first frame-art texel with ink inside a screen box, as "file (x, y)", or "" when the frame leaves it clear. The
// frame's own words do not count: they are labels, checked as boxes.
std::string frameInkIn(const Box& box, const std::vector<Image>& frames, const Screen& s)
{
    for (int y = static_cast<int>(box.y0); y < static_cast<int>(box.y1 + 0.999f); ++y)
        for (int x = static_cast<int>(box.x0); x < static_cast<int>(box.x1 + 0.999f); ++x)
            for (int f = 0; f < 3; ++f) {
                int tx = 0, ty = 0;
                if (x < 0 || y < 0 || !frameTexel(kFrameFirst + f, x + 0.5f, y + 0.5f, s, tx, ty))
                    continue;
                bool inLabel = false;
                for (const SelectLabel& label : selectLabels())
                    inLabel = inLabel || (label.file == kFrameFirst + f && tx >= label.x - 1 && tx < label.x1() + 1 &&
                                          ty >= label.y - 1 && ty < label.y1() + 1);
                if (!inLabel && frames[f].at(tx, ty).a > 0.02f)
                    return std::to_string(kFrameFirst + f) + " (" + std::to_string(tx) + ", " + std::to_string(ty) +
                           ")";
            }
    return "";
}

TEST(SelectArt, NoWindowPlateTagTextOrOtherAircraftsLightCoversAWord)
{
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(std::to_string(s.w) + " x " + std::to_string(s.h));
        const std::vector<Named> labels = labelsOnScreen(s);
        for (const Named& label : labels) {
            for (const Named& cover : coverings(s))
                EXPECT_FALSE(label.box.overlaps(cover.box)) << label.name << " under " << cover.name;
            for (const Triangle& corner : litCorners(s))
                EXPECT_FALSE(corner.overlaps(label.box)) << label.name << " in " << corner.name;
            for (const Named& other : labels)
                EXPECT_TRUE(&other == &label || !label.box.overlaps(other.box)) << label.name << " and " << other.name;
        }
    }
}

TEST(SelectArt, TheFrameArtLeavesEveryPlateTagAndAircraftNameClear)
{
    const Glyphs glyphs = Glyphs::compile(SourceText::load(kSources + "/fonts/Glyphs.txt"));
    const std::vector<Image> frames = {drawSelectArt(61, glyphs), drawSelectArt(62, glyphs), drawSelectArt(63, glyphs)};
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(std::to_string(s.w) + " x " + std::to_string(s.h));
        for (const Named& cover : coverings(s)) {
            if (!cover.name.starts_with("plate") && !cover.name.starts_with("tag"))
                continue;
            EXPECT_EQ(frameInkIn(cover.box, frames, s), "") << cover.name;
        }
        for (const SelectLabel& label : selectLabels()) {
            if (label.file < kPanelFirst)
                continue;
            const Box box = toScreen(label.file, {label.x, label.y, label.x1(), label.y1()}, s);
            EXPECT_EQ(frameInkIn(box, frames, s), "") << label.text;
        }
    }
}

TEST(SelectArt, EachAircraftsNameIsOnItsOwnPanel)
{
    const std::vector<SelectLabel>& labels = selectLabels();
    ASSERT_GE(labels.size(), 3u);
    const char* const names[3] = {"ARROW", "HALBERD", "KESTREL"};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(labels[k].file, kPanelFirst + k);
        EXPECT_STREQ(labels[k].text, names[k]);
    }
}

}  // namespace
}  // namespace tools
