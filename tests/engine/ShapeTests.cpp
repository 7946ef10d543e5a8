/*
 * Checks how a Shape shares, bounds and loads its level-of-detail images. ShapeOnPools packs each
 * loaded level into the next free ranges of fixed pools and advances the shape's running totals,
 * so tests can compare views with known pool offsets. The tests then call shareLevels,
 * computeBounds, clear or initBy. They check which loaded level each view points to, which indices
 * indicesInRange accepts, and the resulting centre and radius.
 */
#include "engine/Shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/support/TestSupport.h"

namespace {

using engine::Shape;
using engine::ShapeImage;
using engine::Vector3;

// A shape over small pools of its own; each loaded level gets its own vertex range and corner range.
struct ShapeOnPools {
    Vector3 vertices[32]{};
    Vector3 normals[32]{};
    std::int32_t vertexIndex[48]{};
    std::int32_t normalIndex[48]{};
    std::int32_t textureId[16]{};
    engine::Vector2 uv[48]{};
    Shape shape{};

    // pattern: 'L' loaded, 'E' empty, one letter per level.
    explicit ShapeOnPools(const char* pattern)
    {
        for (int l = 0; l < engine::kLevelsOfDetail; ++l) {
            ShapeImage& image = shape.mutableLevels()[l];
            if (pattern[l] != 'L') {
                // Empty levels are cleared and take no pool range, so the next loaded level starts
                // right after the previous loaded one.
                image.clear();
                continue;
            }
            image.valid = 1;
            // Level l holds l + 1 vertices, so after sharing, numVertices shows which level an
            // alias copied.
            image.numVertices = l + 1;
            // Views start at the running totals: for "LLL" the levels begin at vertices 0, 1 and 3
            // and at corners 0, 3 and 6.
            image.vertices = vertices + shape.totalVertices;
            image.numNormals = 1;
            image.normals = normals + shape.totalNormals;
            image.numIndices = 3;
            image.vertexIndex = vertexIndex + shape.totalIndices;
            image.normalIndex = normalIndex + shape.totalIndices;
            image.textureId = textureId + shape.totalIndices / 3;
            image.uv = uv + shape.totalIndices;
            shape.totalVertices += image.numVertices;
            shape.totalNormals += image.numNormals;
            shape.totalIndices += image.numIndices;
        }
    }
};

TEST(LevelSharing, EmptyLevelsAliasTheNearestLoadedOne)
{
    // Expected source level per level; -1 means the level stays empty, the own index means it is loaded.
    const struct {
        const char* pattern;
        int source[3];
    } cases[] = {
        {"LEE", {0, 0, 0}},  {"ELE", {1, 1, 1}}, {"EEL", {2, 2, 2}},    {"LEL", {0, 0, 2}},
        {"LLE", {0, 1, 1}},  {"ELL", {1, 1, 2}}, {"EEE", {-1, -1, -1}}, {"LLL", {0, 1, 2}},
    };
    // In "LEL" the middle level takes level 0, not level 2, and in "ELE" level 0 takes level 1: an
    // empty level takes the nearest loaded level below it, or else the nearest one above.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        ShapeOnPools pools(c.pattern);
        // The snapshot is taken before sharing, because shareLevels overwrites the empty slots.
        ShapeImage loaded[3];
        for (int l = 0; l < 3; ++l)
            loaded[l] = pools.shape.levels()[l];
        pools.shape.shareLevels();
        for (int l = 0; l < 3; ++l) {
            const ShapeImage& image = pools.shape.levels()[l];
            const int source = c.source[l];
            if (source < 0) {
                EXPECT_EQ(image.valid, 0);
                EXPECT_EQ(image.numIndices, 0);
                continue;
            }
            // Only the source keeps valid 1; an alias carries the source's views with valid 0.
            EXPECT_EQ(image.valid, source == l ? 1 : 0) << l;
            EXPECT_EQ(image.vertices, loaded[source].vertices) << l;
            EXPECT_EQ(image.numVertices, loaded[source].numVertices) << l;
            EXPECT_EQ(image.vertexIndex, loaded[source].vertexIndex) << l;
            EXPECT_EQ(image.textureId, loaded[source].textureId) << l;
            EXPECT_EQ(image.uv, loaded[source].uv) << l;
        }
    }
}

// Sharing goes by valid, not by content: level 0 stays the source although it holds no vertices,
// and level 1 keeps the three corners it copied.
TEST(LevelSharing, AnAliasIsNeverReAliasedEvenWhenItsSourceHoldsNoVertices)
{
    ShapeOnPools pools("LEL");
    pools.shape.mutableLevels()[0].numVertices = 0;  // loaded, but holds nothing
    pools.shape.shareLevels();
    EXPECT_EQ(pools.shape.levels()[1].vertices, pools.shape.levels()[0].vertices);
    EXPECT_EQ(pools.shape.levels()[1].numIndices, 3);
}

