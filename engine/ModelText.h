#pragma once
// Shared by the model text readers and writers: a level's data in growable tool storage. Levels are read and edited
// here and then written to their pool views in one piece, so adding a sub-model never writes into another level.
// Model building runs in the tools only; the game reads "Shape.dat".

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Shape.h"
#include "engine/ShapeImage.h"

namespace engine::modeltext {

struct LevelData {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<std::int32_t> vertexIndex;
    std::vector<std::int32_t> normalIndex;
    std::vector<std::int32_t> textureId;  // one per plane
    std::vector<Vector2> uv;              // one per corner

    int planes() const { return static_cast<int>(textureId.size()); }
};

LevelData copyOut(const ShapeImage& level);
// Writes the data at the level's views and sets its counts.
void copyIn(ShapeImage& level, const LevelData& data);

// Appends the sub-model "<name>.obj" (and its texture file when there is one), as ShapeImage::addBy does.
void addSubModel(LevelData& data, const std::string& name);
// Reads "<name>.tex" into the planes from `first` on; a file that does not fit them is reported, those planes become
// untextured and the file is rewritten (the original kept as "<name>.tex.bak").
void readTextureInfo(LevelData& data, const std::string& name, int first, const char* method);
void writeTextureInfo(const LevelData& data, const std::string& name, int first);

bool fileExists(const std::string& name);

}  // namespace engine::modeltext
