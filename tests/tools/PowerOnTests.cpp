// The real Console powers on with the built data set: the loader's fourteen steps read every file and reach the
// title state, every check passing. With the shapes it loaded and a course's light, the models are lit on the sides
// the chase camera sees.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/Object.h"
#include "engine/Trigonom.h"
#include "engine/Vector.h"
#include "host/DataPath.h"
#include "tests/console/ConsoleFixture.h"

namespace {

namespace fs = std::filesystem;

// The chase camera at a course start (Stage::initCourse): pitch 200 tenths of a degree, distance 150, heading 0.
constexpr int kChasePitch = 200;
constexpr float kChaseDistance = 150.0f;
constexpr int kCourseHeading = 0;

engine::Vector3 minus(const engine::Vector3& a, const engine::Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
engine::Vector3 plus(const engine::Vector3& a, const engine::Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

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

// Places the object of `slot` at the origin facing along the course, lights it with the stage's light as the renderer
// does and finds, by casting rays with the game's picking, which faces of level 0 the chase camera sees.
SideShades chaseShades(stage::Stage& stage, int slot)
{
    engine::Object& object = stage.objects[slot];
    object.placingType = engine::kPlaceY;
    object.angleX = object.angleZ = 0;
    object.angleY = kCourseHeading;
    object.position.set(0.0f, 0.0f, 0.0f);
    object.updateCenter();
    object.computeParallelLightAll(stage.light.color, stage.light.direction);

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
            shade += colours[p * 3 + k].r / stage.light.color.r / 3.0;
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
    EXPECT_GT(seenArea, 0.0) << "slot " << slot;
    EXPECT_GT(awayArea, 0.0) << "slot " << slot;
    return {seen / seenArea, away / awayArea};
}

class BuiltDataPowerOn : public consoletest::ConsoleFixture {
protected:
    void SetUp() override
    {
        ConsoleFixture::SetUp();
        if (IsSkipped())
            return;
        // The whole data set beside a scratch executable: the data files, not the programs.
        for (const auto& entry : fs::recursive_directory_iterator(VORK_DATA_DIR)) {
            const fs::path relative = fs::relative(entry.path(), VORK_DATA_DIR);
            if (entry.is_directory()) {
                fs::create_directories(fs::path(folder.path()) / relative);
            } else if (relative.filename().string().rfind("vork", 0) != 0) {
                fs::copy_file(entry.path(), fs::path(folder.path()) / relative, fs::copy_options::overwrite_existing);
            }
        }
        engine::Trigonom::tables().reset();
        engine::Trigonom::ensureLoaded();
    }
    void TearDown() override
    {
        engine::Trigonom::tables().reset();
        ConsoleFixture::TearDown();
    }
};

TEST_F(BuiltDataPowerOn, TheLoaderReachesTheTitleWithEveryFile)
{
    init();
    int frames = 0;
    while (console->gameState == console::GameState::PowerOn && frames < 20) {
        frame(0);
        ++frames;
    }
    EXPECT_EQ(console->gameState, console::GameState::Title);
    EXPECT_EQ(frames, 14);
    EXPECT_FALSE(folder.exists("ERROR.TXT"));
}

TEST_F(BuiltDataPowerOn, ShipsAndTreesAreLitOnTheSidesTheChaseCameraSees)
{
    init();
    for (int frames = 0; console->gameState == console::GameState::PowerOn && frames < 20; ++frames)
        frame(0);
    ASSERT_EQ(console->gameState, console::GameState::Title);
    stage::Stage& stage = *console->getStage();
    // The first course: its light travels forward along the course, to the side and down.
    stage.loadStage(0);
    ASSERT_LT(stage.light.direction.y, 0.0f);

    // The three aircraft, a fir and a round tree.
    for (const int slot : {0, 1, 2, 100, 107}) {
        SCOPED_TRACE(testing::Message() << "slot " << slot);
        const SideShades shades = chaseShades(stage, slot);
        EXPECT_GT(shades.seen, shades.away);
        EXPECT_GT(shades.seen, 0.5);
    }
}

}  // namespace
