// Every object the built data set draws has a model the renderer can use: the parts of every actor type in
// "Actor.dat", the scenery every course places and the objects the game code draws by number.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "actors/ActorData.h"
#include "engine/EngineLimits.h"
#include "stage/LittleEndian.h"
#include "stage/StageConstants.h"
#include "tools/databuilder/Commands.h"
#include "tools/databuilder/CourseSource.h"
#include "tools/databuilder/Output.h"
#include "tools/databuilder/SourceText.h"

namespace tools {
namespace {

const std::string kDataDir = VORK_DATA_DIR;

// Lit objects the game code draws by number: the three aircraft, the escort and the option.
constexpr int kHardWiredObjects[] = {0, 1, 2, 3, 199};

struct ShapeTotals {
    int vertices = 0;
    int corners = 0;
    float radius = 0;
};

std::unique_ptr<ShapeTotals[]> readShapeTotals()
{
    const std::string bytes = readFileBytes(kDataDir + "/Shape.dat");
    ByteReader in(bytes);
    const std::int32_t vertices = in.i32();
    for (int i = 0; i < vertices * 3; ++i)
        in.f32();
    const std::int32_t normals = in.i32();
    for (int i = 0; i < normals * 3; ++i)
        in.f32();
    const std::int32_t corners = in.i32();
    for (int i = 0; i < corners * 2 + corners / 3 + corners * 2 + 1; ++i)
        in.u32();
    auto shapes = std::make_unique<ShapeTotals[]>(engine::kShapeCount);
    for (int s = 0; s < engine::kShapeCount; ++s) {
        for (int word = 0; word < 1 + 3 * 10; ++word)  // id and the three level records
            in.u32();
        shapes[s].vertices = in.i32();
        in.i32();
        shapes[s].corners = in.i32();
        for (int k = 0; k < 3; ++k)
            in.f32();
        shapes[s].radius = in.f32();
        in.u32();
    }
    return shapes;
}

// The object numbers with what first named each, so a failure says where the missing model is wanted.
std::map<int, std::string> objectsInUse()
{
    std::map<int, std::string> used;
    for (int object : kHardWiredObjects)
        used.emplace(object, "the game code");

    const std::string actorBytes = readFileBytes(kDataDir + "/Actor.dat");
    stage::ByteReader in(reinterpret_cast<const std::uint8_t*>(actorBytes.data()), actorBytes.size());
    for (int t = 0; t < actors::kActorTypeCount; ++t) {
        actors::ActorType type;
        type.readFrom(in);
        for (int p = 0; p < type.usedParts(); ++p)
            used.emplace(type.partShape[p], "actor type " + std::to_string(t) + " part " + std::to_string(p));
    }
    for (int k = 1; k <= 8; ++k) {
        const std::string name = "Stage/Course" + std::to_string(k) + ".dat";
        const CourseSource course =
            compileCourse(SourceText::fromString("dump", dumpFile("course", kDataDir + "/" + name)), k - 1);
        for (const PlacementSource& placement : course.placements)
            used.emplace(placement.objectIndex, name + " step " + std::to_string(placement.step));
    }
    return used;
}

TEST(ModelUse, EveryDrawnObjectHasAModelTheRendererDraws)
{
    const auto shapes = readShapeTotals();
    const auto used = objectsInUse();
    for (const auto& [object, user] : used) {
        ASSERT_GE(object, 0) << user;
        ASSERT_LT(object, engine::kShapeCount) << user;
        const ShapeTotals& shape = shapes[object];
        EXPECT_GT(shape.vertices, 0) << "object " << object << " named by " << user << " has no model";
        // The renderer culls by the bounding sphere, so a zero radius hides the object.
        EXPECT_GT(shape.radius, 0.f) << "object " << object << " named by " << user;
        // The renderer stops the frame's objects at one whose corners would fill its 4000-strip capture list.
        EXPECT_LT(shape.corners, stage::kRenderListCapacity) << "object " << object << " named by " << user;
    }
}

}  // namespace
}  // namespace tools
