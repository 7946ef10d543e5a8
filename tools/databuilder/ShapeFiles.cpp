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

struct Pools {
    std::vector<engine::Vector3> vertices = std::vector<engine::Vector3>(kVertexRoom);
    std::vector<engine::Vector3> normals = std::vector<engine::Vector3>(kNormalRoom);
    std::vector<std::int32_t> vertexIndex = std::vector<std::int32_t>(kCornerRoom);
    std::vector<std::int32_t> normalIndex = std::vector<std::int32_t>(kCornerRoom);
    std::vector<std::int32_t> textureId = std::vector<std::int32_t>(kCornerRoom);
    std::vector<engine::Vector2> uv = std::vector<engine::Vector2>(kCornerRoom);
    int vertexCount = 0, normalCount = 0, cornerCount = 0;
};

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
    fs::remove_all(work);
    fs::create_directories(work);
    for (const auto& entry : fs::directory_iterator(sourceFolder))
        if (entry.path().extension() == ".obj" || entry.path().extension() == ".tex")
            fs::copy_file(entry.path(), work / entry.path().filename());

    auto pools = std::make_unique<Pools>();
    auto shapes = std::make_unique<std::array<engine::Shape, kShapeFileSlots>>();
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
        if (!fs::exists(work / (name + "-0.obj")) && !fs::exists(work / (name + "-1.obj")) &&
            !fs::exists(work / (name + "-2.obj")))
            manifest.fail(line, "model '" + name + "' has no level files (" + name + "-0.obj ...)");
        engine::Shape& shape = (*shapes)[index];
        const engine::ShapeImageViews at {&pools->vertices[pools->vertexCount], &pools->normals[pools->normalCount],
                                          &pools->vertexIndex[pools->cornerCount],
                                          &pools->normalIndex[pools->cornerCount],
                                          &pools->textureId[pools->cornerCount / 3], &pools->uv[pools->cornerCount]};
        writeInDataFolder(work.string(), [&] { shape.initBy(static_cast<std::int32_t>(index), name.c_str(), at); });
        pools->vertexCount += shape.totalVertices;
        pools->normalCount += shape.totalNormals;
        pools->cornerCount += shape.totalIndices;
        if (pools->vertexCount > engine::kVertexPoolSize || pools->normalCount > engine::kNormalPoolSize ||
            pools->cornerCount > engine::kCornerPoolSize)
            manifest.fail(line, "the models so far need " + std::to_string(pools->vertexCount) + " vertices, " +
                                    std::to_string(pools->normalCount) + " normals and " +
                                    std::to_string(pools->cornerCount) + " corners; the pools hold 15000, 15000 and 45000");
        for (const engine::ShapeImage& level : shape.level)
            if (level.valid == 1 && !level.indicesInRange())
                manifest.fail(line, "model '" + name + "' has a corner or texture id outside its data or the slots");
        if (!(shape.radius > 0))
            manifest.fail(line, "model '" + name + "' has no extent: the renderer culls shapes by their radius");
    }
    fs::remove_all(work);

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
    out.i32(0);
    // The stored views mean nothing to the loader, which sets them; they are written as 0.
    for (const engine::Shape& shape : *shapes) {
        out.i32(shape.totalVertices > 0 ? shape.id : 0);
        for (const engine::ShapeImage& level : shape.level) {
            const bool own = shape.totalVertices > 0 && level.valid == 1;
            out.i32(own ? 1 : 0);
            out.i32(own ? level.numVertices : 0);
            out.i32(0);
            out.i32(own ? level.numNormals : 0);
            out.i32(0);
            out.i32(own ? level.numIndices : 0);
            out.zeros(16);
        }
        out.i32(shape.totalVertices);
        out.i32(shape.totalNormals);
        out.i32(shape.totalIndices);
        writeVector3(out, shape.centerPoint);
        out.f32(shape.radius);
        out.i32(0);
    }
    writeIfChanged(outputPath, out.bytes());
}

