// The shot and effect objects in the built "Shape.dat": every object the shot, effect and ship drawings name is there,
// has a radius the renderer can cull by, and maps only onto the translucent play sheets, each plane inside one cell.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "tools/databuilder/Art.h"
#include "tools/databuilder/Output.h"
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

struct StoredShape {
    std::int32_t totalVertices = 0;
    float radius = 0;
    std::vector<Plane> planes;  // of the levels that hold their own data
};

// Reads the pools and the shape records, and hands each shape the planes of its own levels (they lie back to back
// in slot order).
std::vector<StoredShape> readShapes(const std::string& bytes)
{
    ByteReader in(bytes);
    const std::int32_t vertices = in.i32();
    for (int i = 0; i < vertices * 3; ++i)
        in.f32();
    const std::int32_t normals = in.i32();
    for (int i = 0; i < normals * 3; ++i)
        in.f32();
    const std::int32_t corners = in.i32();
    for (int i = 0; i < corners * 2; ++i)
        in.i32();
    std::vector<std::int32_t> textures(static_cast<std::size_t>(corners / 3));
    for (std::int32_t& t : textures)
        t = in.i32();
    std::vector<float> uv(static_cast<std::size_t>(corners) * 2);
    for (float& f : uv)
        f = in.f32();
    in.i32();
    std::vector<StoredShape> shapes(kSlots);
    std::size_t plane = 0;
    for (StoredShape& shape : shapes) {
        in.i32();
        std::int32_t ownCorners = 0;
        for (int level = 0; level < 3; ++level) {
            const std::int32_t valid = in.i32();
            for (int k = 0; k < 4; ++k)
                in.i32();
            const std::int32_t levelCorners = in.i32();
            for (int k = 0; k < 4; ++k)
                in.i32();
            if (valid == 1)
                ownCorners += levelCorners;
        }
        shape.totalVertices = in.i32();
        for (int k = 0; k < 5; ++k)  // totals of normals and corners, centre
            in.u32();
        shape.radius = in.f32();
        in.i32();
        for (std::int32_t p = 0; p < ownCorners / 3; ++p, ++plane) {
            Plane stored {textures.at(plane), {}};
            std::copy_n(uv.begin() + static_cast<std::ptrdiff_t>(plane * 6), 6, stored.uv.begin());
            shape.planes.push_back(stored);
        }
    }
    EXPECT_EQ(in.remaining(), 0u);
    EXPECT_EQ(plane, textures.size());
    return shapes;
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
    const std::vector<StoredShape> shapes = readShapes(readFileBytes(std::string(VORK_DATA_DIR) + "/Shape.dat"));
    for (int object : kDrawn) {
        const StoredShape& shape = shapes[object];
        EXPECT_GT(shape.totalVertices, 0) << object;
        EXPECT_GT(shape.radius, 0.f) << object;
        for (const Plane& plane : shape.planes) {
            EXPECT_GE(plane.texture, kFirstSheetSlot) << object;
            EXPECT_LE(plane.texture, kLastSheetSlot) << object;
            EXPECT_TRUE(insideOneCell(plane)) << object << " maps a plane across cells of slot " << plane.texture;
        }
    }
    int flatVertices = 0;
    for (int s = kFirstFlat; s < kSlots; ++s)
        flatVertices += shapes[s].totalVertices;
    EXPECT_LE(flatVertices, kFlatVertexBudget);
}

}  // namespace
}  // namespace tools
