// Every object the built data set draws has a model the renderer can use: the parts of every actor type in
// "Actor.dat", the scenery every course places and the objects the game code draws by number.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "actors/ActorData.h"
#include "engine/EngineLimits.h"
#include "stage/LittleEndian.h"
#include "stage/StageConstants.h"
#include "tools/databuilder/Commands.h"
#include "tools/databuilder/CourseSource.h"
#include "tools/databuilder/ShapeFiles.h"
#include "tools/databuilder/SourceText.h"

namespace tools {
namespace {

const std::string kDataDir = VORK_DATA_DIR;

// Lit objects the game code draws by number: the three aircraft, the escort and the option.
constexpr int kHardWiredObjects[] = {0, 1, 2, 3, 199};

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
    const ShapeFileContents shapes = readShapeFile(readFileBytes(kDataDir + "/Shape.dat"));
    const auto used = objectsInUse();
    for (const auto& [object, user] : used) {
        ASSERT_GE(object, 0) << user;
        ASSERT_LT(object, engine::kShapeCount) << user;
        const ShapeFileSlot& shape = shapes.slots[object];
        EXPECT_GT(shape.totalVertices, 0) << "object " << object << " named by " << user << " has no model";
        // The renderer culls by the bounding sphere, so a zero radius hides the object.
        EXPECT_GT(shape.radius, 0.f) << "object " << object << " named by " << user;
        // The renderer stops the frame's objects at one whose corners would fill its 4000-strip capture list.
        EXPECT_LT(shape.totalIndices, stage::kRenderListCapacity) << "object " << object << " named by " << user;
    }
}

}  // namespace
}  // namespace tools
