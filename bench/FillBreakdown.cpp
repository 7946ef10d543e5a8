/*
 * Breaks a frame's fill down by shot and effect type. For each type with live records, it hides
 * those records, redraws the same frame through playFrameFill and shows them again, then prints
 * how much fill the type adds, with its live count, the nearest record's distance from the camera
 * eye and, for effects, the largest scale. The caller must stand at the frame whose fill `whole`
 * counted, since every redraw is compared with it.
 */
#include "bench/FillBreakdown.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "actors/ActorConstants.h"

namespace bench {

namespace {

// The live records of one type, shots or effects, and the fill they add.
struct TypeFill {
    const char* kind = "";
    int type = 0;
    int live = 0;
    float nearest = 0.0f;   // distance of the nearest to the eye
    float maxScale = 0.0f;  // effects: the largest scale
    double addedScreens = 0.0;
};

float scaleOf(const actors::Effect& e) { return e.scale; }
float scaleOf(const actors::Shot&) { return 0.0f; }

float distance(const engine::Vector3& a, const engine::Vector3& b)
{
    const float x = a.x - b.x;
    const float y = a.y - b.y;
    const float z = a.z - b.z;
    return std::sqrt(x * x + y * y + z * z);
}

// The fill each type of the pool's live records adds: the records of one type hidden (alive 0) while the frame is
// drawn again, then shown again.
template <typename Record>
void addTypeFills(CoursePlay& play, Record* records, int highWater, const char* kind, std::uint64_t whole,
                  std::vector<TypeFill>& fills)
{
    const engine::Vector3 eye = play.game->playScreen.camera.eye;
    std::vector<TypeFill> types;
    for (int i = 0; i < highWater; ++i) {
        const Record& r = records[i];
        if (r.alive != 1 || r.type < 0)
            continue;
        // The list grows to the largest type seen plus one, so a type with no live record stays at
        // live 0 and is skipped below.
        if (r.type >= static_cast<int>(types.size()))
            types.resize(static_cast<std::size_t>(r.type) + 1);
        TypeFill& t = types[static_cast<std::size_t>(r.type)];
        const float d = distance(r.position, eye);
        // The first live record sets nearest; otherwise the starting 0 would stay the minimum.
        t.nearest = t.live == 0 ? d : std::min(t.nearest, d);
        t.maxScale = std::max(t.maxScale, scaleOf(r));
        t.live += 1;
    }
    std::vector<int> hidden;
    for (int type = 0; type < static_cast<int>(types.size()); ++type) {
        TypeFill t = types[static_cast<std::size_t>(type)];
        if (t.live == 0)
            continue;
        hidden.clear();
        for (int i = 0; i < highWater; ++i) {
            if (records[i].alive == 1 && records[i].type == type) {
                records[i].alive = 0;
                hidden.push_back(i);
            }
        }
        const std::uint64_t without = playFrameFill(play);
        // The records are shown again before the next type is hidden, so each type's share is
        // measured against the whole frame alone.
        for (const int i : hidden)
            records[i].alive = 1;
        t.kind = kind;
        t.type = type;
        // Fragments behind a hidden record that now pass the depth test count against its share.
        // For example, 3.00 screens whole and 2.40 without gives 0.60.
        t.addedScreens = fillScreens(whole) - fillScreens(without);
        fills.push_back(t);
    }
}

}  // namespace

void printFillBreakdown(CoursePlay& play, std::uint64_t whole)
{
    stage::Stage& s = play.game->stage;
    std::vector<TypeFill> fills;
    // The high-water mark is capped at the pool's capacity so the scan never reads past the array.
    addTypeFills(play, s.shots, std::min(s.shotHighWater, actors::kShotCapacity), "shot", whole, fills);
    addTypeFills(play, s.effects, std::min(s.effectHighWater, actors::kEffectCapacity), "effect", whole, fills);
    // Largest share first; on ties the stable sort keeps shots before effects and lower types
    // first.
    std::stable_sort(fills.begin(), fills.end(),
                     [](const TypeFill& a, const TypeFill& b) { return a.addedScreens > b.addedScreens; });
    std::printf("  added by (kind type: live, nearest to the eye, largest effect scale, screens):");
    for (const TypeFill& f : fills)
        std::printf(" %s %d: %d, %.0f, %.0f, %.2f;", f.kind, f.type, f.live, f.nearest, f.maxScale, f.addedScreens);
    std::printf("\n");
}

}  // namespace bench
