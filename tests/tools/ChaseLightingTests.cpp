// The shipped models under a shipped course's light, lit by the game's own object lighting: the faces the chase camera
// sees are lit brighter than the faces turned away from it. Which faces the camera sees is found by casting rays from
// its eye with the game's picking, so the test rests on the models' geometry, not on their normals.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Texture.h"
#include "engine/Trigonom.h"
#include "engine/Vector.h"
#include "host/DataPath.h"
#include "stage/StageCourse.h"
#include "tools/databuilder/ShapeFiles.h"
#include "tools/databuilder/SourceText.h"

namespace tools {
namespace {

const std::string kDataDir = VORK_DATA_DIR;

// The chase camera at a course start: pitch 200 tenths of a degree, distance 150, heading 0.
constexpr int kChasePitch = 200;
constexpr float kChaseDistance = 150.0f;
constexpr int kCourseHeading = 0;

engine::Vector3 minus(const engine::Vector3& a, const engine::Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
engine::Vector3 plus(const engine::Vector3& a, const engine::Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

// The shapes of "Shape.dat" over its pools, as the power-on loader lays them out, and their objects.
class ShippedModels {
public:
    ShippedModels() : file_(readShapeFile(readFileBytes(kDataDir + "/Shape.dat")))
    {
        for (int slot = 0; slot < kShapeFileSlots; ++slot) {
            const ShapeFileSlot& record = file_.slots[static_cast<std::size_t>(slot)];
            engine::Shape& shape = shapes_[slot];
            if (record.totalVertices <= 0)
                continue;
            for (int l = 0; l < engine::kLevelsOfDetail; ++l) {
                if (record.hasData(l))
                    shape.level[l] = file_.levelImage(slot, l);
                else
                    shape.level[l].clear();
            }
            shape.shareLevels();
            shape.totalVertices = record.totalVertices;
            shape.totalNormals = record.totalNormals;
            shape.totalIndices = record.totalIndices;
            shape.centerPoint = record.centre;
            shape.radius = record.radius;
        }
    }

    // The object of `slot`, owning its colours.
    engine::Object& object(int slot)
    {
        engine::Object& object = objects_[slot];
        object.initBy(textures_.get(), shapes_.get(), slot, nullptr, 0, engine::kPlaceY, engine::kZeroVector,
                      engine::kUnitZ, engine::kUnitY, 0, 0, 0);
        return object;
    }

private:
    ShapeFileContents file_;
    std::unique_ptr<engine::Shape[]> shapes_ = std::make_unique<engine::Shape[]>(engine::kShapeCount);
    std::unique_ptr<engine::Object[]> objects_ = std::make_unique<engine::Object[]>(engine::kShapeCount);
    std::unique_ptr<engine::Texture[]> textures_ = std::make_unique<engine::Texture[]>(engine::kTextureSlots);
};

// The area-weighted mean shade (the fraction of the light's red the corners get) of the faces seen from each side.
struct SideShades {
    double seen;  // from the chase camera
    double away;  // from the opposite point of view: the faces turned away from the camera
};

// Whether the nearest face on the ray from `from` through the centre of `plane` is that face.
bool faceSeenFrom(engine::Object& object, int plane, const engine::Vector3& centre, const engine::Vector3& from)
{
    int hit = -1;
    engine::Vector3 point {};
    object.hitCheckBy(0, from, minus(centre, from), &hit, &point);
    return hit == plane;
}

// Places the object at the origin facing along the course, lights it as the renderer does and sorts the faces of
// level 0 by the side they are seen from.
SideShades chaseShades(engine::Object& object, const engine::ParallelLight& light)
{
    object.angleY = kCourseHeading;
    object.updateCenter();
    object.computeParallelLightAll(light.color, light.direction);

    // As the play screen builds the eye: the offset (0, 0, distance) turned by the pitch, then by the yaw, and the eye
    // the camera's reference (here the model's centre) minus the offset.
    engine::Vector3 offset(0.0f, 0.0f, kChaseDistance);
    engine::rotateByAxis(offset, engine::kAxisYZ, kChasePitch);
    engine::rotateByAxis(offset, engine::kAxisZX, kCourseHeading);
    const engine::Vector3 eye = minus(object.worldCenter, offset);
    const engine::Vector3 opposite = plus(object.worldCenter, offset);

    const engine::ShapeImage& level = object.shape().level[0];
    const engine::Color* colours = object.image[0].shadingColorArray;
    double seen = 0, seenArea = 0, away = 0, awayArea = 0;
    for (int p = 0; p < level.numPlanes(); ++p) {
        engine::Vector3 corner[3];
        double shade = 0;
        for (int k = 0; k < 3; ++k) {
            corner[k] = level.vertices[level.vertexIndex[p * 3 + k]];
            object.translateCoord(corner[k]);
            shade += colours[p * 3 + k].r / light.color.r / 3.0;
        }
        const engine::Vector3 u = minus(corner[1], corner[0]), v = minus(corner[2], corner[0]);
        const double area = 0.5 * std::hypot(u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x);
        const engine::Vector3 centre((corner[0].x + corner[1].x + corner[2].x) / 3.0f,
                                     (corner[0].y + corner[1].y + corner[2].y) / 3.0f,
                                     (corner[0].z + corner[1].z + corner[2].z) / 3.0f);
        if (faceSeenFrom(object, p, centre, eye)) {
            seen += shade * area;
            seenArea += area;
        } else if (faceSeenFrom(object, p, centre, opposite)) {
            away += shade * area;
            awayArea += area;
        }
    }
    EXPECT_GT(seenArea, 0.0);
    EXPECT_GT(awayArea, 0.0);
    return {seen / seenArea, away / awayArea};
}

TEST(ChaseLighting, ShipsAndTreesAreLitOnTheSidesTheChaseCameraSees)
{
    const std::string previous = host::dataFolder();
    host::setDataFolder(kDataDir);
    engine::Trigonom::tables().reset();
    engine::Trigonom::ensureLoaded();
    // The first course: its light travels forward along the course, to the side and down.
    const auto course = std::make_unique<stage::StageCourse>();
    course->loadFrom("Stage\\Course1.dat");
    host::setDataFolder(previous);
    ASSERT_LT(course->light.direction.y, 0.0f);

    ShippedModels models;
    // The three aircraft, a fir and a round tree.
    for (const int slot : {0, 1, 2, 100, 107}) {
        SCOPED_TRACE(testing::Message() << "slot " << slot);
        const SideShades shades = chaseShades(models.object(slot), course->light);
        EXPECT_GT(shades.seen, shades.away);
        EXPECT_GT(shades.seen, 0.5);
    }
    engine::Trigonom::tables().reset();
}

}  // namespace
}  // namespace tools