// aliasBy copies every view and count but leaves valid at 0; clear then zeroes the counts and
// keeps the pointers.
TEST(ShapeImageViews, AliasCopiesEverythingButValidAndClearKeepsViews)
{
    ShapeOnPools pools("LEE");
    ShapeImage alias{};
    alias.aliasBy(pools.shape.levels()[0]);
    EXPECT_EQ(alias.valid, 0);
    EXPECT_EQ(alias.normals, pools.normals);
    alias.clear();
    EXPECT_EQ(alias.numVertices, 0);
    EXPECT_EQ(alias.numNormals, 0);
    EXPECT_EQ(alias.numIndices, 0);
    EXPECT_EQ(alias.vertices, pools.vertices);
}

TEST(ShapeImageViews, IndicesOutsideTheLevelOrTheSlotsAreRefused)
{
    ShapeOnPools pools("LEE");
    ShapeImage& image = pools.shape.mutableLevels()[0];  // one vertex, one normal, one plane
    EXPECT_TRUE(image.indicesInRange());
    const struct {
        const char* what;
        std::int32_t* field;
        std::int32_t value;
        bool ok;
    } cases[] = {
        {"vertex index past the level", &image.vertexIndex[2], 1, false},
        {"negative vertex index", &image.vertexIndex[0], -1, false},
        {"normal index past the level", &image.normalIndex[1], 1, false},
        {"untextured", &image.textureId[0], -1, true},
        {"slot 24", &image.textureId[0], 24, true},
        {"slot 25", &image.textureId[0], 25, false},
        {"id 9999", &image.textureId[0], 9999, false},
        {"planar slot 24", &image.textureId[0], 10024, true},
        {"planar slot 25", &image.textureId[0], 10025, false},
        {"corner count not whole planes", &image.numIndices, 2, false},
    };
    // The level has one vertex, one normal and three corners, so any vertex or normal index other
    // than 0 fails. Texture ids pass as -1, 0 to 24, or 10000 plus 0 to 24, and the corner count
    // must be a multiple of 3.
    for (const auto& c : cases) {
        const std::int32_t saved = *c.field;
        *c.field = c.value;
        EXPECT_EQ(image.indicesInRange(), c.ok) << c.what;
        *c.field = saved;
    }
}

// The box always includes the origin: vertices at x 5 and 10 give x 0..10, so the centre is 5 and
// the radius 5, not 7.5 and 2.5.
TEST(Bounds, BoxAlwaysContainsTheOrigin)
{
    ShapeOnPools pools("LEE");
    ShapeImage& image = pools.shape.mutableLevels()[0];
    image.numVertices = 2;
    pools.vertices[0] = {5, 0, 0};
    pools.vertices[1] = {10, 0, 0};
    pools.shape.totalVertices = 2;
    pools.shape.computeBounds();
    EXPECT_EQ(pools.shape.center()->x, 5.0f);
    EXPECT_EQ(pools.shape.center()->y, 0.0f);
    EXPECT_EQ(pools.shape.radius, 5.0f);
}

// With no loaded level, the preset centre and radius are overwritten with zeros.
TEST(Bounds, NoVerticesGiveAZeroSphere)
{
    ShapeOnPools pools("EEE");
    pools.shape.centerPoint = {1, 2, 3};
    pools.shape.radius = 9;
    pools.shape.computeBounds();
    EXPECT_EQ(pools.shape.center()->x, 0.0f);
    EXPECT_EQ(pools.shape.center()->z, 0.0f);
    EXPECT_EQ(pools.shape.radius, 0.0f);
}

TEST(Bounds, AliasesAndClearedLevelsAreIgnored)
{
    ShapeOnPools pools("LEL");
    // Level 0 holds vertex 0 and level 2 now holds vertices 1 and 2. With the origin the box spans
    // x -2..2 and z 0..4, giving centre (0, 0, 2) and half diagonal sqrt(2² + 2²) = sqrt(8).
    pools.shape.mutableLevels()[2].numVertices = 2;
    pools.vertices[0] = {-2, 0, 0};   // level 0
    pools.vertices[1] = {2, 0, 0};    // level 2
    pools.vertices[2] = {0, 0, 4};    // level 2
    pools.vertices[3] = {99, 99, 99};  // behind the data: a stale view must not reach it
    pools.shape.shareLevels();
    pools.shape.computeBounds();
    EXPECT_EQ(pools.shape.center()->x, 0.0f);
    EXPECT_EQ(pools.shape.center()->z, 2.0f);
    EXPECT_FLOAT_EQ(pools.shape.radius, std::sqrt(8.0f));

    // Only (-2, 0, 0) and the origin remain: box x -2..0, centre -1, radius 1.
    pools.shape.mutableLevels()[2].clear();
    pools.shape.computeBounds();
    EXPECT_EQ(pools.shape.center()->x, -1.0f);
    EXPECT_EQ(pools.shape.radius, 1.0f);
}

