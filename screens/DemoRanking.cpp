/*
 * Maps a course index to the stage number shown and draws the ranking table. The table has a
 * centred heading and then one row per shown place: aircraft picture, name, stage number and
 * score. Positions scale by resolution.
 */
#include "screens/DemoRanking.h"

#include <cstring>

#include "console/HudPictures.h"
#include "screens/ScreenConventions.h"

namespace screens {

namespace {

// Indexed by course; the value is the stage number shown.
constexpr int kStageNumbers[console::kCourseCount] = {1, 2, 4, 5, 7, 8, 3, 6};
constexpr int kUnknownStageNumber = 6;

}  // namespace

int stageNumber(std::int32_t course)
{
    return course >= 0 && course < console::kCourseCount ? kStageNumbers[course] : kUnknownStageNumber;
}

void drawRankingTable(console::Console& console)
{
    console::ConsoleGl& gl = *console.ports().gl;
    const int w = console.viewportWidth;
    const int h = console.viewportHeight;
    const bool low = lowResolution();
    const int font = screenFont();
    const char* const heading = "- TOP 10 PILOTS -";
    gl.color4f(1.0f, 1.0f, 0.5f, 1.0f);
    console.printText(w / 2 - console.textWidth(heading, font) / 2, h / 2 - (low ? 90 : 180), font, heading);

    gl.color4f(1.0f, 1.0f, 1.0f, 1.0f);
    for (int i = 0; i < kRankingRowsShown; ++i) {
        const console::RankingEntry& entry = console.ranking[i];
        // Low resolution spaces rows 15 apart starting at h/2 − 75, and high resolution spaces
        // them 30 apart starting at h/2 − 150.
        const int y = low ? (i - 5) * 15 + h / 2 : h / 2 + 30 * i - 150;
        console.write(w / 2 - (low ? 88 : 121), y - 3, console::kPictureAircraft, entry.aircraft);
        // A name without its NUL ends at its three letters, and a '%' in it is only a character.
        char name[console::kRankingNameLetters + 1] = {};
        std::memcpy(name, entry.name, strnlen(entry.name, console::kRankingNameLetters));
        console.printText(w / 2 - (low ? 56 : 77), y, font, name);
        // The name goes through printText and only the numbers through formatted print.
        console.print(w / 2 - (low ? 16 : 22), y, font, "%d STG", stageNumber(entry.stage));
        console.print(w / 2 + (low ? 32 : 44), y, font, "%7d", entry.score);
    }
}

}  // namespace screens
