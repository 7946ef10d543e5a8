/*
 * Checks an ActorSet's patterns without flying them and reports problems as SourceError at the
 * offending source line through fail. restartOutcomes reads which parameters of a random or branch
 * command name the next pattern. checkPatternCommands checks each command's parameters against its
 * table's range. checkEndlessLoop walks every (pattern, entry point) pair reachable through those
 * outcomes and fails when a pattern can be run to its end or removes the actor.
 */
#include "tools/databuilder/PatternFlow.h"

#include <set>
#include <utility>
#include <vector>

namespace tools {

namespace {

[[noreturn]] void fail(const std::string& file, int line, const std::string& message)
{
    throw SourceError(file, line, message);
}

}  // namespace

bool firesNothing(int program)
{
    // True only for the listed program numbers; any other value, including ones out of range,
    // gives false.
    switch (program) {
    case 13: case 14: case 15: case 20: case 23: case 24: case 25: case 30: case 35: case 38: case 39: case 40:
        return true;
    default:
        return false;
    }
}

int twoPlayerProgram(int program)
{
    // 4 becomes 5 and 9 becomes 10; 0, negative values and 10 upwards are unchanged.
    return program > 0 && program < 10 ? program + 1 : program;
}

int restartOutcomes(const PointStateSource& s, int out[3])
{
    const std::int16_t* p = s.params;
    // For the positional branches p[0] is the value compared and the outcomes follow it; the
    // return value says how many entries of out are filled.
    switch (s.command) {
    case kRandomPattern:
        out[0] = p[0], out[1] = p[1], out[2] = p[2];
        return 3;
    case kBranchX: case kBranchY: case kBranchZ: case kBranchAngle:
        out[0] = p[1], out[1] = p[2], out[2] = p[3];
        return 3;
    case kBranchHitPoints: case kBranchPartAlive:
        out[0] = p[1], out[1] = p[2];
        return 2;
    case kBranchAge:
        // The age is never negative, so a limit below 0 always takes B.
        out[0] = p[1], out[1] = p[2];
        return p[0] < 0 ? 1 : 2;
    default:
        return 0;
    }
}

void checkPatternCommands(const ActorSet& set)
{
    for (int i = 0; i < kPatterns; ++i) {
        const PatternSource& p = set.patterns[i];
        if (!p.line)
            continue;
        for (const PointStateSource& s : p.states) {
            const std::int16_t* a = s.params;
            switch (s.command) {
            case kFire:
                // Only programs 1..kFirePrograms are tested; 0 and negative values pass.
                for (int k = 0; k < 3; ++k)
                    if (a[k] > 0 && a[k] <= kFirePrograms && firesNothing(a[k]))
                        fail(p.file, s.line, "fire program " + std::to_string(a[k]) + " fires nothing");
                break;
            case kEffect:
                // The effect index must lie in 1..kEffectTypes - 1, be defined, and have a
                // positive life or sound.
                if (a[0] < 1 || a[0] >= kEffectTypes || !set.effects[a[0]].line ||
                    (set.effects[a[0]].life <= 0 && set.effects[a[0]].sound <= 0))
                    fail(p.file, s.line, "effect type " + std::to_string(a[0]) + " is not defined");
                break;
            case kSetMotion:
                if (a[0] < 0 || a[0] > kMaxMotionWord)
                    fail(p.file, s.line, "movement words lie in 0..9999");
                break;
            case kSetFocusPart:
            case kBranchPartAlive:
                if (a[0] < 0 || a[0] >= kActorParts)
                    fail(p.file, s.line, "part " + std::to_string(a[0]) + " lies outside 0..15");
                break;
            default:
                // The motion commands from kMotionByX up to kMotionByAngle carry three words in
                // params 1..3, the later ones two in params 1..2; param 0 is not checked.
                if (s.command >= kMotionByX && s.command <= kMotionByAge) {
                    const int words = s.command <= kMotionByAngle ? 3 : 2;
                    for (int k = 1; k <= words; ++k)
                        if (a[k] < 0 || a[k] > kMaxMotionWord)
                            fail(p.file, s.line, "movement words lie in 0..9999");
                }
                break;
            }
        }
    }
}

void checkEndlessLoop(const ActorSet& set, int pattern, const std::string& what)
{
    // seen holds (pattern, entry) pairs, so each is walked once and cycles end the search. The
    // start is entered at 0 and restart targets at 1.
    std::set<std::pair<int, int>> seen;
    std::vector<std::pair<int, int>> open {{pattern, 0}};  // pattern and the first point it runs
    while (!open.empty()) {
        const auto [index, entry] = open.back();
        open.pop_back();
        if (!seen.insert({index, entry}).second)
            continue;
        const PatternSource& p = set.patterns[index];
        bool passes = true;
        for (std::size_t s = 0; s < p.states.size() && passes; ++s) {
            // Entry 0 includes state 0; entry 1 skips state 0, since 0 < 1.
            if (s * kPointsPerState < static_cast<std::size_t>(entry))
                continue;
            const PointStateSource& state = p.states[s];
            if (state.command == kRemove)
                fail(p.file, state.line, what + " removes itself");
            int out[3];
            const int n = restartOutcomes(state, out);
            // A command with no outcomes lets the walk go on. A branch goes on only if some
            // outcome is 0 or below; otherwise every way leaves the pattern and the scan stops.
            // For kBranchHitPoints with p[1] = 3 and p[2] = 0, (3, 1) is queued and the walk
            // stays.
            bool stays = n == 0;
            for (int k = 0; k < n; ++k) {
                if (out[k] > 0)
                    open.push_back({out[k], 1});
                else
                    stays = true;
            }
            passes = stays;
        }
        // Still passing after the last state means some path runs off the end of the pattern.
        if (passes)
            fail(p.file, p.line,
                 what + " runs out of pattern " + std::to_string(index) + ": a boss loops until destroyed");
    }
}

}  // namespace tools
