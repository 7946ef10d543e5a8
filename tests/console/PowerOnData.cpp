/*
 * Builds the byte images of the power-on data files and writes them into a scratch folder for the
 * console tests. Integers and floats go through the engine's byte-order writers and textures
 * through its PTX encoder, so the files come out in the form those routines produce. ShapeFile
 * holds counts and per-shape level records that a test can edit before calling bytes(). actorFile
 * lays out an actor file around chosen pattern point counts. writePowerOnData and writeCourses
 * fill the folder with the data and course files.
 */
#include "tests/console/PowerOnData.h"

#include <cstring>
#include <memory>

#include "console/ConsoleConstants.h"
#include "engine/ByteOrder.h"
#include "engine/PtxCodec.h"
#include "stage/StageCourse.h"

namespace consoletest {

namespace {

void putInt(std::vector<std::uint8_t>& out, std::int32_t value)
{
    std::uint8_t bytes[4];
    engine::writeInt32(bytes, value);
    out.insert(out.end(), bytes, bytes + 4);
}

void putFloat(std::vector<std::uint8_t>& out, float value)
{
    std::uint8_t bytes[4];
    engine::writeFloat32(bytes, value);
    out.insert(out.end(), bytes, bytes + 4);
}

std::vector<std::uint8_t> flatTexture(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
{
    // The image is 256 by 256 pixels of four bytes each, all the same colour.
    std::vector<std::uint8_t> rgba(256 * 256 * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = r;
        rgba[i + 1] = g;
        rgba[i + 2] = b;
        rgba[i + 3] = a;
    }
    std::vector<std::uint8_t> file;
    engine::writePtx(rgba.data(), 256, 256, 100, file);
    return file;
}

}  // namespace

std::string asString(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

ShapeFile::ShapeFile()
{
    // Each level is valid, vertices, normals, corners. They add up to 13 vertices (3 + 4 + 3 + 3),
    // 5 normals (1 + 2 + 1 + 1) and 15 corners (3 + 6 + 3 + 3), matching the pool counts and
    // totalVertices.
    levels[0][0] = {1, 3, 1, 3};
    levels[1][1] = {1, 4, 2, 6};
    levels[2][0] = {1, 3, 1, 3};
    levels[2][2] = {1, 3, 1, 3};
    totalVertices[0] = 3;
    totalVertices[1] = 4;
    totalVertices[2] = 6;
    // Every later shape gets valid levels with impossible counts but keeps a total vertex count of
    // 0.
    for (int s = 3; s < 600; ++s)
        for (auto& level : levels[s])
            level = {1, 999, 999, 999};
    // Corner indices within each level: 0, 1, 2 (and 3 for shape 1's second triangle).
    vertexIndex = {0, 1, 2, 0, 1, 2, 1, 2, 3, 0, 1, 2, 2, 1, 0};
    normalIndex = {0, 0, 0, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0};
    // There is one entry per triangle: 15 / 3 = 5.
    textureId = {-1, 10003, -1, 24, -1};
}

std::vector<std::uint8_t> ShapeFile::bytes() const
{
    // Writes, in order: the vertex count and positions (vertex i is i, i + 1, i + 2), the normal
    // count and normals (all 0, 1, 0), the corner count, corner vertex indices, corner normal
    // indices, one texture id per triangle, a 0.25, 0.75 texture coordinate per corner, a zero
    // word, then 600 shape records. Counts larger than the index vectors are padded with 0, or -1
    // for texture ids, so a test can change a count alone.
    std::vector<std::uint8_t> out;
    putInt(out, vertexCount);
    for (int i = 0; i < vertexCount; ++i)
        for (int c = 0; c < 3; ++c)
            putFloat(out, static_cast<float>(i + c));
    putInt(out, normalCount);
    for (int i = 0; i < normalCount; ++i) {
        putFloat(out, 0.0f);
        putFloat(out, 1.0f);
        putFloat(out, 0.0f);
    }
    putInt(out, cornerCount);
    for (int i = 0; i < cornerCount; ++i)
        putInt(out, i < static_cast<int>(vertexIndex.size()) ? vertexIndex[i] : 0);
    for (int i = 0; i < cornerCount; ++i)
        putInt(out, i < static_cast<int>(normalIndex.size()) ? normalIndex[i] : 0);
    for (int i = 0; i < cornerCount / 3; ++i)
        putInt(out, i < static_cast<int>(textureId.size()) ? textureId[i] : -1);
    for (int i = 0; i < cornerCount; ++i) {
        putFloat(out, 0.25f);
        putFloat(out, 0.75f);
    }
    putInt(out, 0);
    // Each shape record holds its number, then three level records of ten words, of which only
    // valid, vertices, normals and corners come from the spec. After those come the total vertex
    // count, two zeros, four floats of 1 and a zero.
    for (int s = 0; s < 600; ++s) {
        putInt(out, s);
        for (const ShapeLevelSpec& level : levels[s]) {
            putInt(out, level.valid);
            putInt(out, level.vertices);
            putInt(out, static_cast<std::int32_t>(0xDEADBEEF));
            putInt(out, level.normals);
            putInt(out, static_cast<std::int32_t>(0xDEADBEEF));
            putInt(out, level.corners);
            for (int view = 0; view < 4; ++view)
                putInt(out, static_cast<std::int32_t>(0xDEADBEEF));
        }
        putInt(out, totalVertices[s]);
        putInt(out, 0);
        putInt(out, 0);
        for (int c = 0; c < 4; ++c)
            putFloat(out, 1.0f);
        putInt(out, 0);
    }
    return out;
}

std::vector<std::uint8_t> actorFile(const std::vector<std::int32_t>& pointCounts, std::int32_t points,
                                    std::int32_t states)
{
    // The file opens with 100 * 500 zero bytes before the point and state counts.
    std::vector<std::uint8_t> out(100 * 500, 0);
    putInt(out, points);
    putInt(out, states);
    // This reserves 20 bytes per point and 16 per state; negative counts add nothing.
    out.resize(out.size() + 20 * static_cast<std::size_t>(points > 0 ? points : 0) +
                   16 * static_cast<std::size_t>(states > 0 ? states : 0),
               0);
    // There are 500 pattern records of seven words; the last word is the pattern's point count, or
    // 0 past the given list.
    for (int p = 0; p < 500; ++p) {
        for (int word = 0; word < 6; ++word)
            putInt(out, 0);
        putInt(out, p < static_cast<int>(pointCounts.size()) ? pointCounts[p] : 0);
    }
    out.resize(out.size() + 396 * 100 + 32 * 500 + 12 * 100, 0);
    return out;
}

void writePanel(const testsupport::ScratchFolder& folder)
{
    folder.write("Panel.raw", asString(flatTexture(255, 255, 255, 255)));
}

void writePowerOnData(const testsupport::ScratchFolder& folder)
{
    writePanel(folder);
    std::vector<std::uint8_t> table;
    for (int i = 0; i < console::kPitchTableSize; ++i)
        putFloat(table, static_cast<float>(i) + 0.5f);
    folder.write("Table.dat", asString(table));

    std::vector<std::uint8_t> roll(console::kRollLines * console::kRollLineSize, 0);
    std::memcpy(roll.data(), "STAFF", 5);
    for (std::uint8_t& b : roll)
        b ^= console::kRollTextKey;
    folder.write("Material.dat", asString(roll));

    folder.write("Shape.dat", asString(ShapeFile().bytes()));
    // Point counts 0, 1, 10 and 11 add to 22, the point total given. Four states is what
    // placePatterns derives for them: 0 + 1 + 1 + 2.
    folder.write("Actor.dat", asString(actorFile({0, 1, 10, 11}, 22, 4)));

    const std::string texture = asString(flatTexture(128, 128, 128, 255));
    folder.write("Texture/.keep", "");
    for (int n = 0; n < 100; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "Texture/Tex%02d.raw", n);
        folder.write(name, texture);
    }
}

void writeCourses(const testsupport::ScratchFolder& folder)
{
    constexpr std::int32_t kSpeed2 = 8;
    constexpr std::int32_t kForward = 1;
    constexpr std::int32_t kNever = 1 << 30;
    auto course = std::make_unique<stage::StageCourse>();
    // Command 0, at step 0, sets speed 2, and the forward command sits at kNever. The same course
    // object is saved under all eight names.
    course->commands[0] = {0, kSpeed2, 300.0f};
    course->commands[1] = {kNever, kForward, 300.0f};
    course->commandCount = 2;
    course->leadHeight = 300.0f;
    folder.write("Stage/.keep", "");
    for (int k = 1; k <= 8; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "Stage\\Course%d.dat", k);
        course->saveOn(name);
    }
}

}  // namespace consoletest