std::string dumpShapes(const std::string& bytes, const std::string& folder)
{
    ByteReader in(bytes);
    auto pools = std::make_unique<Pools>();
    auto readVector3 = [&in] { return engine::Vector3 {in.f32(), in.f32(), in.f32()}; };
    pools->vertexCount = in.i32();
    if (pools->vertexCount < 0 || pools->vertexCount > engine::kVertexPoolSize)
        throw std::runtime_error("Shape.dat: vertex count beyond the pool");
    for (int i = 0; i < pools->vertexCount; ++i)
        pools->vertices[i] = readVector3();
    pools->normalCount = in.i32();
    if (pools->normalCount < 0 || pools->normalCount > engine::kNormalPoolSize)
        throw std::runtime_error("Shape.dat: normal count beyond the pool");
    for (int i = 0; i < pools->normalCount; ++i)
        pools->normals[i] = readVector3();
    pools->cornerCount = in.i32();
    if (pools->cornerCount < 0 || pools->cornerCount > engine::kCornerPoolSize || pools->cornerCount % 3 != 0)
        throw std::runtime_error("Shape.dat: corner count beyond the pool");
    for (int i = 0; i < pools->cornerCount; ++i)
        pools->vertexIndex[i] = in.i32();
    for (int i = 0; i < pools->cornerCount; ++i)
        pools->normalIndex[i] = in.i32();
    for (int i = 0; i < pools->cornerCount / 3; ++i)
        pools->textureId[i] = in.i32();
    for (int i = 0; i < pools->cornerCount; ++i)
        pools->uv[i] = engine::Vector2 {in.f32(), in.f32()};
    in.i32();
    fs::create_directories(folder);
    std::string manifest = "# Shape.dat, dumped: one model per shape slot\n";
    int vertex = 0, normal = 0, corner = 0;
    for (int s = 0; s < kShapeFileSlots; ++s) {
        engine::Shape shape {};
        shape.id = in.i32();
        int counts[3][4] = {};
        for (int l = 0; l < engine::kLevelsOfDetail; ++l) {
            counts[l][0] = in.i32();
            counts[l][1] = in.i32();
            in.i32();
            counts[l][2] = in.i32();
            in.i32();
            counts[l][3] = in.i32();
            for (int v = 0; v < 4; ++v)
                in.i32();
        }
        const std::int32_t total = in.i32();
        for (int k = 0; k < 7; ++k)
            in.u32();
        if (total <= 0)
            continue;
        const std::string name = "shape" + std::to_string(s);
        for (int l = 0; l < engine::kLevelsOfDetail; ++l) {
            if (counts[l][0] != 1)
                continue;
            engine::ShapeImage& level = shape.level[l];
            level.valid = 1;
            level.numVertices = counts[l][1];
            level.numNormals = counts[l][2];
            level.numIndices = counts[l][3];
            if (vertex + level.numVertices > pools->vertexCount || normal + level.numNormals > pools->normalCount ||
                corner + level.numIndices > pools->cornerCount || level.numIndices % 3 != 0)
                throw std::runtime_error("Shape.dat: shape " + std::to_string(s) + " reaches past the pools");
            level.vertices = &pools->vertices[vertex];
            level.normals = &pools->normals[normal];
            level.vertexIndex = &pools->vertexIndex[corner];
            level.normalIndex = &pools->normalIndex[corner];
            level.textureId = &pools->textureId[corner / 3];
            level.uv = &pools->uv[corner];
            if (!level.indicesInRange())
                throw std::runtime_error("Shape.dat: shape " + std::to_string(s) + " has an index outside its data");
            vertex += level.numVertices;
            normal += level.numNormals;
            corner += level.numIndices;
            const std::string levelName = name + "-" + std::to_string(l);
            writeInDataFolder(folder, [&] {
                level.saveBy((levelName + ".obj").c_str());
                level.saveTextureInfoBy(levelName.c_str());
            });
        }
        manifest += "shape " + std::to_string(s) + " " + name + "\n";
    }
    writeIfChanged(folder + "/Shapes.txt", manifest);
    return manifest;
}

}  // namespace tools
