// The shot and effect objects in the built "Shape.dat": every object the shot, effect and ship drawings name is there,
// has a radius the renderer can cull by, and maps only onto the translucent play sheets, each plane inside one cell.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "tools/databuilder/Art.h"
#include "tools/databuilder/ShapeFiles.h"
#include "tools/databuilder/SourceText.h"

namespace tools {
namespace {

constexpr int kSlots = 600;
constexpr int kFirstFlat = 400;
// What the shots and effects may take of the Stage's 15,000-vertex pool, leaving the rest to the lit models.
constexpr int kFlatVertexBudget = 3500;
// Texture slots 12..16 hold the translucent play sheets while a stage is played.
constexpr int kFirstSheetSlot = 12;
constexpr int kLastSheetSlot = 16;

struct Plane {
    std::int32_t texture;
    std::array<float, 6> uv;
};

// The planes of a slot's own levels.
std::vector<Plane> planesOf(const ShapeFileContents& file, const ShapeFileSlot& slot)
{
    std::vector<Plane> planes;
    for (std::int32_t corner = slot.firstCorner; corner < slot.firstCorner + slot.ownCorners(); corner += 3) {
        Plane plane {file.textureId.at(static_cast<std::size_t>(corner / 3)), {}};
        for (int k = 0; k < 3; ++k) {
            plane.uv[2 * k] = file.uv.at(static_cast<std::size_t>(corner + k)).x;
            plane.uv[2 * k + 1] = file.uv.at(static_cast<std::size_t>(corner + k)).y;
        }
        planes.push_back(plane);
    }
    return planes;
}

// Whether the plane's texels lie inside one cell of its sheet: the named cells of the shot sheet, the 32-texel frames
// of the explosion cells, the 64-texel frames of the large explosion.
bool insideOneCell(const Plane& plane)
{
    float x0 = 256, y0 = 256, x1 = 0, y1 = 0;
    for (int k = 0; k < 3; ++k) {
        x0 = std::min(x0, plane.uv[2 * k] * 256);
        x1 = std::max(x1, plane.uv[2 * k] * 256);
        y0 = std::min(y0, plane.uv[2 * k + 1] * 256);
        y1 = std::max(y1, plane.uv[2 * k + 1] * 256);
    }
    if (x0 < 0 || y0 < 0 || x1 > 256 || y1 > 256)
        return false;
    if (plane.texture == 16)
        return std::any_of(shotSheetCells().begin(), shotSheetCells().end(), [&](const Cell& c) {
            return x0 >= c.x0 && x1 <= c.x1 && y0 >= c.y0 && y1 <= c.y1;
        });
    const int size = plane.texture == 14 ? 32 : plane.texture == 15 ? 64 : 256;
    return static_cast<int>(x0) / size == static_cast<int>(x1 - 0.001f) / size &&
           static_cast<int>(y0) / size == static_cast<int>(y1 - 0.001f) / size;
}

TEST(ShotModels, EveryDrawnObjectIsBuiltCullableAndMappedOntoTheSheets)
{
    // The objects the ship, shot and effect drawings name.
    const int kDrawn[] = {
        // Effects, and the option while its ship holds a charge (516).
        401, 402, 406, 407, 411, 413, 416, 417, 421, 422, 423, 425, 426, 427, 428, 429, 430, 431, 514, 515, 516, 517,
        // Shots.
        419, 420, 451, 452, 453, 454, 455, 456, 457, 458, 459, 461, 462, 466, 467, 471, 472, 476, 491, 492, 493, 494,
        495, 496, 497, 500, 501, 502, 503, 504, 505, 507, 508, 509, 510, 511, 512, 513,
    };
    const ShapeFileContents file = readShapeFile(readFileBytes(std::string(VORK_DATA_DIR) + "/Shape.dat"));
    EXPECT_EQ(file.unreadBytes, 0u);
    // The slots' own levels take up the corner pools, back to back.
    const ShapeFileSlot& last = file.slots.back();
    EXPECT_EQ(static_cast<std::size_t>((last.firstCorner + last.ownCorners()) / 3), file.textureId.size());
    for (int object : kDrawn) {
        const ShapeFileSlot& shape = file.slots[object];
        EXPECT_GT(shape.totalVertices, 0) << object;
        EXPECT_GT(shape.radius, 0.f) << object;
        for (const Plane& plane : planesOf(file, shape)) {
            EXPECT_GE(plane.texture, kFirstSheetSlot) << object;
            EXPECT_LE(plane.texture, kLastSheetSlot) << object;
            EXPECT_TRUE(insideOneCell(plane)) << object << " maps a plane across cells of slot " << plane.texture;
        }
    }
    int flatVertices = 0;
    for (int s = kFirstFlat; s < kSlots; ++s)
        flatVertices += file.slots[s].totalVertices;
    EXPECT_LE(flatVertices, kFlatVertexBudget);
}

}  // namespace
}  // namespace tools
