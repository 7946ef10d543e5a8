/*
 * Tests readShapeFile on a shape file built in memory: SmallShapeFile writes a minimal valid file
 * through ByteWriter, each test spoils or cuts it, and the checks cover where each slot's data
 * lands in the shared pools, which counts and indices make the reader refuse the file, and how a
 * short or overlong file is reported.
 */
#include "tools/databuilder/ShapeFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "tools/databuilder/Output.h"

namespace tools {
namespace {

// A small file: slots 0 and 1 hold one triangle each in their first level, slot 2 names a level but is empty.
struct SmallShapeFile {
    // Six of each is two triangles. The failure cases change these counts while bytes() still
    // writes six of each, so the expected errors show a bad count is refused before its pool is
    // read, not reported as the file ending early.
    std::int32_t vertices = 6, normals = 6, corners = 6;
    // Each level's corners index its own vertices from 0: slot 0 uses entries 0 to 2 and slot 1
    // entries 3 to 5.
    std::int32_t cornerIndex[6] = {0, 1, 2, 0, 1, 2};
    // Only the first level of slots 0 to 2 uses these; every other level is written as a default
    // ShapeFileLevel.
    ShapeFileLevel slotLevel[3] = {{1, 3, 3, 3}, {1, 3, 3, 3}, {1, 3, 3, 3}};
    // The totals place slots back to back: slot 0 starts at 0, slot 1 at 3, and the empty slot 2
    // leaves slot 3 at 3 + 3 + 0 = 6.
    std::int32_t slotTotal[3] = {3, 3, 0};

    std::string bytes() const
    {
        ByteWriter out;
        out.i32(vertices);
        // Coordinates run 0 to 17 in order, so vertex 5's z is the last, 17.
        for (int i = 0; i < 6 * 3; ++i)
            out.f32(static_cast<float>(i));
        out.i32(normals);
        for (int i = 0; i < 6 * 3; ++i)
            out.f32(0);
        out.i32(corners);
        for (std::int32_t index : cornerIndex)
            out.i32(index);
        for (std::int32_t index : cornerIndex)
            out.i32(index);
        // Two per-triangle words, 0 and 3; the test reads the second back as textureId[1].
        out.i32(0);
        out.i32(3);
        for (int i = 0; i < 6 * 2; ++i)
            out.f32(0.5f);
        out.i32(0);
        for (int s = 0; s < kShapeFileSlots; ++s) {
            const bool small = s < 3;
            out.i32(s);
            for (int l = 0; l < engine::kLevelsOfDetail; ++l) {
                const ShapeFileLevel level = small && l == 0 ? slotLevel[s] : ShapeFileLevel {};
                out.i32(level.valid);
                out.i32(level.numVertices);
                out.i32(0);
                out.i32(level.numNormals);
                out.i32(0);
                out.i32(level.numIndices);
                out.zeros(16);
            }
            out.i32(small ? slotTotal[s] : 0);
            out.i32(small ? slotTotal[s] : 0);
            out.i32(small ? slotTotal[s] : 0);
            out.zeros(12);
            out.f32(small ? 2.f : 0.f);
            out.i32(0);
        }
        return out.bytes();
    }
};

TEST(ShapeFile, ReadsThePoolsAndPlacesEachSlotsOwnLevelsBackToBack)
{
    ShapeFileContents file = readShapeFile(SmallShapeFile {}.bytes());
    ASSERT_EQ(file.vertices.size(), 6u);
    EXPECT_EQ(file.vertices[5].z, 17.f);
    EXPECT_EQ(file.textureId[1], 3);
    EXPECT_EQ(file.unreadBytes, 0u);
    ASSERT_EQ(file.slots.size(), static_cast<std::size_t>(kShapeFileSlots));
    EXPECT_EQ(file.slots[1].id, 1);
    EXPECT_EQ(file.slots[1].firstVertex, 3);
    EXPECT_EQ(file.slots[1].firstCorner, 3);
    EXPECT_EQ(file.slots[1].ownCorners(), 3);
    EXPECT_EQ(file.slots[1].radius, 2.f);
    // The level image points into the file's pools rather than holding copies, at slot 1's first
    // vertex and its triangle.
    const engine::ShapeImage level = file.levelImage(1, 0);
    EXPECT_EQ(level.vertices, file.vertices.data() + 3);
    EXPECT_EQ(level.textureId, file.textureId.data() + 1);
    // An empty slot holds no data, whatever its level records say.
    EXPECT_FALSE(file.slots[2].hasData(0));
    EXPECT_EQ(file.slots[2].ownCorners(), 0);
    EXPECT_EQ(file.slots[3].firstCorner, 6);
}

TEST(ShapeFile, RefusesWhatTheLoaderCouldNotPlace)
{
    // Worked limits: slot 1 at 3 with 4 vertices needs 7 of 6, and 3 + 2147483646 passes the int32
    // maximum of 2147483647.
    const struct {
        const char* name;
        std::function<void(SmallShapeFile&)> spoil;
        const char* error;
    } cases[] = {
        {"vertices beyond the pool", [](SmallShapeFile& f) { f.vertices = 15001; },
         "Shape.dat: vertex count beyond the pool"},
        {"negative normals", [](SmallShapeFile& f) { f.normals = -1; }, "Shape.dat: normal count beyond the pool"},
        {"corners not whole triangles", [](SmallShapeFile& f) { f.corners = 5; },
         "Shape.dat: corner count beyond the pool"},
        {"a level past the vertices", [](SmallShapeFile& f) { f.slotLevel[1].numVertices = 4; },
         "Shape.dat: shape 1 reaches past the pools"},
        // The sum of the place and the count would overflow; the level must still be refused.
        {"a level whose corners overflow the sum", [](SmallShapeFile& f) { f.slotLevel[1].numIndices = 2147483646; },
         "Shape.dat: shape 1 reaches past the pools"},
        {"a corner outside its level", [](SmallShapeFile& f) { f.cornerIndex[4] = 3; },
         "Shape.dat: shape 1 has an index outside its data"},
        {"a negative level count", [](SmallShapeFile& f) { f.slotLevel[0].numNormals = -1; },
         "Shape.dat: shape 0 has an index outside its data"},
    };
    for (const auto& c : cases) {
        SmallShapeFile file;
        c.spoil(file);
        try {
            readShapeFile(file.bytes());
            // Reached only if the reader returned; a throw of another type leaves the loop and
            // fails the test.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), c.error) << c.name;
        }
    }
}

TEST(ShapeFile, AShortFileSaysWhereItEnds)
{
    const std::string bytes = SmallShapeFile {}.bytes();
    const std::string shorter = bytes.substr(0, bytes.size() - 1);
    try {
        readShapeFile(shorter);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        // The error names the shortened length as the byte where reading ran out.
        EXPECT_EQ(error.what(), "the file ends early at byte " + std::to_string(shorter.size()));
    }
    // Bytes after the last slot are counted rather than refused.
    EXPECT_EQ(readShapeFile(bytes + "xy").unreadBytes, 2u);
}

}  // namespace
}  // namespace tools
