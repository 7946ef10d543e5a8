#pragma once
// Fixed sizes of the graphics engine: angle units, the tables of "TRIGONOM.TBL", the geometry pools the Stage owns
// and the render lists' sort stacks.

#include <cstdint>

namespace engine {

// Angles are integers in tenths of a degree.
inline constexpr int kFullTurn = 3600;
inline constexpr int kHalfTurn = 1800;

inline constexpr int kTableAngles = 3600;
inline constexpr int kRandomTableSize = 4096;
inline constexpr std::uint32_t kRandomPositionMask = kRandomTableSize - 1;
inline constexpr int kTangentThresholds = 18;

inline constexpr const char* kTrigonomFileName = "TRIGONOM.TBL";
inline constexpr long kTrigonomFileSize = 45184;  // sine, cosine (3600 floats each), random (4096 int32)
static_assert(kTrigonomFileSize == kTableAngles * 4 * 2 + kRandomTableSize * 4);

// The seed of the random table our data builder stores; any fixed value gives a reproducible data set.
inline constexpr std::uint64_t kRandomTableSeed = 0x564F524B33440001ull;

// The tables' pi; not M_PI, so that sine[900] is exactly 1.0f as in the shipped tables.
inline constexpr double kTablePi = 3.14159265;

// Geometry pools of the Stage; shapes and objects hold views into them.
inline constexpr int kShapeCount = 600;
inline constexpr int kLevelsOfDetail = 3;
inline constexpr int kVertexPoolSize = 15000;
inline constexpr int kNormalPoolSize = 15000;
inline constexpr int kCornerPoolSize = 45000;
inline constexpr int kTextureIdPoolSize = 45000;
inline constexpr int kColorPoolSize = 45000;

// Texture slots of the Stage and the texture-id ranges of a plane.
inline constexpr int kTextureSlots = 25;
inline constexpr int kPlanarTextureBase = 10000;

}  // namespace engine
