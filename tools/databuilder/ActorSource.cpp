/*
 * Compiles the actor source language into an ActorSet, then rejects any set the game could not
 * run. One Compiler is fed every source in turn and dispatches each line on its first token. An
 * effect, shot, actor or pattern line opens a numbered entry. Part lines attach to the last actor.
 * Any other line, while a pattern is open, is a step that lays points from a cursor carried
 * between lines. The tables fill up across all sources, so lintActors runs only after the last
 * source, and references may point forward or into other files.
 */
#include "tools/databuilder/ActorSource.h"

#include <cmath>
#include <map>

#include "console/ConsoleConstants.h"
#include "stage/StageConstants.h"
#include "tools/databuilder/ActorWalk.h"

namespace tools {

namespace {

// Indexed by command code. Entry 0 is empty so that code 0 means "no command", and the lookups
// below never search or return it. The order fixes the codes the lint relies on: Fire is 2 and
// SpawnChild is 8.
const char* const kCommandNames[] = {"",          "RandomPattern", "Fire",          "BranchX",
                                     "BranchY",   "BranchZ",       "BranchAngle",   "BranchHitPoints",
                                     "SpawnChild", "Remove",       "SetMotion",     "DamageSelf",
                                     "Effect",    "BranchAge",     "MotionByX",     "MotionByY",
                                     "MotionByZ", "MotionByAngle", "MotionByHitPoints", "MotionByAge",
                                     "BranchPartAlive", "HoldCourse", "SetFocusPart"};
// Must equal the number of names above (23), or the lookups run past the array or miss the last
// names.
constexpr int kCommandCount = 23;
constexpr double kPi = 3.14159265358979;
constexpr int kFirstSpawnableType = 3;  // 0..2 are the ships
constexpr int kFirstEnemyType = 4;
constexpr int kCarrierType = 24;      // 3 is the escort, whose record only lends its shadow

// Codes start at 1, and lintActors rejects any death code outside 1..6. It also tests 1 (vanish),
// 2 (wreck) and 4 (boss) by number.
const std::map<std::string, int> kDeathKinds = {{"vanish", 1}, {"wreck", 2}, {"burn", 3},
                                                 {"boss", 4},   {"drop", 5},  {"bounce", 6}};
// lintActors treats rule 0 as armour: not damaged. Any other rule makes the part hittable and
// requires hit points.
const std::map<std::string, int> kRules = {{"armoured", 0}, {"normal", 1}, {"core", 2}};
const std::map<std::string, int> kMotions = {{"none", 0},        {"turret", 1},      {"roll-forward", 2},
                                              {"roll-sideways", 3}, {"lean", 4},       {"bank", 5},
                                              {"swing-right", 6}, {"swing-left", 7}, {"random-right", 8},
                                              {"random-left", 9}};

// Which parameters of a command name patterns to restart with.
std::vector<int> restartParams(int command)
{
    // Codes as in kCommandNames: RandomPattern (1) names patterns in all three of its first
    // parameters. The Branch commands on X, Y, Z and Angle (3..6) name them in parameters 1..3.
    // BranchHitPoints, BranchAge and BranchPartAlive (7, 13, 20) name them in 1..2.
    switch (command) {
    case 1: return {0, 1, 2};
    case 3: case 4: case 5: case 6: return {1, 2, 3};
    case 7: case 13: case 20: return {1, 2};
    default: return {};
    }
}

// Holds the state shared between lines: the open actor or pattern, and the cursor, yaw, pitch and
// pitch mode that later pattern steps read.
class Compiler {
public:
    explicit Compiler(ActorSet& set) : set_(set) {}

    // The open actor and pattern are cleared per source, so a part or step at the top of a file
    // never attaches to the previous file's last entry.
    void compile(const SourceText& source)
    {
        source_ = &source;
        actor_ = nullptr;
        pattern_ = nullptr;
        for (const SourceLine& line : source.lines()) {
            // Empty lines carry no tokens and are skipped.
            if (line.tokens.empty())
                continue;
            const std::string& key = line.tokens[0];
            if (key == "effect")
                effect(line);
            else if (key == "shot")
                shot(line);
            else if (key == "actor")
                actor(line);
            else if (key == "part")
                part(line);
            else if (key == "pattern")
                pattern(line);
            else if (pattern_)
                patternStep(line);
            else
                fail(line, "unknown entry '" + key + "'");
        }
    }

private:
    // Declared noreturn, so callers carry on after a fail call as if nothing follows it.
    [[noreturn]] void fail(const SourceLine& line, const std::string& message) const { source_->fail(line, message); }

