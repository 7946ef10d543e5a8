/*
 * Tests engine::Object against a one-triangle scene: how initBy borrows or allocates per-level
 * colour arrays, how the placing types move points and turn vectors, how ambient, parallel and
 * spot lights shade the corner colours, and how unsupported placements end the program with a
 * written error. Each test builds its own OneTriangleScene and places it, through place or initBy,
 * before any shading or lighting call. Colours are then read back per level and corner through
 * scene.color. The failure tests trap the exit and compare the printed text with the error file
 * written into a scratch folder.
 */
#include "engine/Object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/Texture.h"
#include "host/Exit.h"
#include "tests/engine/ObjectFixture.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::Color;
using engine::Vector3;
using enginetest::OneTriangleScene;

// Compares all four channels to within 1e-6, so expected sums such as 0.2f + 0.2f + 0.25f may
// differ from the computed floats in the last bits.
void expectColor(const Color& got, const Color& want)
{
    EXPECT_NEAR(got.r, want.r, 1e-6f);
    EXPECT_NEAR(got.g, want.g, 1e-6f);
    EXPECT_NEAR(got.b, want.b, 1e-6f);
    EXPECT_NEAR(got.a, want.a, 1e-6f);
}

// Shared fixture for the object tests; its setup comes entirely from enginetest::WithTables.
class Objects : public enginetest::WithTables {};

TEST_F(Objects, InitBySharesColoursLikeTheShapeSharesGeometry)
{
    // With levels 0 and 2 present and level 1 empty, the object borrows the scene's colour array.
    // Level 0 starts at its first colour and level 2 three colours on, so elementCount is 6. The
    // empty level keeps count 3 and points at level 0's colours instead of owning any.
    OneTriangleScene scene("LEL");
    scene.place(engine::kPlaceY);
    const engine::Object& o = scene.object;
    EXPECT_EQ(o.ownsArrays, 0);
    EXPECT_EQ(o.elementCount, 6);
    EXPECT_EQ(o.image[0].valid, 1);
    EXPECT_EQ(o.image[0].shadingColorArray, scene.colors);
    EXPECT_EQ(o.image[1].valid, 0);
    EXPECT_EQ(o.image[1].count, 3);
    EXPECT_EQ(o.image[1].shadingColorArray, scene.colors);
    EXPECT_EQ(o.image[2].valid, 1);
    EXPECT_EQ(o.image[2].shadingColorArray, scene.colors + 3);
    EXPECT_EQ(o.maxTranslucentPlanes, 0);
}

// maxTranslucentPlanes is recomputed by each initBy from the levels' texture ids looked up in the
// slot table. The case {11, 3, 1} puts both levels on translucent slots and still expects 1, so
// the levels are not added together.
TEST_F(Objects, TranslucentPlanesAreCountedPerLevelBySlot)
{
    auto slots = std::make_unique<engine::Texture[]>(engine::kTextureSlots);
    slots[11].translucent = 1;
    slots[3].translucent = 1;
    OneTriangleScene scene("LEL");
    const struct {
        std::int32_t level0;
        std::int32_t level2;
        std::int32_t expected;
    } cases[] = {{10011, -1, 1}, {11, 3, 1}, {-1, -1, 0}, {12, 10012, 0}, {9999, 25, 0}};
    // The same scene is re-initialised for every case, so no result may carry over; {-1, -1, 0}
    // right after {11, 3, 1} checks that.
    for (const auto& c : cases) {
        scene.textureId[0] = c.level0;
        scene.textureId[1] = c.level2;
        scene.object.initBy(slots.get(), scene.shapes, 0, scene.colors, 0, engine::kPlaceY, {0, 0, 0}, {0, 0, 1},
                            {0, 1, 0}, 0, 0, 0);
        EXPECT_EQ(scene.object.maxTranslucentPlanes, c.expected) << c.level0 << " " << c.level2;
    }
    slots.reset();
    engine::resetTexturesForTests();  // the slots took texture names from the module's counter
}

// With level 0 empty and level 1 holding the triangle, elementCount is 3. All three levels, valid
// or not, point at the start of the scene colours.
TEST_F(Objects, EmptyLowerLevelsShareTheFirstBuiltOne)
{
    OneTriangleScene scene("ELE");
    scene.place(engine::kPlaceY);
    EXPECT_EQ(scene.object.elementCount, 3);
    for (int l = 0; l < 3; ++l)
        EXPECT_EQ(scene.object.image[l].shadingColorArray, scene.colors) << l;
    EXPECT_EQ(scene.object.image[0].valid, 0);
    EXPECT_EQ(scene.object.image[1].valid, 1);
}

