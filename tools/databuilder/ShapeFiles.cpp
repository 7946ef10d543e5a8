/*
 * Packs the models named by a shape manifest into one file of shared geometry pools plus 600 slot
 * records, and reads such a file back. compileShapes reads each slot's model in slot order with
 * Shape::initBy, straight into the pools at their running ends, then checks capacity, index ranges
 * and radius before serialising. readShapeFile parses the same layout, bounds every count against
 * the pools and rebuilds each slot's first offsets by summing its levels in slot order. levelImage
 * turns those offsets into engine views, and dumpShapes uses them to write .obj/.tex files and a
 * manifest in the form compileShapes parses.
 */
#include "tools/databuilder/ShapeFiles.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/EngineLimits.h"
#include "engine/Shape.h"
#include "engine/ShapeImage.h"
#include "tools/databuilder/Output.h"

namespace tools {

namespace {

namespace fs = std::filesystem;

// Room behind the game's pools for one more model of the largest size the model reader takes, so an oversized
// model is reported by the capacity check rather than written past the end.
constexpr int kVertexRoom = engine::kVertexPoolSize + 3 * 10000;
constexpr int kNormalRoom = engine::kNormalPoolSize + 3 * 30000;
constexpr int kCornerRoom = engine::kCornerPoolSize + 3 * 30000;

// Staging copies of the game's pools. Each count is the next free entry and grows as each slot's
// model is appended; textureId holds one entry per plane, so it is indexed by corner / 3.
struct Pools {
    std::vector<engine::Vector3> vertices = std::vector<engine::Vector3>(kVertexRoom);
    std::vector<engine::Vector3> normals = std::vector<engine::Vector3>(kNormalRoom);
    std::vector<std::int32_t> vertexIndex = std::vector<std::int32_t>(kCornerRoom);
    std::vector<std::int32_t> normalIndex = std::vector<std::int32_t>(kCornerRoom);
    std::vector<std::int32_t> textureId = std::vector<std::int32_t>(kCornerRoom);
    std::vector<engine::Vector2> uv = std::vector<engine::Vector2>(kCornerRoom);
    int vertexCount = 0, normalCount = 0, cornerCount = 0;
};

// Writes x, y, z in the order readShapeFile's readVector3 reads them back.
void writeVector3(ByteWriter& out, const engine::Vector3& v)
{
    out.f32(v.x);
    out.f32(v.y);
    out.f32(v.z);
}

}  // namespace

void compileShapes(const SourceText& manifest, const std::string& outputPath)
{
    const fs::path sourceFolder = fs::path(manifest.path()).parent_path();
    // The engine's model reader rewrites a texture file that does not fit its model; it works on a copy.
    const fs::path work = fs::path(outputPath).parent_path() / ".shape-build";
    // Clearing the folder first matters because copy_file with default options fails on a file
    // that already exists, so leftovers from an earlier run would stop the copy.
    fs::remove_all(work);
    fs::create_directories(work);
    // Only .obj and .tex files are copied; the manifest and any other file stay in the source
    // folder.
    for (const auto& entry : fs::directory_iterator(sourceFolder))
        if (entry.path().extension() == ".obj" || entry.path().extension() == ".tex")
            fs::copy_file(entry.path(), work / entry.path().filename());

    auto pools = std::make_unique<Pools>();
    auto shapes = std::make_unique<std::array<engine::Shape, kShapeFileSlots>>();
    // Holds the manifest line that filled each slot; a slot counts as taken once its stored line
    // number is nonzero.
    std::array<int, kShapeFileSlots> definedOn {};
    // The loader lays the shapes' data into the pools in slot order, so the models are read in slot order whatever
    // the manifest's order.
    std::array<const SourceLine*, kShapeFileSlots> entries {};
    for (const SourceLine& line : manifest.lines()) {
        if (line.tokens.empty())
            continue;
        if (line.tokens[0] != "shape")
            manifest.fail(line, "expected 'shape <index> <model name>'");
        manifest.expectTokens(line, 3);
        const std::int64_t index = manifest.integer(line, 1);
        if (index < 0 || index >= kShapeFileSlots)
            manifest.fail(line, "shape slots are numbered 0..599");
        if (definedOn[index])
            manifest.fail(line, "shape " + std::to_string(index) + " was already given on line " +
                                    std::to_string(definedOn[index]));
        definedOn[index] = line.number;
        entries[index] = &line;
    }
    for (int index = 0; index < kShapeFileSlots; ++index) {
        if (!entries[index])
            continue;
        const SourceLine& line = *entries[index];
        const std::string& name = line.tokens[2];
        // A model needs at least one of its per-level files "<name>-0.obj" to "<name>-2.obj".
        if (!fs::exists(work / (name + "-0.obj")) && !fs::exists(work / (name + "-1.obj")) &&
            !fs::exists(work / (name + "-2.obj")))
            manifest.fail(line, "model '" + name + "' has no level files (" + name + "-0.obj ...)");
        engine::Shape& shape = (*shapes)[index];
        // The views point at the next free entry of each pool, so initBy writes this model right
        // behind the previous slot's data. For example, after a model of 12 vertices and 36
        // corners, the next one starts at vertex 12, corner 36 and texture id 12.
        const engine::ShapeImageViews at {&pools->vertices[pools->vertexCount], &pools->normals[pools->normalCount],
                                          &pools->vertexIndex[pools->cornerCount],
                                          &pools->normalIndex[pools->cornerCount],
                                          &pools->textureId[pools->cornerCount / 3], &pools->uv[pools->cornerCount]};
        // The reader runs with the scratch folder as its data folder, so the bare name resolves to
        // the copied files.
        writeInDataFolder(work.string(), [&] { shape.initBy(static_cast<std::int32_t>(index), name.c_str(), at); });
        pools->vertexCount += shape.totalVertices;
        pools->normalCount += shape.totalNormals;
        pools->cornerCount += shape.totalIndices;
        // The counts are known only after initBy has written the model, so this check comes after
        // the write; the extra room in the pools keeps that write inside the vectors.
        if (pools->vertexCount > engine::kVertexPoolSize || pools->normalCount > engine::kNormalPoolSize ||
            pools->cornerCount > engine::kCornerPoolSize)
            manifest.fail(line, "the models so far need " + std::to_string(pools->vertexCount) + " vertices, " +
                                    std::to_string(pools->normalCount) + " normals and " +
                                    std::to_string(pools->cornerCount) + " corners; the pools hold 15000, 15000 and 45000");
        // Each valid level must index only inside its own views; indicesInRange also covers the
        // texture ids.
        for (const engine::ShapeImage& level : shape.level)
            if (level.valid == 1 && !level.indicesInRange())
                manifest.fail(line, "model '" + name + "' has a corner or texture id outside its data or the slots");
        // Written as a negation so that a NaN radius fails as well as zero or a negative one.
        if (!(shape.radius > 0))
            manifest.fail(line, "model '" + name + "' has no extent: the renderer culls shapes by their radius");
    }
    fs::remove_all(work);

    // Layout: the vertex count and vertices, the normal count and normals, the corner count, then
    // vertex indices, normal indices, cornerCount / 3 texture ids and uv pairs. After those come
    // one zero word and the 600 slot records.
    ByteWriter out;
    out.i32(pools->vertexCount);
    for (int i = 0; i < pools->vertexCount; ++i)
        writeVector3(out, pools->vertices[i]);
    out.i32(pools->normalCount);
    for (int i = 0; i < pools->normalCount; ++i)
        writeVector3(out, pools->normals[i]);
    out.i32(pools->cornerCount);
    for (int i = 0; i < pools->cornerCount; ++i)
        out.i32(pools->vertexIndex[i]);
    for (int i = 0; i < pools->cornerCount; ++i)
        out.i32(pools->normalIndex[i]);
    for (int i = 0; i < pools->cornerCount / 3; ++i)
        out.i32(pools->textureId[i]);
    for (int i = 0; i < pools->cornerCount; ++i) {
        out.f32(pools->uv[i].x);
        out.f32(pools->uv[i].y);
    }
    // The separator word that readShapeFile skips before the slot records.
    out.i32(0);
    // The stored views mean nothing to the loader, which sets them; they are written as 0.
    for (const engine::Shape& shape : *shapes) {
        // An empty slot is written with id 0 and every level marked invalid, whatever its Shape
        // holds.
        out.i32(shape.totalVertices > 0 ? shape.id : 0);
        for (const engine::ShapeImage& level : shape.level) {
            const bool own = shape.totalVertices > 0 && level.valid == 1;
            out.i32(own ? 1 : 0);
            out.i32(own ? level.numVertices : 0);
            out.i32(0);
            out.i32(own ? level.numNormals : 0);
            out.i32(0);
            out.i32(own ? level.numIndices : 0);
            // These 16 bytes fill the four words per level that readShapeFile skips.
            out.zeros(16);
        }
        out.i32(shape.totalVertices);
        out.i32(shape.totalNormals);
        out.i32(shape.totalIndices);
        writeVector3(out, shape.centerPoint);
        out.f32(shape.radius);
        // The trailing word of each record, skipped by readShapeFile.
        out.i32(0);
    }
    writeIfChanged(outputPath, out.bytes());
}

// Sums the corners of the levels that hold data. For example, levels of 36, 12 and an invalid one
// give 48, so the slot's corners end at firstCorner + 48.
std::int32_t ShapeFileSlot::ownCorners() const
{
    std::int32_t corners = 0;
    for (int l = 0; l < engine::kLevelsOfDetail; ++l)
        if (hasData(l))
            corners += levels[l].numIndices;
    return corners;
}

// Starts from the slot's first offsets, which readShapeFile sets, and adds the earlier levels of
// the same slot that hold data. For example, with firstVertex 100 and a level 0 of 20 vertices,
// level 1's vertex view starts at 120. Neither slot nor level is range-checked here.
engine::ShapeImage ShapeFileContents::levelImage(int slot, int level)
{
    const ShapeFileSlot& shape = slots[slot];
    std::int32_t vertex = shape.firstVertex, normal = shape.firstNormal, corner = shape.firstCorner;
    for (int l = 0; l < level; ++l)
        if (shape.hasData(l)) {
            vertex += shape.levels[l].numVertices;
            normal += shape.levels[l].numNormals;
            corner += shape.levels[l].numIndices;
        }
    const ShapeFileLevel& counts = shape.levels[level];
    // The texture id offset corner / 3 is a whole plane because readShapeFile rejects any level
    // whose corner count is not a multiple of 3.
    return {1,
            counts.numVertices,
            vertices.data() + vertex,
            counts.numNormals,
            normals.data() + normal,
            counts.numIndices,
            vertexIndex.data() + corner,
            normalIndex.data() + corner,
            textureId.data() + corner / 3,
            uv.data() + corner};
}

// Each pool count is checked before the resize, so a bad count is rejected before anything is
// allocated for it.
ShapeFileContents readShapeFile(const std::string& bytes)
{
    ByteReader in(bytes);
    ShapeFileContents file;
    auto readVector3 = [&in] { return engine::Vector3 {in.f32(), in.f32(), in.f32()}; };
    const std::int32_t vertexCount = in.i32();
    if (vertexCount < 0 || vertexCount > engine::kVertexPoolSize)
        throw std::runtime_error("Shape.dat: vertex count beyond the pool");
    file.vertices.resize(static_cast<std::size_t>(vertexCount));
    for (engine::Vector3& v : file.vertices)
        v = readVector3();
    const std::int32_t normalCount = in.i32();
    if (normalCount < 0 || normalCount > engine::kNormalPoolSize)
        throw std::runtime_error("Shape.dat: normal count beyond the pool");
    file.normals.resize(static_cast<std::size_t>(normalCount));
    for (engine::Vector3& n : file.normals)
        n = readVector3();
    const std::int32_t cornerCount = in.i32();
    // A corner count that is not a multiple of 3 is rejected too, since texture ids are stored one
    // per three corners.
    if (cornerCount < 0 || cornerCount > engine::kCornerPoolSize || cornerCount % 3 != 0)
        throw std::runtime_error("Shape.dat: corner count beyond the pool");
    file.vertexIndex.resize(static_cast<std::size_t>(cornerCount));
    file.normalIndex.resize(static_cast<std::size_t>(cornerCount));
    file.textureId.resize(static_cast<std::size_t>(cornerCount / 3));
    file.uv.resize(static_cast<std::size_t>(cornerCount));
    for (std::int32_t& i : file.vertexIndex)
        i = in.i32();
    for (std::int32_t& i : file.normalIndex)
        i = in.i32();
    for (std::int32_t& t : file.textureId)
        t = in.i32();
    for (engine::Vector2& c : file.uv)
        c = engine::Vector2 {in.f32(), in.f32()};
    // Skips the separator word that compileShapes writes as 0.
    in.i32();

    // There are always kShapeFileSlots records, however many slots hold data.
    file.slots.resize(kShapeFileSlots);
    std::int32_t vertex = 0, normal = 0, corner = 0;
    for (int s = 0; s < kShapeFileSlots; ++s) {
        ShapeFileSlot& slot = file.slots[s];
        slot.id = in.i32();
        for (ShapeFileLevel& level : slot.levels) {
            level.valid = in.i32();
            level.numVertices = in.i32();
            // Skips the stored vertex view, which the loader sets itself.
            in.i32();
            level.numNormals = in.i32();
            in.i32();
            level.numIndices = in.i32();
            for (int v = 0; v < 4; ++v)
                in.i32();
        }
        slot.totalVertices = in.i32();
        slot.totalNormals = in.i32();
        slot.totalIndices = in.i32();
        slot.centre = readVector3();
        slot.radius = in.f32();
        in.i32();
        // The first offsets are the running sums before this slot's levels are added, which is
        // what levelImage at 250 builds on.
        slot.firstVertex = vertex;
        slot.firstNormal = normal;
        slot.firstCorner = corner;
        for (int l = 0; l < engine::kLevelsOfDetail; ++l) {
            if (!slot.hasData(l))
                continue;
            const ShapeFileLevel& level = slot.levels[l];
            // Compared by what is left, so that no count from the file can overflow the sum; negative counts are
            // left to the index check.
            if (level.numVertices > vertexCount - vertex || level.numNormals > normalCount - normal ||
                level.numIndices > cornerCount - corner || level.numIndices % 3 != 0)
                throw std::runtime_error("Shape.dat: shape " + std::to_string(s) + " reaches past the pools");
            // This runs only after the bounds check above, so the views it builds lie inside the
            // pools.
            if (!file.levelImage(s, l).indicesInRange())
                throw std::runtime_error("Shape.dat: shape " + std::to_string(s) + " has an index outside its data");
            vertex += level.numVertices;
            normal += level.numNormals;
            corner += level.numIndices;
        }
    }
    // Bytes after the last record are counted, not rejected.
    file.unreadBytes = in.remaining();
    return file;
}

std::string dumpShapes(const std::string& bytes, const std::string& folder)
{
    ShapeFileContents file = readShapeFile(bytes);
    fs::create_directories(folder);
    std::string manifest = "# Shape.dat, dumped: one model per shape slot\n";
    for (int s = 0; s < kShapeFileSlots; ++s) {
        // Uses the same rule as hasData: a total of zero or less means the slot is empty.
        if (file.slots[s].totalVertices <= 0)
            continue;
        const std::string name = "shape" + std::to_string(s);
        for (int l = 0; l < engine::kLevelsOfDetail; ++l) {
            if (!file.slots[s].hasData(l))
                continue;
            // Only levels that hold data reach here, which is the case levelImage is meant for.
            const engine::ShapeImage level = file.levelImage(s, l);
            const std::string levelName = name + "-" + std::to_string(l);
            // The writers get bare file names, resolved inside `folder`.
            writeInDataFolder(folder, [&] {
                level.saveBy((levelName + ".obj").c_str());
                level.saveTextureInfoBy(levelName.c_str());
            });
        }
        // Written in the "shape <index> <model name>" form that compileShapes parses.
        manifest += "shape " + std::to_string(s) + " " + name + "\n";
    }
    writeIfChanged(folder + "/Shapes.txt", manifest);
    return manifest;
}

}  // namespace tools