TEST(Shapes, ClearEmptiesLevelsAndTotals)
{
    ShapeOnPools pools("LLL");
    pools.shape.clear();
    EXPECT_EQ(pools.shape.totalVertices, 0);
    EXPECT_EQ(pools.shape.totalIndices, 0);
    for (int l = 0; l < 3; ++l)
        EXPECT_EQ(pools.shape.levels()[l].valid, 0);
    EXPECT_STREQ(Shape::errors.name, "class Shape");
    EXPECT_STREQ(ShapeImage::errors.name, "struct ShapeImage");
}

}  // namespace

namespace {

// Levels 0 and 2 from text files, level 1 missing: the levels lie back to back in the pools given, level 1 aliases
// level 0, and the totals and bounds cover the two loaded levels.
TEST(ShapeFromFiles, MissingLevelAliasesTheLoadedOneBelowIt)
{
    testsupport::ScratchFolder folder;
    // Level 0 has three vertices, one normal and one face; level 2 has four vertices, two normals
    // and two faces, so six corners.
    folder.write("m-0.obj", "v 0 0 0\nv 1 0 0\nv 0 0 1\nvn 0 1 0\nf 1//1 2//1 3//1\n");
    folder.write("m-2.obj", "v 0 0 0\nv -4 0 0\nv 0 0 2\nv 0 3 0\nvn 0 1 0\nvn 1 0 0\n"
                            "f 1//1 2//1 3//1\nf 1//2 3//2 4//2\n");
    // There is one tab-separated line per face of level 2: texture id 7 with three uv pairs, then
    // -1 for untextured.
    folder.write("m-2.tex", "f\t7\t0\t0\t1\t0\t0\t1\nf\t-1\n");
    ShapeOnPools pools("EEE");
    Shape& shape = pools.shape;
    shape.initBy(42, "m", {pools.vertices, pools.normals, pools.vertexIndex, pools.normalIndex, pools.textureId,
                           pools.uv});
    const ShapeImage* levels = shape.levels();
    EXPECT_EQ(shape.id, 42);
    EXPECT_EQ(levels[0].valid, 1);
    EXPECT_EQ(levels[1].valid, 0);
    EXPECT_EQ(levels[2].valid, 1);
    EXPECT_EQ(levels[1].vertices, levels[0].vertices);
    EXPECT_EQ(levels[1].numIndices, 3);
    EXPECT_EQ(levels[0].vertices, pools.vertices);
    // Level 2 starts after level 0's 3 vertices, 1 normal, 3 corners and 1 plane; the empty level
    // 1 takes no range.
    EXPECT_EQ(levels[2].vertices, pools.vertices + 3);
    EXPECT_EQ(levels[2].normals, pools.normals + 1);
    EXPECT_EQ(levels[2].vertexIndex, pools.vertexIndex + 3);
    EXPECT_EQ(levels[2].textureId, pools.textureId + 1);
    EXPECT_EQ(levels[2].uv, pools.uv + 3);
    EXPECT_EQ(pools.textureId[1], 7);
    EXPECT_EQ(pools.textureId[2], -1);
    // Totals cover only the loaded levels: 3 + 4 vertices, 1 + 2 normals, 3 + 6 corners.
    EXPECT_EQ(shape.totalVertices, 7);
    EXPECT_EQ(shape.totalNormals, 3);
    EXPECT_EQ(shape.totalIndices, 9);
    // Box x -4..1, y 0..3, z 0..2.
    EXPECT_EQ(shape.center()->x, -1.5f);
    EXPECT_EQ(shape.center()->y, 1.5f);
    EXPECT_EQ(shape.center()->z, 1.0f);
}

TEST(ShapeFromFiles, NoLevelFilesLeaveAnUnusedShape)
{
    testsupport::ScratchFolder folder;
    // The pools start fully loaded, so these zeros show that initBy resets levels, totals and
    // radius even when no level file exists.
    ShapeOnPools pools("LLL");
    pools.shape.initBy(3, "absent", {pools.vertices, pools.normals, pools.vertexIndex, pools.normalIndex,
                                     pools.textureId, pools.uv});
    EXPECT_EQ(pools.shape.totalVertices, 0);
    EXPECT_EQ(pools.shape.radius, 0.0f);
    for (int l = 0; l < 3; ++l)
        EXPECT_EQ(pools.shape.levels()[l].valid, 0);
}

}  // namespace
