/*
 * Checks and lays out data read by the power-on loader. It unscrambles the ending text, gives each
 * pattern its start in the shared point and state pools, checks file counts, and plans where each
 * level of each shape reads in the vertex, normal and corner pools. Any count that cannot fit ends
 * the program; a pattern sum mismatch only raises a message.
 */
#include "console/LoaderChecks.h"

#include "engine/FirstPivotSort.h"

namespace console {

// XORing again with the same key restores each byte. Forcing the last byte to NUL leaves at most
// 79 characters per line.
void unscrambleRollText(RollText& text)
{
    for (auto& line : text) {
        for (char& c : line)
            c = static_cast<char>(static_cast<std::uint8_t>(c) ^ kRollTextKey);
        // The ending prints each line as a text; one without its NUL would run into the next.
        line[kRollLineSize - 1] = '\0';
    }
}

// Pattern i starts at the running totals of patterns 0..i-1; for example, point counts 4 and 6
// place pattern 1 at point 4. A negative count, or a sum reaching 60000 points or 6000 states,
// ends the program.
void placePatterns(const std::int32_t (&pointCounts)[kPatternCount], std::int32_t pointsRead, std::int32_t statesRead,
                   PatternPlace (&places)[kPatternCount], const platform::ErrorContext& errors)
{
    // Wide sums: a count from the file near the int limit must still read as an overflow.
    std::int64_t sp = 0;
    std::int64_t ss = 0;
    for (int i = 0; i < kPatternCount; ++i) {
        places[i] = {static_cast<std::int32_t>(sp), static_cast<std::int32_t>(ss)};
        const std::int32_t points = pointCounts[i];
        if (points < 0)
            errors.terminate("invalid point count(%d) of pattern %d in processPowerOn()", points, i);
        sp += points;
        if (sp > kPatternPointPool - 1)
            errors.terminate("pattern point heap overflow(%lld) in processPowerOn()", static_cast<long long>(sp));
        ss += statesForPoints(points);
        if (ss > kPatternStatePool - 1)
            errors.terminate("pattern point state heap overflow(%lld) in processPowerOn()", static_cast<long long>(ss));
    }
    if (sp != pointsRead || ss != statesRead)
        errors.message("pattern point sum mismatch in processPowerOn()\n%d/%d\n%d/%d", pointsRead,
                       static_cast<std::int32_t>(sp), statesRead, static_cast<std::int32_t>(ss));
}

}  // namespace console

namespace console {

// Ends the program unless count is in 0..capacity and is a multiple of `multiple`. With capacity
// 300 and multiple 3, 300 passes but 301 and -3 do not.
void checkCount(std::int32_t count, std::int32_t capacity, int multiple, const char* file,
                const platform::ErrorContext& errors)
{
    if (count < 0 || count > capacity || count % multiple != 0)
        errors.terminate("invalid count %d in %s in processPowerOn()", count, file);
}

// Valid levels (valid == 1) of shapes with a positive vertex total are placed one after another in
// the three pools. The pools must be filled exactly.
void planShapeLevels(const StoredShape (&shapes)[kShapeCount], std::int32_t vertices, std::int32_t normals,
                     std::int32_t corners, LevelPlan (&plan)[kShapeCount][kShapeLevels],
                     const platform::ErrorContext& errors)
{
    std::int32_t sv = 0;
    std::int32_t sn = 0;
    std::int32_t si = 0;
    for (int s = 0; s < kShapeCount; ++s) {
        // Levels start out cleared, so skipped shapes, and levels with no valid level to borrow
        // from, stay cleared.
        for (LevelPlan& level : plan[s])
            level = {LevelPlan::kCleared, 0, 0, 0};
        if (shapes[s].totalVertices <= 0)
            continue;
        for (int l = 0; l < kShapeLevels; ++l) {
            const StoredLevel& stored = shapes[s].levels[l];
            if (stored.valid != 1)
                continue;
            // Checked before placing, so that no view can leave its pool even when the sums would still agree.
            const bool countsFit = stored.numVertices >= 0 && stored.numNormals >= 0 && stored.numIndices >= 0 &&
                                   stored.numIndices % 3 == 0 && stored.numVertices <= vertices - sv &&
                                   stored.numNormals <= normals - sn && stored.numIndices <= corners - si;
            if (!countsFit)
                errors.terminate("invalid level %d of shape %d in processPowerOn()", l, s);
            plan[s][l] = {l, sv, sn, si};
            sv += stored.numVertices;
            sn += stored.numNormals;
            si += stored.numIndices;
        }
        // Each invalid level shares the offsets of the nearest valid level below it, or else above
        // it. For example, if levels 0 and 2 are valid, level 1 reuses level 0.
        for (int l = 0; l < kShapeLevels; ++l) {
            if (shapes[s].levels[l].valid == 1)
                continue;
            int source = LevelPlan::kCleared;
            for (int below = l - 1; below >= 0 && source < 0; --below)
                source = shapes[s].levels[below].valid == 1 ? below : source;
            for (int above = l + 1; above < kShapeLevels && source < 0; ++above)
                source = shapes[s].levels[above].valid == 1 ? above : source;
            if (source >= 0)
                plan[s][l] = {source, plan[s][source].vertex, plan[s][source].normal, plan[s][source].corner};
        }
    }
    if (vertices != sv || normals != sn || corners != si)
        errors.terminate("mismatch in shape resource sum in processPowerOn()\n%d/%d\n%d/%d\n%d/%d", vertices, sv,
                         normals, sn, corners, si);
}

// Orders spawns by their step field using the engine's first-pivot sort; low and high are passed
// through unchanged.
void sortActorSpawns(stage::ActorSpawn* spawns, int low, int high)
{
    engine::sortFirstPivot(spawns, low, high, [](const stage::ActorSpawn& spawn) { return spawn.step; });
}

}  // namespace console