    // The range is inclusive and checked on the 64-bit value before narrowing, so "yaw 4000" fails
    // as outside -3600..3600 instead of wrapping.
    int integer(const SourceLine& line, std::size_t index, std::int64_t low, std::int64_t high) const
    {
        const std::int64_t value = source_->integer(line, index);
        if (value < low || value > high)
            fail(line, "'" + line.tokens[index] + "' lies outside " + std::to_string(low) + ".." + std::to_string(high));
        return static_cast<int>(value);
    }
    float number(const SourceLine& line, std::size_t index) const
    {
        // Source numbers are read as double and narrowed to float, the precision the set stores.
        return static_cast<float>(source_->number(line, index));
    }

    // "key value" pairs after the first `start` tokens; each key's handler reads what follows it and returns the
    // next index.
    template <typename Handler>
    void options(const SourceLine& line, std::size_t start, Handler handler) const
    {
        // A handler returns 0 for a key it does not know. It returns an index past the end when
        // the key's value is missing. It returns its own index i for a flag that takes no value.
        // For "effect 5 flash life 30", flash returns 3 and life reads token 4 and returns 5,
        // ending the loop.
        std::size_t i = start;
        while (i < line.tokens.size()) {
            const std::size_t next = handler(line.tokens[i], i + 1);
            if (next == 0)
                fail(line, "unknown setting '" + line.tokens[i] + "'");
            if (next > line.tokens.size())
                fail(line, "'" + line.tokens[i] + "' needs a value");
            i = next;
        }
    }

    // The entry counts as defined once its line is non-zero; that is the test lintActors and the
    // required lists use. A second definition of the same number anywhere in any source is
    // reported with the first one's file and line.
    template <typename Entry>
    Entry& define(std::array<Entry, 100>& table, const SourceLine& line, const char* what)
    {
        if (line.tokens.size() < 2)
            fail(line, std::string(what) + " needs its number");
        const int n = integer(line, 1, 0, 99);
        Entry& entry = table[n];
        if (entry.line)
            fail(line, std::string(what) + " " + std::to_string(n) + " was already defined at " + entry.file + ":" +
                           std::to_string(entry.line));
        entry.file = source_->path();
        entry.line = line.number;
        return entry;
    }

    // Like define, but over the pattern table, whose size is kPatterns rather than 100.
    PatternSource& definePattern(const SourceLine& line)
    {
        if (line.tokens.size() < 2)
            fail(line, "pattern needs its number");
        const int n = integer(line, 1, 0, kPatterns - 1);
        PatternSource& entry = set_.patterns[n];
        if (entry.line)
            fail(line, "pattern " + std::to_string(n) + " was already defined at " + entry.file + ":" +
                           std::to_string(entry.line));
        entry.file = source_->path();
        entry.line = line.number;
        return entry;
    }

    void effect(const SourceLine& line)
    {
        // Closing any open pattern or actor keeps the following lines from being taken as its
        // steps or parts.
        pattern_ = nullptr;
        actor_ = nullptr;
        EffectTypeSource& e = define(set_.effects, line, "effect");
        options(line, 2, [&](const std::string& key, std::size_t i) -> std::size_t {
            // flash is a bare flag: it consumes no value and returns its own index.
            if (key == "flash") {
                e.flash = 1;
                return i;
            }
            // Any key in last place, known or not, is reported as needing a value.
            if (i >= line.tokens.size())
                return i + 1;
            if (key == "life")
                e.life = integer(line, i, 0, 100000);
            else if (key == "sound")
                e.sound = integer(line, i, 0, 99);
            else
                return 0;
            return i + 1;
        });
    }

