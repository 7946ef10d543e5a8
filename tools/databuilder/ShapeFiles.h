#pragma once
// "Shape.dat": the models of data/models/ packed into the Stage's geometry pools in the layout the power-on loader
// reads. The manifest data/models/Shapes.txt names the model of every shape slot; each model is read with the engine's
// own model-building path (Shape::initBy over "<name>-<level>.obj" and ".tex").

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/EngineLimits.h"
#include "engine/ShapeImage.h"
#include "engine/Vector.h"
#include "tools/databuilder/SourceText.h"

namespace tools {

inline constexpr int kShapeFileSlots = 600;

// Compiles the manifest; the models are read from the manifest's folder (through a copy, so the engine's reader can
// never rewrite a source). Writes "Shape.dat" at `outputPath` unless its bytes are unchanged.
void compileShapes(const SourceText& manifest, const std::string& outputPath);

// The counts of one level record (its stored views mean nothing; the loader sets them).
struct ShapeFileLevel {
    std::int32_t valid = 0;
    std::int32_t numVertices = 0;
    std::int32_t numNormals = 0;
    std::int32_t numIndices = 0;
};

struct ShapeFileSlot {
    std::int32_t id = 0;
    std::array<ShapeFileLevel, engine::kLevelsOfDetail> levels {};
    std::int32_t totalVertices = 0;  // 0 or less: the slot is empty and holds no data, whatever its levels say
    std::int32_t totalNormals = 0;
    std::int32_t totalIndices = 0;
    engine::Vector3 centre {};
    float radius = 0;
    // Where the data of its own levels start in the pools: the levels with data lie back to back in slot order.
    std::int32_t firstVertex = 0;
    std::int32_t firstNormal = 0;
    std::int32_t firstCorner = 0;

    bool hasData(int level) const { return totalVertices > 0 && levels[level].valid == 1; }
    // The corners of its own levels, from firstCorner on.
    std::int32_t ownCorners() const;
};

struct ShapeFileContents {
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector3> normals;
    std::vector<std::int32_t> vertexIndex;  // one a corner
    std::vector<std::int32_t> normalIndex;  // one a corner
    std::vector<std::int32_t> textureId;    // one a plane
    std::vector<engine::Vector2> uv;        // one a corner
    std::vector<ShapeFileSlot> slots;       // kShapeFileSlots of them
    std::size_t unreadBytes = 0;            // behind the last slot record, where the loader never reads

    // The engine's view of a level with data of its own, over these pools.
    engine::ShapeImage levelImage(int slot, int level);
};

// Reads the pools and the slot records. Throws on pool counts beyond the game's pools and on a level that reaches
// past the pools or holds an index outside its data.
ShapeFileContents readShapeFile(const std::string& bytes);

// The readable form: every shape's own levels written with the engine's model writers as "shape<slot>-<level>.obj"
// and ".tex" into `folder`, with the manifest "Shapes.txt" naming them; compiling that manifest gives the same file.
// Returns the manifest's text.
std::string dumpShapes(const std::string& bytes, const std::string& folder);

}  // namespace tools