TEST_F(Objects, OwnArraysAreFreedOnceAndRebuiltOnReinit)
{
    OneTriangleScene scene("LEL");
    engine::Object& o = scene.object;
    // Null colours make initBy allocate its own arrays. Levels 0 and 2 get separate ones, and the
    // empty level 1 reuses level 0's.
    o.initBy(nullptr, scene.shapes, 0, nullptr, 0, engine::kPlaceFixed, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}, 0, 0, 0);
    EXPECT_EQ(o.ownsArrays, 1);
    EXPECT_NE(o.image[0].shadingColorArray, o.image[2].shadingColorArray);
    EXPECT_EQ(o.image[1].shadingColorArray, o.image[0].shadingColorArray);
    // setShadingAll writes into those owned arrays, and scene.color(2, 2) reads the result back
    // from level 2.
    o.setShadingAll(engine::kRed);
    expectColor(scene.color(2, 2), engine::kRed);
    // The shape changes under the object: freeing still follows what the object itself allocated.
    scene.shapes[0].mutableLevels()[2].valid = 0;
    o.initBy(nullptr, scene.shapes, 0, nullptr, 0, engine::kPlaceFixed, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}, 0, 0, 0);
    // releaseShading clears ownsArrays, so the second call below finds nothing owned and must do
    // no harm.
    o.releaseShading();
    EXPECT_EQ(o.ownsArrays, 0);
    o.releaseShading();
}

// The bounds centre of (0,0,0)-(2,0,0) is (1, 0, 0). A 900 turn about y (the quarter turn named
// further down) takes it to (0, 0, -1), and placing at (10, 0, 0) gives world (10, 0, -1).
TEST_F(Objects, UpdateCenterPlacesTheShapeCentre)
{
    OneTriangleScene scene("LEE");
    scene.vertices[0] = {0, 0, 0};
    scene.vertices[1] = {2, 0, 0};
    scene.vertices[2] = {2, 0, 0};
    scene.shapes[0].computeBounds();
    scene.place(engine::kPlaceY, {10, 0, 0}, 0, 900, 0);
    EXPECT_NEAR(scene.object.worldCenter.x, 10.0f, 1e-6f);
    EXPECT_NEAR(scene.object.worldCenter.z, -1.0f, 1e-6f);
}

// The quarter turn maps model (0, 0, 1) to (1, 0, 0); adding the position (1, 2, 3) gives (2, 2,
// 3).
TEST_F(Objects, PlacingTypeZeroQuarterTurn)
{
    OneTriangleScene scene;
    scene.place(engine::kPlaceY, {1, 2, 3}, 0, 900, 0);
    Vector3 v{0, 0, 1};
    scene.object.translateCoord(v);
    EXPECT_NEAR(v.x, 2.0f, 1e-6f);
    EXPECT_NEAR(v.y, 2.0f, 1e-6f);
    EXPECT_NEAR(v.z, 3.0f, 1e-6f);
}