    // One value for every rank, or five separated by commas.
    template <typename T>
    void perRank(const SourceLine& line, std::size_t index, ShotTypeSource& shot, T ShotRowSource::*field, double low,
                 double high)
    {
        // Splits the token on commas. "8,8,10,12,16" gives one value per rank, and "8" is used for
        // all of them. Two, three or four values are rejected.
        std::vector<std::string> parts;
        std::string token = line.tokens[index];
        std::size_t start = 0;
        for (;;) {
            const std::size_t comma = token.find(',', start);
            parts.push_back(token.substr(start, comma - start));
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
        if (parts.size() != 1 && parts.size() != kRanks)
            fail(line, "give one value or five (ranks 0..4): '" + token + "'");
        for (int r = 0; r < kRanks; ++r) {
            // Each value is parsed through a one-line text "v <value>", so per-rank values follow
            // the same number syntax as any other token.
            const SourceText one = SourceText::fromString(source_->path(), "v " + parts[parts.size() == 1 ? 0 : r]);
            const double value = one.number(one.lines()[0], 1);
            // For integer fields a fractional value such as 2.5 fails as well as one out of range.
            if (value < low || value > high || (std::is_integral_v<T> && value != std::floor(value)))
                fail(line, "'" + token + "' lies outside the allowed values");
            shot.ranks[r].*field = static_cast<T>(value);
        }
    }

    void shot(const SourceLine& line)
    {
        pattern_ = nullptr;
        actor_ = nullptr;
        ShotTypeSource& s = define(set_.shots, line, "shot");
        options(line, 2, [&](const std::string& key, std::size_t i) -> std::size_t {
            // Every shot setting takes a value, so a key in last place is reported as missing it.
            if (i >= line.tokens.size())
                return i + 1;
            if (key == "speed")
                perRank(line, i, s, &ShotRowSource::speed, 0, 4096);
            else if (key == "life")
                perRank(line, i, s, &ShotRowSource::life, 0, 100000);
            else if (key == "radius")
                perRank(line, i, s, &ShotRowSource::radius, 0, 10000);
            else if (key == "power")
                perRank(line, i, s, &ShotRowSource::power, 0, 100000);
            else if (key == "damage")
                perRank(line, i, s, &ShotRowSource::damage, 0, 100000);
            else if (key == "spawn")
                perRank(line, i, s, &ShotRowSource::spawnEffect, 0, 99);
            else if (key == "terrain")
                perRank(line, i, s, &ShotRowSource::terrainEffect, 0, 99);
            else if (key == "hit")
                perRank(line, i, s, &ShotRowSource::hitEffect, 0, 99);
            else
                return 0;
            return i + 1;
        });
    }

    void actor(const SourceLine& line)
    {
        // Only the pattern is closed: the actor stays open so that the part lines after it attach
        // to it.
        pattern_ = nullptr;
        ActorTypeSource& a = define(set_.types, line, "actor");
        actor_ = &a;
        actorLine_ = line.number;
        // The number is claimed by define before the name is checked, so a duplicate number is
        // reported ahead of a missing name.
        if (line.tokens.size() < 3)
            fail(line, "an actor needs a name");
        a.name = line.tokens[2];
        options(line, 3, [&](const std::string& key, std::size_t i) -> std::size_t {
            if (key == "explosion" && i < line.tokens.size()) {
                a.explosionSize = number(line, i);
                return i + 1;
            }
            if ((key == "shadow" || key == "uv") && i + 3 < line.tokens.size()) {
                float* target = key == "shadow" ? a.shadowRect : a.shadowUV;
                for (int k = 0; k < 4; ++k)
                    target[k] = number(line, i + k);
                return i + 4;
            }
            if (key == "death" && i < line.tokens.size()) {
                const auto kind = kDeathKinds.find(line.tokens[i]);
                if (kind == kDeathKinds.end())
                    fail(line, "unknown death '" + line.tokens[i] + "' (vanish, wreck, burn, boss, drop, bounce)");
                a.deathKind = kind->second;
                return i + 1;
            }
            if (key == "death-effect" && i < line.tokens.size()) {
                a.deathEffect = integer(line, i, 0, 99);
                return i + 1;
            }
            // A known key with too few values left returns past the end, giving "needs a value".
            // An unknown key returns 0.
            return key == "explosion" || key == "shadow" || key == "uv" || key == "death" || key == "death-effect"
                       ? line.tokens.size() + 1
                       : 0;
        });
    }

    void part(const SourceLine& line)
    {
        // actor_ is cleared by effect, shot and pattern lines, so parts must follow their actor
        // with no such line between.
        if (!actor_)
            fail(line, "a part belongs to an actor");
        const int index = integer(line, 1, 0, kActorParts - 1);
        // Parts must come in order 0, 1, 2 …, so each part's number equals its place in the
        // actor's part list.
        if (index != static_cast<int>(actor_->parts.size()))
            fail(line, "parts are numbered from 0 in order; expected part " + std::to_string(actor_->parts.size()));
        PartSource p;
        bool haveShape = false;
        options(line, 2, [&](const std::string& key, std::size_t i) -> std::size_t {
            if (key == "offset") {
                // offset takes three values; with fewer left it reports the missing value instead
                // of reading past the tokens.
                if (i + 2 >= line.tokens.size())
                    return line.tokens.size() + 1;
                for (int k = 0; k < 3; ++k)
                    p.offset[k] = number(line, i + k);
                return i + 3;
            }
            if (i >= line.tokens.size())
                return i + 1;
            const std::string& value = line.tokens[i];
            if (key == "shape") {
                p.shape = integer(line, i, 0, kShapeSlots - 1);
                haveShape = true;
            } else if (key == "yaw") {
                p.yawOffset = integer(line, i, -3600, 3600);
            } else if (key == "size") {
                p.sizePercent = integer(line, i, 1, 10000);
            } else if (key == "hp") {
                p.maxHitPoints = integer(line, i, 0, 1000000);
            } else if (key == "break") {
                p.breakEffect = integer(line, i, 0, 99);
            } else if (key == "score") {
                p.score = integer(line, i, 0, 10000000);
            } else if (key == "group") {
                // The range is 0..kFireGroups inclusive, unlike the other part settings, which
                // stop one below their table size.
                p.fireGroup = integer(line, i, 0, kFireGroups);
            } else if (key == "rule") {
                const auto rule = kRules.find(value);
                if (rule == kRules.end())
                    fail(line, "unknown rule '" + value + "' (armoured, normal, core)");
                p.rule = rule->second;
            } else if (key == "motion") {
                const auto motion = kMotions.find(value);
                if (motion == kMotions.end())
                    fail(line, "unknown motion '" + value + "'");
                p.motion = motion->second;
            } else {
                return 0;
            }
            return i + 1;
        });
        if (!haveShape)
            fail(line, "a part needs its shape");
        // The part is added only once every option has parsed and its shape is known, so a failed
        // line leaves the actor's part list as it was.
        actor_->parts.push_back(p);
    }

    void pattern(const SourceLine& line)
    {
        actor_ = nullptr;
        PatternSource& p = definePattern(line);
        pattern_ = &p;
        // Each pattern starts its cursor at the origin, with yaw, pitch and pitch mode at 0,
        // whatever the previous pattern left.
        position_ = {0, 0, 0};
        valueA_ = valueB_ = 0;
        pitchSelector_ = 0;
        options(line, 2, [&](const std::string& key, std::size_t i) -> std::size_t {
            if (key == "anchored") {
                p.anchored = 1;
                return i;
            }
            if (key == "child" && i < line.tokens.size()) {
                p.childType = integer(line, i, 0, kActorTypes - 1);
                return i + 1;
            }
            // child with no value left returns past the end, giving "needs a value"; any other key
            // is unknown.
            return key == "child" ? i + 1 : 0;
        });
    }

    PointStateSource& stateFor(std::size_t point)
    {
        // Each state covers kPointsPerState consecutive points. If that is 10, point 23 falls in
        // state 2, and with one state present, states 1 and 2 are appended.
        const std::size_t state = point / kPointsPerState;
        while (pattern_->states.size() <= state) {
            PointStateSource s;
            // New states take the pitch mode current when they are created, so a pitch-mode step
            // affects only states not yet made.
            s.pitchSelector = pitchSelector_;
            pattern_->states.push_back(s);
        }
        return pattern_->states[state];
    }

    void addPoint(const std::array<float, 3>& point)
    {
        // points, valuesA and valuesB are parallel and grow together; each point carries the yaw
        // and pitch set last.
        pattern_->points.push_back(point);
        pattern_->valuesA.push_back(valueA_);
        pattern_->valuesB.push_back(valueB_);
        // Called for its side effect: it makes sure a state exists for the new point.
        stateFor(pattern_->points.size() - 1);
    }

    void patternStep(const SourceLine& line)
    {
        const std::string& key = line.tokens[0];
        if (key == "word") {
            source_->expectTokens(line, 2);
            // The motion word always goes on state 0, creating it if no point has been laid yet.
            stateFor(0).motionWord = static_cast<std::uint16_t>(integer(line, 1, 0, 9999));
        } else if (key == "yaw") {
            source_->expectTokens(line, 2);
            valueA_ = number(line, 1);
        } else if (key == "pitch") {
            source_->expectTokens(line, 2);
            valueB_ = number(line, 1);
        } else if (key == "pitch-mode") {
            source_->expectTokens(line, 2);
            pitchSelector_ = static_cast<std::uint16_t>(integer(line, 1, 0, 1));
        } else if (key == "point") {
            source_->expectTokens(line, 4);
            position_ = {number(line, 1), number(line, 2), number(line, 3)};
            // point moves the cursor and lays one point there. The other steps start from where it
            // leaves the cursor.
            addPoint(position_);
        } else if (key == "hold") {
            source_->expectTokens(line, 2);
            const int ticks = integer(line, 1, 1, kPatternPointLimit);
            // hold repeats the cursor's position for the given number of ticks.
            for (int t = 0; t < ticks; ++t)
                addPoint(position_);
        } else if (key == "line" || key == "move") {
            source_->expectTokens(line, 5);
            std::array<float, 3> target {number(line, 1), number(line, 2), number(line, 3)};
            if (key == "move")
                for (int k = 0; k < 3; ++k)
                    target[k] += position_[k];
            const int ticks = integer(line, 4, 1, kPatternPointLimit);
            const std::array<float, 3> from = position_;
            for (int t = 1; t <= ticks; ++t) {
                const float f = static_cast<float>(t) / static_cast<float>(ticks);
                addPoint({from[0] + (target[0] - from[0]) * f, from[1] + (target[1] - from[1]) * f,
                          from[2] + (target[2] - from[2]) * f});
            }
            position_ = target;
        } else if (key == "arc") {
            // arc <centre x> <centre z> <degrees> <ticks>: round the centre in the x-z plane, height kept; positive
            // degrees turn from +z toward +x.
            source_->expectTokens(line, 5);
            const double cx = number(line, 1), cz = number(line, 2), degrees = number(line, 3);
            const int ticks = integer(line, 4, 1, kPatternPointLimit);
            const std::array<float, 3> from = position_;
            // The cursor's offset from the centre is rotated by a growing angle, keeping the
            // radius. From (0,0,10) around (0,0) through 90 degrees, the last point is (10, y, 0).
            const double rx = from[0] - cx, rz = from[2] - cz;
            for (int t = 1; t <= ticks; ++t) {
                const double a = degrees * kPi / 180.0 * t / ticks;
                const double c = std::cos(a), s = std::sin(a);
                position_ = {static_cast<float>(cx + rx * c + rz * s), from[1],
                             static_cast<float>(cz + rz * c - rx * s)};
                addPoint(position_);
            }
        } else if (key == "weave") {
            // weave <dx> <dy> <dz> <side> <rise> <waves> <ticks>: a line with a lateral and vertical sine over it.
            source_->expectTokens(line, 8);
            const std::array<float, 3> from = position_;
            const double d[3] = {number(line, 1), number(line, 2), number(line, 3)};
            const double side = number(line, 4), rise = number(line, 5), waves = number(line, 6);
            const int ticks = integer(line, 7, 1, kPatternPointLimit);
            for (int t = 1; t <= ticks; ++t) {
                const double f = static_cast<double>(t) / ticks;
                // The sine runs over the line from start to end. side is added to x and rise to y,
                // and z stays on the straight line.
                const double w = std::sin(2 * kPi * waves * f);
                position_ = {static_cast<float>(from[0] + d[0] * f + side * w),
                             static_cast<float>(from[1] + d[1] * f + rise * w), static_cast<float>(from[2] + d[2] * f)};
                addPoint(position_);
            }
            // The cursor is set to the exact end of the line: for a whole number of waves the last
            // sine is near zero but need not be exactly zero.
            position_ = {static_cast<float>(from[0] + d[0]), static_cast<float>(from[1] + d[1]),
                         static_cast<float>(from[2] + d[2])};
        } else if (key == "at") {
            // Three to seven tokens allow up to four parameters, stored in order from params[0].
            if (line.tokens.size() < 3 || line.tokens.size() > 7)
                fail(line, "expected 'at <point> <command> [A B C D]'");
            const int point = integer(line, 1, 0, kPatternPointLimit);
            // Commands sit on state boundaries: a point that is not a multiple of kPointsPerState
            // has no state of its own.
            if (point % kPointsPerState != 0)
                fail(line, "commands run only at points that are multiples of 10");
            const int code = patternCommandCode(line.tokens[2]);
            if (code == 0)
                fail(line, "unknown command '" + line.tokens[2] + "'");
            // The state may be created here ahead of the points, so a command can be written
            // before its point is laid. lintActors rejects it if no point ever reaches it.
            PointStateSource& state = stateFor(static_cast<std::size_t>(point));
            if (state.command != 0)
                fail(line, "point " + std::to_string(point) + " already has a command (line " +
                               std::to_string(state.line) + ")");
            // state.line records the command's line for the duplicate message above and for the
            // lint's messages.
            state.command = static_cast<std::uint16_t>(code);
            state.line = line.number;
            for (std::size_t k = 3; k < line.tokens.size(); ++k)
                state.params[k - 3] = static_cast<std::int16_t>(integer(line, k, -32768, 32767));
        } else {
            fail(line, "unknown pattern step '" + key + "'");
        }
    }

    // The set every source adds to. The fields after it are the current source and the
    // line-to-line state.
    ActorSet& set_;
    const SourceText* source_ = nullptr;
    ActorTypeSource* actor_ = nullptr;
    int actorLine_ = 0;
    PatternSource* pattern_ = nullptr;
    // The step cursor: where the next relative, arc or weave step starts.
    std::array<float, 3> position_ {};
    // The yaw and pitch stamped on every point laid until the next yaw or pitch step.
    float valueA_ = 0, valueB_ = 0;
    std::uint16_t pitchSelector_ = 0;
};

// The effects a shot makes take its radius as their scale. These draw a sprite that reaches this far from the effect's
// position (half its width) per unit of scale: the sparks and the small explosion five times, the large explosions'
// flash 4.8 times, the standing fires 3.2 times, the explosion's flash twice.
struct EffectReach {
    int type;
    float perScale;
};
// Effect types not listed have no reach, so effectReach gives them 0 and lintShot never flags
// them.
constexpr EffectReach kEffectReaches[] = {{6, 5.f},    {9, 5.f},    {16, 2.f},   {17, 3.2f}, {18, 3.2f},
                                          {19, 4.8f}, {20, 4.8f}, {21, 5.f},  {22, 5.f},  {30, 4.8f}};

// Half the screen's height at the ships' distance from the play camera: a sprite that reaches further covers the
// screen from top to bottom wherever the ships meet it.
const float kShipViewHalfHeight =
    stage::kCourseCameraDistance * static_cast<float>(std::tan(console::kFieldOfViewY / 2.0 * kPi / 180.0));

// Linear search of kEffectReaches. For effect 19 at radius 100, the reach is 4.8 × 100 = 480.
float effectReach(int effect, int radius)
{
    for (const EffectReach& r : kEffectReaches)
        if (r.type == effect)
            return r.perScale * static_cast<float>(radius);
    return 0;
}

}  // namespace

// What the shot code does with each type: a shot without speed never collides, except the beam segments, which are
// laid anew every tick; guided and fading types need the ticks their guidance and fades count through. The effects a
// shot makes must not cover the screen.
void lintShot(const ShotTypeSource& shot, int type)
{
    // Types 16 and 17 are the beam segments.
    const bool beam = type == 16 || type == 17;
    for (int r = 0; r < kRanks; ++r) {
        const ShotRowSource& row = shot.ranks[r];
        const std::string what = "shot " + std::to_string(type) + " at rank " + std::to_string(r);
        // Each failure throws a SourceError at the shot's definition, naming the type and rank.
        auto fail = [&](const std::string& rule) { throw SourceError(shot.file, shot.line, what + " " + rule); };
        if (beam && (row.speed != 0 || row.life != 1))
            fail("is a beam segment, laid anew every tick: speed 0 and life 1");
        // A shot with speed 0 and life 0 passes: only a moving lifetime without speed is rejected.
        if (!beam && row.speed <= 0 && row.life > 0)
            fail("needs a speed: a shot that does not move never hits");
        if ((type == 18 || type == 19) && row.life < 41)
            fail("is a homing missile, freed by its guidance after 40 ticks: life 41 or more");
        if (type == 26 && row.life < 27)
            fail("is a lobbed missile that strikes at age 26: life 27 or more");
        if (type >= 70 && type <= 79 && row.life < 60)
            fail("is a barrier, whose fade runs from age 50: life 60 or more");
        if (type >= 11 && type <= 13 && row.life < 2)
            fail("needs a life of 2 or more");
        const std::pair<const char*, int> effects[] = {
            {"spawn", row.spawnEffect}, {"terrain", row.terrainEffect}, {"hit", row.hitEffect}};
        // Each of the three effects is checked against the screen at the ships. An effect with no
        // listed reach (0) always passes.
        for (const auto& [kind, effect] : effects) {
            const float reach = effectReach(effect, row.radius);
            if (reach > kShipViewHalfHeight)
                fail("makes " + std::string(kind) + " effect " + std::to_string(effect) + " at its radius " +
                     std::to_string(row.radius) + ", a sprite reaching " + std::to_string(std::lround(reach)) +
                     " units, over the screen's half height at the ships (" +
                     std::to_string(std::lround(kShipViewHalfHeight)) + "): give it an effect of a fixed size");
        }
    }
}

int ActorSet::pointTotal() const
{
    int total = 0;
    // Patterns never defined hold no points and add nothing.
    for (const PatternSource& p : patterns)
        total += static_cast<int>(p.points.size());
    return total;
}

int ActorSet::stateTotal() const
{
    int total = 0;
    for (const PatternSource& p : patterns)
        total += p.points.empty() ? 0 : static_cast<int>((p.points.size() - 1) / kPointsPerState + 1);
    return total;
}

int patternCommandCode(const std::string& name)
{
    // Search starts at code 1 so the empty name at 0 never matches. 0 is returned for an unknown
    // name, which patternStep rejects.
    for (int code = 1; code < kCommandCount; ++code)
        if (name == kCommandNames[code])
            return code;
    return 0;
}

const char* patternCommandName(int code)
{
    // Codes outside 1..kCommandCount − 1 give the empty name instead of indexing past the table.
    return code > 0 && code < kCommandCount ? kCommandNames[code] : "";
}

ActorSet compileActors(const std::vector<SourceText>& sources)
{
    ActorSet set;
    // One Compiler over every source keeps the tables shared, so duplicate numbers are caught
    // across files.
    Compiler compiler(set);
    for (const SourceText& source : sources)
        compiler.compile(source);
    // Linting waits for every source because references may name entries defined in later files.
    lintActors(set);
    return set;
}

void lintActors(const ActorSet& set)
{
    // Every check throws at the first failure, so only one fault is reported per run.
    auto fail = [](const std::string& file, int line, const std::string& message) {
        throw SourceError(file, line, message);
    };
    // Commands on states past the pattern's points never run: the pattern ends before them.
    for (int i = 0; i < kPatterns; ++i) {
        const PatternSource& p = set.patterns[i];
        // Patterns never defined are skipped; a defined one must have points.
        if (!p.line)
            continue;
        if (p.points.empty())
            fail(p.file, p.line, "pattern " + std::to_string(i) + " has no points");
        // The states the points reach; a state at or past this index can only have been made by an
        // "at" step.
        const std::size_t states = (p.points.size() - 1) / kPointsPerState + 1;
        for (std::size_t s = 0; s < p.states.size(); ++s) {
            const PointStateSource& state = p.states[s];
            if (state.command && s >= states)
                fail(p.file, state.line, "the command lies past the pattern's last point");
            // A target of 0 or below names no pattern; a positive one must name a defined pattern.
            for (int param : restartParams(state.command)) {
                const int target = state.params[param];
                if (target > 0 && (target >= kPatterns || !set.patterns[target].line))
                    fail(p.file, state.line, "restart target pattern " + std::to_string(target) + " is not defined");
            }
            if (state.command == 8) {
                // For SpawnChild, parameter 0 is the child's pattern, and it must name a defined
                // pattern above 0.
                const int child = state.params[0];
                if (child <= 0 || child >= kPatterns || !set.patterns[child].line)
                    fail(p.file, state.line, "the child's pattern " + std::to_string(child) + " is not defined");
                // The child's type comes from the child's own pattern; 0 there would spawn a ship.
                const int type = set.patterns[child].childType;
                if (type < kFirstSpawnableType)
                    fail(p.file, state.line, "the child's pattern " + std::to_string(child) +
                                                  " names no child type (it spawns actor type " +
                                                  std::to_string(type) + ", a ship's)");
                // childType is read within 0..kActorTypes − 1 by pattern(), so this lookup stays
                // inside the table.
                if (!set.types[type].line)
                    fail(p.file, state.line, "the child's pattern names actor type " + std::to_string(type) +
                                                  ", which is not defined");
            }
            // For Fire, all three of the first parameters are checked as fire program numbers.
            if (state.command == 2)
                for (int k = 0; k < 3; ++k)
                    if (state.params[k] < 0 || state.params[k] > 40)
                        fail(p.file, state.line, "fire programs are numbered 1..40 (0 for none)");
        }
    }
    for (int t = 0; t < kActorTypes; ++t) {
        const ActorTypeSource& a = set.types[t];
        if (!a.line)
            continue;
        const std::string what = "actor " + std::to_string(t);
        if (a.parts.empty())
            fail(a.file, a.line, what + " has no parts");
        // The actor's total hit points are the sum over its parts.
        int hp = 0;
        for (const PartSource& part : a.parts)
            hp += part.maxHitPoints;
        if (hp <= 0)
            fail(a.file, a.line, what + " has no hit points: it would die as it appears");
        // The death codes come from kDeathKinds and lie in 1..6; any other value means no death
        // was given.
        if (a.deathKind < 1 || a.deathKind > 6)
            fail(a.file, a.line, what + " needs a death (vanish, wreck, burn, boss, drop, bounce)");
        for (const PartSource& part : a.parts)
            if (part.rule != 0 && part.maxHitPoints <= 0)
                fail(a.file, a.line, what + ": a part that can be hit needs hit points");
        // Armour takes no damage, yet its hit points count in the actor's total, which then never reaches 0. With none
        // it is not hit at all and only drawn.
        for (std::size_t p = 0; p < a.parts.size(); ++p)
            if (t >= kFirstEnemyType && a.parts[p].rule == 0 && a.parts[p].maxHitPoints > 0)
                fail(a.file, a.line, what + " could never be destroyed: armoured part " + std::to_string(p) +
                                         " keeps its hit points; give armour none");
        // Types 50..89 are bosses, types 90 and up are items, and types 0..2 are ships.
        if (t >= 50 && t < 90 && (a.deathKind != 4 || a.parts.size() < 2))
            fail(a.file, a.line, what + " is a boss: it needs the boss death and at least two parts");
        if (t == kCarrierType && a.deathKind != 2)
            fail(a.file, a.line, what + " is the carrier: only the wreck death drops its item");
        if (t >= 90 && (a.deathKind != 1 || hp > 3))
            fail(a.file, a.line, what + " is an item: it vanishes when killed and has 1..3 hit points");
        // A ship type's single part uses the shape numbered like the type, at full size.
        if (t <= 2 && (a.parts.size() != 1 || a.parts[0].shape != t || a.parts[0].sizePercent != 100))
            fail(a.file, a.line, what + " is a ship type: one part, shape " + std::to_string(t) + ", size 100");
    }
    // The indices the game's code names.
    static const int kRequiredTypes[] = {0, 1, 2, 3, 21, 23, 24, 40, 90, 91, 92, 93};
    for (int t : kRequiredTypes)
        if (!set.types[t].line)
            throw SourceError("actor sources", 0, "actor type " + std::to_string(t) + " is required by the game");
    static const int kRequiredPatterns[] = {34, 35, 36, 37, 154, 155, 157, 158, 199};
    for (int p : kRequiredPatterns)
        if (!set.patterns[p].line)
            throw SourceError("actor sources", 0, "pattern " + std::to_string(p) + " is required by the game");
    static const int kRequiredShots[] = {1,  2,  3,  4,  6,  7,  8,  9,  11, 12, 13, 14, 16, 17, 18, 19, 21, 22,
                                         23, 24, 25, 26, 27, 50, 51, 52, 53, 54, 55, 56, 60, 61, 62, 63, 64, 65,
                                         66, 70, 71, 72, 73, 74, 75, 76};
    for (int s : kRequiredShots)
        if (!set.shots[s].line)
            throw SourceError("actor sources", 0, "shot type " + std::to_string(s) + " is required by the game");
    // Each defined shot is checked rank by rank against what the shot code does with its type.
    for (int s = 0; s < kShotTypes; ++s)
        if (set.shots[s].line)
            lintShot(set.shots[s], s);
    static const int kRequiredEffects[] = {1,  2,  3,  5,  7,  8,  10, 13, 16, 19, 23, 24, 26, 27, 28,
                                           29, 30, 31, 32, 33, 34, 35};
    // Required effects must also have a life above 0, since the game draws them.
    for (int e : kRequiredEffects)
        if (!set.effects[e].line || set.effects[e].life <= 0)
            throw SourceError("actor sources", 0,
                              "effect type " + std::to_string(e) + " is drawn by the game and needs a life");
    // The totals are summed over all patterns and must fit the shared point and state pools.
    if (set.pointTotal() > kPatternPointLimit)
        throw SourceError("actor sources", 0, "the patterns hold " + std::to_string(set.pointTotal()) +
                                                  " points; the pool takes " + std::to_string(kPatternPointLimit));
    if (set.stateTotal() > kPatternStateLimit)
        throw SourceError("actor sources", 0, "the patterns hold " + std::to_string(set.stateTotal()) +
                                                  " states; the pool takes " + std::to_string(kPatternStateLimit));
    // Reached only when every check above has passed, since each failure throws.
    walkPatterns(set, {});
}

}  // namespace tools
