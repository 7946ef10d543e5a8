/*
 * Turns an ActorSet into the bytes of Actor.dat, checks such bytes, and prints them as text. The
 * file is a fixed sequence of sections: the actor types, then the point and state counts, point
 * positions, the A and B values of each point, the point state records, the patterns, one part
 * table per actor type, the shot rows and the effect types. writeActorFile sizes the buffer
 * exactly from the counts and fills it section by section. readActorFile walks the same sections,
 * checking each record and the counts against one another. dumpActorFile calls readActorFile first
 * and only then reads the bytes again to print them. Faults throw std::runtime_error.
 */
#include "tools/databuilder/ActorFile.h"

#include <array>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

#include "actors/ActorData.h"
#include "engine/EngineLimits.h"
#include "stage/LittleEndian.h"

namespace tools {

namespace {

// The 8 bytes are the two int32 counts. Each point takes 20 bytes, three floats of position and
// one each of A and B, which is why readActorFile skips five floats a point.
std::size_t fileSize(int points, int states)
{
    return std::size_t {actors::kActorTypeFileBytes} * actors::kActorTypeCount + 8 +
           std::size_t(points) * (12 + 4 + 4) + std::size_t(states) * actors::kPointStateFileBytes +
           std::size_t {actors::kPatternFileBytes} * actors::kPatternCount +
           std::size_t {actors::kPartTableFileBytes} * actors::kActorTypeCount +
           std::size_t {actors::kShotTypeFileBytes} * actors::kShotTypeRows +
           std::size_t {actors::kEffectTypeFileBytes} * actors::kEffectTypeCount;
}

void fail(const std::string& what, int index, const char* fault)
{
    // Messages read like "pattern 7: " followed by the record's own fault text.
    throw std::runtime_error(what + " " + std::to_string(index) + ": " + fault);
}

}  // namespace

std::string writeActorFile(const ActorSet& set)
{
    const int points = set.pointTotal();
    const int states = set.stateTotal();
    // The buffer is exactly the layout's size; the final position check catches any section that
    // writes more or less than fileSize counted.
    std::vector<std::uint8_t> bytes(fileSize(points, states));
    stage::ByteWriter out(bytes.data(), bytes.size());

    for (int t = 0; t < actors::kActorTypeCount; ++t) {
        const ActorTypeSource& source = set.types[t];
        actors::ActorType type {};
        // Part fields are filled first and the whole record is checked against the shape count
        // before it is written, so a bad part stops the build and names its actor type's index.
        type.partCount = static_cast<std::int32_t>(source.parts.size());
        for (std::size_t p = 0; p < source.parts.size(); ++p) {
            const PartSource& part = source.parts[p];
            type.partShape[p] = part.shape;
            type.partOffset[p] = engine::Vector3 {part.offset[0], part.offset[1], part.offset[2]};
            type.partYawOffset[p] = part.yawOffset;
            type.partSizePercent[p] = part.sizePercent;
        }
        // When source.line is false the explosion size is written as 0.
        type.explosionSize = source.line ? source.explosionSize : 0;
        for (int k = 0; k < 4; ++k) {
            type.shadowRect[k] = source.shadowRect[k];
            type.shadowUV[k] = source.shadowUV[k];
        }
        if (const char* fault = type.check(engine::kShapeCount))
            fail("actor type", t, fault);
        type.writeOn(out);
    }
    out.int32(points);
    out.int32(states);
    // Positions, A values and B values are written in three separate passes over the patterns in
    // the same order. So each pattern's points form one run in each array, starting at the sum of
    // the point counts before it, and dumpActorFile's running offsets depend on this.
    for (const PatternSource& p : set.patterns)
        for (const auto& point : p.points) {
            out.float32(point[0]);
            out.float32(point[1]);
            out.float32(point[2]);
        }
    for (const PatternSource& p : set.patterns)
        for (float a : p.valuesA)
            out.float32(a);
    for (const PatternSource& p : set.patterns)
        for (float b : p.valuesB)
            out.float32(b);
    for (const PatternSource& p : set.patterns) {
        // One state record per started group of kPointsPerState points, none for an empty pattern:
        // with N points a state, N points need 1 record and N plus 1 need 2. Groups beyond the
        // source's states are written as zeroed records.
        const std::size_t count = p.points.empty() ? 0 : (p.points.size() - 1) / kPointsPerState + 1;
        for (std::size_t s = 0; s < count; ++s) {
            actors::PatternPointState state {};
            if (s < p.states.size()) {
                state.motionWord = p.states[s].motionWord;
                state.pitchSelector = p.states[s].pitchSelector;
                state.command = p.states[s].command;
                state.paramA = p.states[s].params[0];
                state.paramB = p.states[s].params[1];
                state.paramC = p.states[s].params[2];
                state.paramD = p.states[s].params[3];
            }
            state.writeOn(out);
        }
    }
    for (int i = 0; i < actors::kPatternCount; ++i) {
        const PatternSource& source = set.patterns[i];
        actors::Pattern pattern {};
        pattern.anchored = source.anchored;
        pattern.childType = source.childType;
        // Only the point count is stored; readActorFile takes each pattern's state count from
        // stateCount() and checks the sums against the file's totals.
        pattern.pointCount = static_cast<std::int32_t>(source.points.size());
        if (const char* fault = pattern.check())
            fail("pattern", i, fault);
        pattern.writeOn(out);
    }
    for (int t = 0; t < actors::kActorTypeCount; ++t) {
        const ActorTypeSource& source = set.types[t];
        actors::ActorPartTable table {};
        table.partCount = static_cast<std::int32_t>(source.parts.size());
        for (std::size_t p = 0; p < source.parts.size(); ++p) {
            const PartSource& part = source.parts[p];
            table.partMaxHitPoints[p] = part.maxHitPoints;
            table.partBreakEffect[p] = part.breakEffect;
            table.partMotion[p] = part.motion;
            table.partRule[p] = part.rule;
            table.partScore[p] = part.score;
            table.partFireGroup[p] = part.fireGroup;
        }
        table.deathKind = source.deathKind;
        table.deathEffect = source.deathEffect;
        if (const char* fault = table.check())
            fail("part table", t, fault);
        table.writeOn(out);
    }
    // Shot rows go type by type, every rank of one type before the next, which is how
    // dumpActorFile indexes them as type times kRankCount plus rank. A fault names the shot type,
    // not the row.
    for (int t = 0; t < actors::kShotTypeCount; ++t)
        for (int r = 0; r < actors::kRankCount; ++r) {
            const ShotRowSource& source = set.shots[t].ranks[r];
            actors::ShotType row {source.speed,       source.life,          source.radius,   source.power,
                                  source.damage,      source.spawnEffect,   source.terrainEffect,
                                  source.hitEffect};
            if (const char* fault = row.check())
                fail("shot type", t, fault);
            row.writeOn(out);
        }
    for (int e = 0; e < actors::kEffectTypeCount; ++e) {
        const EffectTypeSource& source = set.effects[e];
        actors::EffectType effect {source.flash, source.life, source.sound};
        if (const char* fault = effect.check())
            fail("effect type", e, fault);
        effect.writeOn(out);
    }
    // A failed writer or an unfilled tail means that pointTotal and stateTotal disagree with what
    // the loops wrote.
    if (out.failed() || out.position() != bytes.size())
        throw std::runtime_error("Actor.dat: the records do not fill the file's layout");
    return std::string(bytes.begin(), bytes.end());
}

ActorFileCounts readActorFile(const std::string& text)
{
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    stage::ByteReader in(data, text.size());
    // The actor types are kept because each part table is later checked against its type's part
    // count.
    auto types = std::make_unique<actors::ActorType[]>(actors::kActorTypeCount);
    for (int t = 0; t < actors::kActorTypeCount; ++t) {
        types[t].readFrom(in);
        if (const char* fault = types[t].check(engine::kShapeCount))
            fail("actor type", t, fault);
    }
    ActorFileCounts counts;
    counts.points = in.int32();
    counts.states = in.int32();
    // The counts are checked before they drive the loops below: negative values and values at or
    // past the pool capacities are refused.
    if (counts.points < 0 || counts.points >= actors::kPatternPointCapacity || counts.states < 0 ||
        counts.states >= actors::kPointStateCapacity)
        throw std::runtime_error("Actor.dat: point or state count beyond the pools");
    // Each point is five floats, position then A then B, read and dropped. The state records are
    // also read only to move past them.
    for (int i = 0; i < counts.points * 5; ++i)
        in.float32();
    for (int i = 0; i < counts.states; ++i) {
        actors::PatternPointState state;
        state.readFrom(in);
    }
    int pointSum = 0, stateSum = 0;
    for (int i = 0; i < actors::kPatternCount; ++i) {
        actors::Pattern pattern;
        pattern.readFrom(in);
        if (const char* fault = pattern.check())
            fail("pattern", i, fault);
        pointSum += pattern.pointCount;
        stateSum += pattern.stateCount();
    }
    // The patterns' own point and state counts must add up to exactly the totals the file
    // declared.
    if (pointSum != counts.points || stateSum != counts.states)
        throw std::runtime_error("Actor.dat: the patterns do not use the points and states the file holds");
    for (int t = 0; t < actors::kActorTypeCount; ++t) {
        actors::ActorPartTable table;
        table.readFrom(in);
        if (const char* fault = table.check())
            fail("part table", t, fault);
        if (table.partCount != types[t].partCount)
            fail("part table", t, "part count differs from its actor type's");
    }
    for (int r = 0; r < actors::kShotTypeRows; ++r) {
        actors::ShotType row;
        row.readFrom(in);
        if (const char* fault = row.check())
            fail("shot row", r, fault);
    }
    for (int e = 0; e < actors::kEffectTypeCount; ++e) {
        actors::EffectType effect;
        effect.readFrom(in);
        if (const char* fault = effect.check())
            fail("effect type", e, fault);
    }
    // A short file shows as a failed reader, and extra bytes as a position short of the end; both
    // are refused.
    if (in.failed() || in.position() != text.size())
        throw std::runtime_error("Actor.dat: the file's size does not match its counts");
    return counts;
}

namespace {

std::string number(float value)
{
    char text[32];
    // Nine significant digits are enough to print any float so that reading the text back gives
    // the same value.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

}  // namespace

std::string dumpActorFile(const std::string& text)
{
    // Checks the whole file first and throws on any fault, so the second pass below can size its
    // vectors from counts already checked.
    readActorFile(text);
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    stage::ByteReader in(data, text.size());
    auto types = std::make_unique<actors::ActorType[]>(actors::kActorTypeCount);
    for (int t = 0; t < actors::kActorTypeCount; ++t)
        types[t].readFrom(in);
    const int points = in.int32();
    const int states = in.int32();
    std::vector<std::array<float, 3>> positions(points);
    std::vector<float> valuesA(points), valuesB(points);
    for (auto& p : positions)
        p = {in.float32(), in.float32(), in.float32()};
    for (float& a : valuesA)
        a = in.float32();
    for (float& b : valuesB)
        b = in.float32();
    std::vector<actors::PatternPointState> stateRecords(states);
    for (auto& state : stateRecords)
        state.readFrom(in);
    std::vector<actors::Pattern> patterns(actors::kPatternCount);
    for (auto& pattern : patterns)
        pattern.readFrom(in);
    std::vector<actors::ActorPartTable> tables(actors::kActorTypeCount);
    for (auto& table : tables)
        table.readFrom(in);
    std::vector<actors::ShotType> shots(actors::kShotTypeRows);
    for (auto& row : shots)
        row.readFrom(in);
    std::vector<actors::EffectType> effects(actors::kEffectTypeCount);
    for (auto& effect : effects)
        effect.readFrom(in);

    // Sections are printed in an order of their own: effects, shots, actors, then patterns.
    // Records that are wholly zero are left out.
    std::string out = "# Actor.dat\n";
    for (int e = 0; e < actors::kEffectTypeCount; ++e) {
        const actors::EffectType& effect = effects[e];
        if (effect.flash == 0 && effect.life == 0 && effect.sound == 0)
            continue;
        out += "effect " + std::to_string(e) + " life " + std::to_string(effect.life) + " sound " +
               std::to_string(effect.sound) + (effect.flash ? " flash" : "") + "\n";
    }
    for (int t = 0; t < actors::kShotTypeCount; ++t) {
        bool used = false;
        for (int r = 0; r < actors::kRankCount; ++r) {
            const actors::ShotType& row = shots[t * actors::kRankCount + r];
            used = used || row.speed != 0 || row.life || row.radius || row.power || row.damage || row.spawnEffect ||
                   row.terrainEffect || row.hitEffect;
        }
        // A shot type is printed only when at least one of its rank rows has a non-zero field.
        if (!used)
            continue;
        // Joins one field over every rank with commas, giving for example "speed 2,2.5,3" for
        // three ranks.
        auto ranks = [&](auto field) {
            std::string values;
            for (int r = 0; r < actors::kRankCount; ++r)
                values += (r ? "," : "") + field(shots[t * actors::kRankCount + r]);
            return values;
        };
        auto whole = [](std::int32_t v) { return std::to_string(v); };
        out += "shot " + std::to_string(t) + " speed " + ranks([](const actors::ShotType& r) { return number(r.speed); }) +
               " life " + ranks([&](const actors::ShotType& r) { return whole(r.life); }) +
               " radius " + ranks([&](const actors::ShotType& r) { return whole(r.radius); }) +
               " power " + ranks([&](const actors::ShotType& r) { return whole(r.power); }) +
               " damage " + ranks([&](const actors::ShotType& r) { return whole(r.damage); }) +
               " spawn " + ranks([&](const actors::ShotType& r) { return whole(r.spawnEffect); }) +
               " terrain " + ranks([&](const actors::ShotType& r) { return whole(r.terrainEffect); }) +
               " hit " + ranks([&](const actors::ShotType& r) { return whole(r.hitEffect); }) + "\n";
    }
    static const char* const kDeaths[] = {"", "vanish", "wreck", "burn", "boss", "drop", "bounce"};
    static const char* const kRules[] = {"armoured", "normal", "core"};
    static const char* const kMotions[] = {"none",       "turret",     "roll-forward", "roll-sideways", "lean",
                                           "bank",       "swing-right", "swing-left",  "random-right",  "random-left"};
    for (int t = 0; t < actors::kActorTypeCount; ++t) {
        const actors::ActorType& type = types[t];
        const actors::ActorPartTable& table = tables[t];
        if (type.partCount == 0)
            continue;
        // Only death kinds 1 to 6 have a name in kDeaths. Index 0 holds the empty name, so it is
        // refused like any value out of range.
        if (table.deathKind < 1 || table.deathKind > 6)
            throw std::runtime_error("actor type " + std::to_string(t) + " has a death this language cannot name");
        out += "actor " + std::to_string(t) + " type" + std::to_string(t) + " explosion " + number(type.explosionSize) +
               " shadow " + number(type.shadowRect[0]) + " " + number(type.shadowRect[1]) + " " +
               number(type.shadowRect[2]) + " " + number(type.shadowRect[3]) + " uv " + number(type.shadowUV[0]) +
               " " + number(type.shadowUV[1]) + " " + number(type.shadowUV[2]) + " " + number(type.shadowUV[3]) +
               " death " + kDeaths[table.deathKind] + " death-effect " + std::to_string(table.deathEffect) + "\n";
        for (int p = 0; p < type.partCount; ++p) {
            // Rule and motion are range-checked before they index kRules and kMotions.
            if (table.partRule[p] < 0 || table.partRule[p] > 2 || table.partMotion[p] < 0 || table.partMotion[p] > 9)
                throw std::runtime_error("actor type " + std::to_string(t) + " has a part rule or motion out of range");
            out += "  part " + std::to_string(p) + " shape " + std::to_string(type.partShape[p]) + " offset " +
                   number(type.partOffset[p].x) + " " + number(type.partOffset[p].y) + " " +
                   number(type.partOffset[p].z) + " yaw " + std::to_string(type.partYawOffset[p]) + " size " +
                   std::to_string(type.partSizePercent[p]) + " hp " + std::to_string(table.partMaxHitPoints[p]) +
                   " rule " + kRules[table.partRule[p]] + " score " + std::to_string(table.partScore[p]) + " break " +
                   std::to_string(table.partBreakEffect[p]) + " motion " + kMotions[table.partMotion[p]] + " group " +
                   std::to_string(table.partFireGroup[p]) + "\n";
        }
    }
    // Running offsets into the point arrays and the state records, advanced by each printed
    // pattern's point and state counts.
    int point = 0, state = 0;
    for (int i = 0; i < actors::kPatternCount; ++i) {
        const actors::Pattern& pattern = patterns[i];
        if (pattern.pointCount == 0 && pattern.anchored == 0 && pattern.childType == 0)
            continue;
        out += "pattern " + std::to_string(i) + (pattern.anchored ? " anchored" : "") + " child " +
               std::to_string(pattern.childType) + "\n";
        // Yaw, pitch and pitch mode start at 0. A line is printed only when a point's value
        // differs from the last one, so it applies to every point after it; values that stay 0
        // print nothing.
        float yaw = 0, pitch = 0;
        int pitchMode = 0;
        for (int k = 0; k < pattern.pointCount; ++k) {
            // The pitch mode is held in the state record of each group of kPointsPerState points,
            // so it is read only where a group starts.
            if (k % kPointsPerState == 0) {
                const actors::PatternPointState& s = stateRecords[state + k / kPointsPerState];
                if (s.pitchSelector != pitchMode) {
                    pitchMode = s.pitchSelector;
                    out += "  pitch-mode " + std::to_string(pitchMode) + "\n";
                }
            }
            if (valuesA[point + k] != yaw) {
                yaw = valuesA[point + k];
                out += "  yaw " + number(yaw) + "\n";
            }
            if (valuesB[point + k] != pitch) {
                pitch = valuesB[point + k];
                out += "  pitch " + number(pitch) + "\n";
            }
            const auto& p = positions[point + k];
            out += "  point " + number(p[0]) + " " + number(p[1]) + " " + number(p[2]) + "\n";
        }
        const int count = pattern.stateCount();
        for (int s = 0; s < count; ++s) {
            const actors::PatternPointState& record = stateRecords[state + s];
            // The motion word is printed from the first record only.
            if (s == 0 && record.motionWord)
                out += "  word " + std::to_string(record.motionWord) + "\n";
            if (record.command) {
                const char* name = patternCommandName(record.command);
                // An empty name from patternCommandName means the command has no text form, and
                // the dump refuses it.
                if (!*name)
                    throw std::runtime_error("pattern " + std::to_string(i) + " has a command this language cannot name");
                // A command is placed at the first point of its group: record s starts at point s
                // times kPointsPerState.
                out += "  at " + std::to_string(s * kPointsPerState) + " " + name + " " +
                       std::to_string(record.paramA) + " " + std::to_string(record.paramB) + " " +
                       std::to_string(record.paramC) + " " + std::to_string(record.paramD) + "\n";
            }
        }
        point += pattern.pointCount;
        state += count;
    }
    return out;
}

}  // namespace tools
