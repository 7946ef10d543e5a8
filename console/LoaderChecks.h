#pragma once
// The power-on loader's fix-ups that need no world: the staff-roll text's unscrambling and the placement of the
// patterns' points and point states in their pools, with the checks that keep every view inside its pool; and the
// module's sort of a course's actor spawns.

#include <cstdint>

#include "console/ConsoleConstants.h"
#include "platform/ErrorContext.h"
#include "stage/CourseRecords.h"

namespace console {

using RollText = char[kRollLines][kRollLineSize];

// Undoes the file's scrambling and ends every line within its 80 bytes.
void unscrambleRollText(RollText& text);

struct PatternPlace {
    std::int32_t point;  // first point in the point pools
    std::int32_t state;  // first point state
};

// One state for every started group of ten points.
constexpr std::int32_t statesForPoints(std::int32_t points) { return points > 0 ? (points - 1) / kPointsPerState + 1 : 0; }

// Places the patterns one after another. Ends the program on a negative point count or when the points or states
// outgrow their pools (one short of the capacity, as the loader always checked); reports, and goes on, when the
// patterns use a different number of points or states than the file holds (n, m).
void placePatterns(const std::int32_t (&pointCounts)[kPatternCount], std::int32_t pointsRead, std::int32_t statesRead,
                   PatternPlace (&places)[kPatternCount], const platform::ErrorContext& errors);

// Sorts spawns[low..high] in place by ascending course step, with the quicksort of the render lists (equal steps
// end in that sort's order). Nothing calls it: the course files keep their spawns in step order.
void sortActorSpawns(stage::ActorSpawn* spawns, int low, int high);

}  // namespace console

namespace console {

inline constexpr int kShapeCount = 600;
inline constexpr int kShapeLevels = 3;
inline constexpr int kVertexPool = 15000;
inline constexpr int kNormalPool = 15000;
inline constexpr int kCornerPool = 45000;

// Ends the program unless 0 <= count <= capacity (and, for corners, a whole number of triangles).
void checkCount(std::int32_t count, std::int32_t capacity, int multiple, const char* file,
                const platform::ErrorContext& errors);

// The counts of one level record of "Shape.dat" (its stored views are never used).
struct StoredLevel {
    std::int32_t valid;
    std::int32_t numVertices;
    std::int32_t numNormals;
    std::int32_t numIndices;
};

struct StoredShape {
    std::int32_t totalVertices;  // 0 or less: the shape is absent
    StoredLevel levels[kShapeLevels];
};

// Where one level's data lies: its own place in the pools, an alias of another level, or nothing.
struct LevelPlan {
    static constexpr std::int32_t kCleared = -1;
    std::int32_t source;  // the level whose data it shows (itself when it has its own), or kCleared
    std::int32_t vertex;
    std::int32_t normal;
    std::int32_t corner;
};

// Lays the levels with data into the pools in file order, aliases each empty level to the nearest one below, else
// above, and clears the levels of absent shapes and of shapes without data. Ends the program on a level whose
// counts are negative, not whole triangles or beyond the file's totals, and on totals the levels do not add up to
// (the message names V/sv, N/sn, I/si).
void planShapeLevels(const StoredShape (&shapes)[kShapeCount], std::int32_t vertices, std::int32_t normals,
                     std::int32_t corners, LevelPlan (&plan)[kShapeCount][kShapeLevels],
                     const platform::ErrorContext& errors);

}  // namespace console
