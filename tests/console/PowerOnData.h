#pragma once
// A small data set for power-on tests, written into a scratch folder: the camera table, the staff roll, a shape
// file with the three level patterns, an actor file with chosen pattern sizes, the panel and the texture files.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace consoletest {

struct ShapeLevelSpec {
    std::int32_t valid;
    std::int32_t vertices;
    std::int32_t normals;
    std::int32_t corners;
};

// "Shape.dat": shape 0 (data, empty, empty: 3 vertices, 1 normal, 3 corners), shape 1 (empty, 4/2/6, empty),
// shape 2 (3/1/3, empty, 3/1/3); shapes 3..599 absent with junk level records. V 13, N 5, I 15.
struct ShapeFile {
    ShapeFile();
    std::vector<std::uint8_t> bytes() const;

    std::int32_t vertexCount = 13;
    std::int32_t normalCount = 5;
    std::int32_t cornerCount = 15;
    std::vector<std::int32_t> vertexIndex;
    std::vector<std::int32_t> normalIndex;
    std::vector<std::int32_t> textureId;
    std::int32_t totalVertices[600] = {};
    ShapeLevelSpec levels[600][3] = {};
};

// "Actor.dat": zero records with these pattern point counts and n, m.
std::vector<std::uint8_t> actorFile(const std::vector<std::int32_t>& pointCounts, std::int32_t points,
                                    std::int32_t states);

// Every file of the power-on steps, with pitch table entry i = i + 0.5 and roll line 0 "STAFF".
void writePowerOnData(const testsupport::ScratchFolder& folder);
// Only the panel texture, for set-up without loading.
void writePanel(const testsupport::ScratchFolder& folder);

std::string asString(const std::vector<std::uint8_t>& bytes);

// The eight courses: straight and level at speed 2, with no placements or spawns (the matrices take their defaults).
void writeCourses(const testsupport::ScratchFolder& folder);

}  // namespace consoletest