// Parallel light scales the colour channels by 1 along the normal, 0.5 across it and 0 against it.
// The alpha stays at the light's 0.5, and a direction of length 5 gives the same result as a unit
// one.
TEST_F(Objects, ParallelLightAgainstTheCornerNormal)
{
    const Color light{0.8f, 0.6f, 0.4f, 0.5f};
    const struct {
        const char* what;
        Vector3 direction;
        float a;
    } cases[] = {
        {"along the normal", {0, 1, 0}, 1.0f},
        {"along the normal, not unit length", {0, 5, 0}, 1.0f},
        {"against the normal", {0, -1, 0}, 0.0f},
        {"perpendicular", {1, 0, 0}, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OneTriangleScene scene("LEE", {0, 1, 0});
        scene.place(engine::kPlaceFixed);
        scene.object.computeParallelLightAll(light, c.direction);
        for (int corner = 0; corner < 3; ++corner)
            expectColor(scene.color(0, corner), {light.r * c.a, light.g * c.a, light.b * c.a, 0.5f});
    }
}

TEST_F(Objects, ParallelLightIsBroughtIntoModelSpace)
{
    // Type 0 turned by 90 degrees: the model normal (1, 0, 0) faces world (0, 0, -1).
    OneTriangleScene scene("LEE", {1, 0, 0});
    scene.place(engine::kPlaceY, {5, 5, 5}, 0, 900, 0);
    scene.object.computeParallelLightBy(0, engine::kWhite, {0, 0, -1});
    expectColor(scene.color(0, 0), engine::kWhite);
    // The reversed light gives black, and the alpha is still 1.
    scene.object.computeParallelLightBy(0, engine::kWhite, {0, 0, 1});
    expectColor(scene.color(0, 0), {0, 0, 0, 1});
}

TEST_F(Objects, InverseRotationsOfEveryTypeUndoThePlacement)
{
    // A light along a model normal placed into the world lights that normal fully, whatever the placement.
    const Vector3 normal{0.48f, 0.6f, 0.64f};
    // Runs every placing type from kPlaceY to kPlaceYZX with three non-zero angles. rotateVector
    // takes the unit normal into the world and computeParallelLightBy must turn it back, so red
    // reaches 1 only if each type's inverse undoes its forward turn.
    for (std::int32_t type = engine::kPlaceY; type <= engine::kPlaceYZX; ++type) {
        SCOPED_TRACE(type);
        OneTriangleScene scene("LEE", normal);
        scene.place(type, {3, -2, 7}, 350, 1230, -470);
        Vector3 world = normal;
        scene.object.rotateVector(world);
        scene.object.computeParallelLightBy(0, engine::kWhite, world);
        EXPECT_NEAR(scene.color(0, 0).r, 1.0f, 1e-5f);
    }
}

// With radius 2 the strength fits (2 / d)^2 capped at 1, where d is the distance from light to
// corner: d = 4 gives 0.25, d = 1 stays at 1. A light alpha of 3 still gives alpha 1.
TEST_F(Objects, SpotLightFallsWithTheSquareOfTheDistance)
{
    const struct {
        const char* what;
        Vector3 light;
        float expected;
    } cases[] = {
        {"at the radius", {0, 0, -2}, 1.0f},
        {"at twice the radius", {0, 0, -4}, 0.25f},
        {"closer than the radius", {0, 0, -1}, 1.0f},
        {"at the corner itself", {0, 0, 0}, 0.5f},  // full strength, direction (1, 0, 0) across the normal
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OneTriangleScene scene("LEE", {0, 0, 1});
        scene.place(engine::kPlaceFixed, {0, 0, 0});
        scene.object.computeSpotLightAll({1, 1, 1, 3}, 2.0f, c.light);
        expectColor(scene.color(0, 0), {c.expected, c.expected, c.expected, 1.0f});
    }
}

TEST_F(Objects, SpotLightPositionIsRelativeToTheObject)
{
    OneTriangleScene scene("LEE", {1, 0, 0});
    scene.place(engine::kPlaceY, {100, 0, 0}, 0, 900, 0);
    // World (100, 0, 4) is model (-4, 0, 0) (the inverse turn): the light lies on the model's -x side.
    scene.object.computeSpotLightBy(0, {0.5f, 0.5f, 0.5f, 0.5f}, 2.0f, {100, 0, 4});
    // From the light to the corner is model (4, 0, 0), along the normal, so the angle factor is 1.
    // Distance 4 against radius 2 gives 0.25, and 0.5 × 0.25 = 0.125 per channel, with alpha 0.5
    // kept.
    expectColor(scene.color(0, 0), {0.125f, 0.125f, 0.125f, 0.5f});
}

TEST_F(Objects, AddedLightIsLimitedToOneByBitPattern)
{
    OneTriangleScene scene;
    scene.place(engine::kPlaceFixed);
    engine::Object& o = scene.object;
    o.setShadingAll({0.5f, 0.2f, 0.0f, 1.0f});
    // Adding 0.6 to (0.5, 0.2, 0.0, 1.0) gives (1.1, 0.8, 0.6, 1.6); only the values above 1 are
    // cut to 1.
    o.addAmbientLightAll({0.6f, 0.6f, 0.6f, 0.6f});
    expectColor(scene.color(0, 1), {1.0f, 0.8f, 0.6f, 1.0f});

    o.setShadingAll({-0.5f, 0.0f, 0.0f, 0.0f});
    o.addAmbientLightBy(0, {0.1f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
                            -std::numeric_limits<float>::quiet_NaN()});
    const Color& c = scene.color(0, 0);
    // Limits apply only from above: -0.5 + 0.1 stays -0.4, while infinity and a positive NaN both
    // become 1.
    EXPECT_FLOAT_EQ(c.r, -0.4f);
    EXPECT_EQ(c.g, 1.0f);
    EXPECT_EQ(c.b, 1.0f);
    EXPECT_TRUE(std::isnan(c.a)) << "a negative NaN is not limited";

    o.setShadingAll({0.9f, 0.0f, 0.0f, 0.9f});
    o.addParallelLightAll({0.4f, 0.4f, 0.4f, 0.4f}, {0, 1, 0});
    // The parallel light adds its full 0.4 here, so 0.9 + 0.4 is cut to 1 in red and alpha.
    expectColor(scene.color(0, 2), {1.0f, 0.4f, 0.4f, 1.0f});
}

TEST_F(Objects, LightListsClearThenAddInOrder)
{
    OneTriangleScene scene("LEE", {0, 1, 0});
    scene.place(engine::kPlaceFixed);
    const engine::AmbientLight ambient[] = {{{0.1f, 0.1f, 0.1f, 0.0f}}, {{0.1f, 0.0f, 0.0f, 0.0f}}};
    const engine::ParallelLight parallel[] = {{{0.4f, 0.4f, 0.4f, 1.0f}, {1, 0, 0}}};
    const engine::SpotLight spot[] = {{{1.0f, 1.0f, 1.0f, 1.0f}, 1.0f, {0, -2, 0}}};
    scene.object.setShadingAll(engine::kWhite);
    // computeLightAll does not keep the white set just before; the expected sums below hold no
    // part of it.
    scene.object.computeLightAll(ambient, 2, parallel, 1, spot, 1);
    // ambient 0.2/0.1/0.1, parallel half of 0.4 with alpha 1, spot a quarter with the vertex straight above it
    const Color& c = scene.color(0, 0);
    EXPECT_NEAR(c.r, 0.2f + 0.2f + 0.25f, 1e-6f);
    EXPECT_NEAR(c.g, 0.1f + 0.2f + 0.25f, 1e-6f);
    EXPECT_EQ(c.a, 1.0f);
    // addLightBy adds to level 0 without clearing first: 0.65 plus the first ambient's 0.1 is
    // 0.75.
    scene.object.addLightBy(0, ambient, 1, nullptr, 0, nullptr, 0);
    EXPECT_NEAR(scene.color(0, 0).r, 0.75f, 1e-6f);
    scene.object.clearShadingAll();
    expectColor(scene.color(0, 0), engine::kClearColor);
}

class ObjectFailures : public enginetest::WithTables {
protected:
    // Runs an action that ends the program inside a scratch folder with the exit trapped. It
    // checks exit code 255 and that ERROR.TXT holds exactly the printed text, then returns that
    // text.
    template <typename Action>
    std::string terminationOf(Action action)
    {
        testsupport::ScratchFolder folder;
        testsupport::ExitTrap trap;
        const testsupport::Termination end = testsupport::terminationOf(action);
        EXPECT_EQ(end.code, 255);
        EXPECT_EQ(folder.read("ERROR.TXT"), end.printed);
        return end.printed;
    }
};

TEST_F(ObjectFailures, PlacementsThatCannotBeDoneEndTheProgram)
{
    OneTriangleScene scene;
    scene.place(engine::kPlaceY);
    engine::Object& o = scene.object;
    const std::string heading = "Error in class Object - Termination\n\t";
    const struct {
        std::int32_t type;
        void (*action)(engine::Object&);
        const char* text;
    } cases[] = {
        {6, [](engine::Object& x) { Vector3 v{}; x.translateCoord(v); },
         "vector type translation is not yet implemented in translateCoord()"},
        {7, [](engine::Object& x) { Vector3 v{}; x.translateCoord(v); }, "invalid placing type in translateCoord()"},
        {6, [](engine::Object& x) { Vector3 v{}; x.rotateVector(v); },
         "vector type translation is not yet implemented in rotateVector()"},
        {-1, [](engine::Object& x) { Vector3 v{}; x.rotateVector(v); }, "invalid placing type in rotateVector()"},
        {9, [](engine::Object& x) { x.translate(); }, "invalid placing type in translate()"},
        {6, [](engine::Object& x) { x.computeParallelLightBy(0, engine::kWhite, {0, 1, 0}); },
         "parallel light for vector type placing object is not yet implemented in computeParallelLightBy()"},
        {6, [](engine::Object& x) { x.addSpotLightAll(engine::kWhite, 1, {0, 1, 0}); },
         "spot light for vector type placing object is not yet implemented in computeParallelLightBy()"},
        {8, [](engine::Object& x) { x.computeSpotLightBy(0, engine::kWhite, 1, {0, 1, 0}); },
         "invalid placing type in computeParallelLightBy()"},
        {0, [](engine::Object& x) { x.setShadingBy(3, engine::kWhite); }, "invalid level 3 in setShadingBy()"},
    };
    for (const auto& c : cases) {
        // Each case forces placingType on an already placed object, so the failure comes from the
        // type check inside the called method. Type 6 is reported as not implemented, and 7, 8, 9
        // and -1 as invalid. The last case fails on level 3 instead.
        o.placingType = c.type;
        EXPECT_EQ(terminationOf([&] { c.action(o); }), heading + c.text + "\n");
    }
}

TEST(ObjectReporters, Names)
{
    // These names match the one in the termination heading checked above.
    EXPECT_STREQ(engine::Object::errors.name, "class Object");
    EXPECT_STREQ(engine::ObjectImage::errors.name, "struct ObjectImage");
    EXPECT_STREQ(engine::AmbientLight::errors.name, "struct AmbientLight");
    EXPECT_STREQ(engine::ParallelLight::errors.name, "struct ParallelLight");
    EXPECT_STREQ(engine::SpotLight::errors.name, "struct SpotLight");
}

}  // namespace
