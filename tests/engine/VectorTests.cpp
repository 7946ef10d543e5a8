/*
 * Tests the engine's small value types and the vector helpers built on them. It covers
 * value-initialisation and `set`, an absolute value that keeps the sign of zero, and normalisation
 * of zero, tiny and subnormal vectors. It also checks plane normals taken from three points and
 * rotations in the three coordinate planes. The rotation cases derive from
 * `enginetest::WithTables` so that they run under its set-up, and angles count 3600 to a full
 * turn, so 900 is a quarter turn.
 */
#include "engine/Color.h"
#include "engine/Vector.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/TrigonomFixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Each component is compared on its own within an absolute tolerance; a tolerance of 0 demands
// exact equality, which the zero-vector and full-turn cases use.
void expectNear(const Vector3& got, const Vector3& want, float tolerance = 1e-6f)
{
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

TEST(ValueTypes, ValueInitialisationZeroesAndSetAssigns)
{
    Vector3 v{};
    EXPECT_EQ(v.x, 0.0f);
    v.set(1, 2, 3);
    const Vector3 copy = v;
    EXPECT_EQ(copy.z, 3.0f);
    engine::Color c{};
    c.set(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(c.a, 0.4f);
    // `errors.name` is a static string on `Color`, checked by exact content.
    EXPECT_STREQ(engine::Color::errors.name, "struct Color");
}

TEST(Absf, NegativeZeroComesBackUnchanged)
{
    EXPECT_EQ(engine::absf(-2.5f), 2.5f);
    // -0.0 == 0.0 holds in floating point, so only `signbit` can show that the sign of a negative
    // zero is kept.
    EXPECT_TRUE(std::signbit(engine::absf(-0.0f)));
}

TEST(Normalize, ZeroVectorsBecomeTheFirstAxis)
{
    // Both +0 and -0 must give exactly (1, 0, 0), so the fallback cannot depend on the sign of a
    // zero component.
    for (const Vector3 zero : {Vector3{0, 0, 0}, Vector3{-0.0f, 0, 0}}) {
        Vector3 v = zero;
        engine::normalize3D(v);
        expectNear(v, {1, 0, 0}, 0);
    }
    Vector2 flat{0, 0};
    engine::normalize2D(flat);
    EXPECT_EQ(flat.x, 1.0f);
    EXPECT_EQ(flat.y, 0.0f);
}

TEST(Normalize, TinyVectorsAreDividedNormally)
{
    struct Case {
        Vector3 v;
        Vector3 unit;
        float tolerance;
    };
    // A plain float sum of squares would underflow here: 1e-30 squared is 1e-60, far below the
    // least float subnormal (about 1.4e-45). These cases therefore pass only if the length is
    // found without losing them, e.g. (3e-30, 0, 4e-30) must still come out as (0.6, 0, 0.8).
    const Case cases[] = {
        {{0, 3e-20f, 4e-20f}, {0, 0.6f, 0.8f}, 1e-6f},
        {{1e-22f, 0, 0}, {1, 0, 0}, 0},
        {{0, -1e-30f, 0}, {0, -1, 0}, 0},
        {{3e-30f, 0, 4e-30f}, {0.6f, 0, 0.8f}, 1e-6f},
        {{1e-38f, 1e-38f, 0}, {0.70710678f, 0.70710678f, 0}, 1e-6f},
        // Subnormal components: the direction survives to their own precision.
        {{0, 3e-42f, -4e-42f}, {0, 0.6f, -0.8f}, 2e-3f},
        {{3, 4, 12}, {3.0f / 13, 4.0f / 13, 12.0f / 13}, 1e-7f},
    };
    for (const Case& c : cases) {
        Vector3 v = c.v;
        engine::normalize3D(v);
        expectNear(v, c.unit, c.tolerance);
        // The length is checked in double to 2e-3, the loose bound the subnormal case needs; the
        // normal cases sit far inside it.
        EXPECT_NEAR(std::sqrt(double{v.x} * v.x + double{v.y} * v.y + double{v.z} * v.z), 1.0, 2e-3)
            << c.v.x << " " << c.v.y << " " << c.v.z;
    }
    Vector2 w{3, -4};
    engine::normalize2D(w);
    EXPECT_FLOAT_EQ(w.x, 0.6f);
    EXPECT_FLOAT_EQ(w.y, -0.8f);
    // 2e-25 squared is 4e-50, which also underflows in float, yet the result must be exactly (0,
    // 1).
    Vector2 tiny{0, 2e-25f};
    engine::normalize2D(tiny);
    EXPECT_EQ(tiny.x, 0.0f);
    EXPECT_EQ(tiny.y, 1.0f);
}

TEST(PlaneNormal, CrossOfTheTwoEdgesFromTheMiddleCorner)
{
    // With b the middle point, the first expected normal is (c − b) × (a − b) = (−1, 0, 1) × (−1,
    // 0, 0) = (0, −1, 0). Collinear or coincident points give a zero cross product, which lands on
    // the same (1, 0, 0) fallback as a zero vector.
    expectNear(engine::planeNormal({0, 0, 0}, {1, 0, 0}, {0, 0, 1}), {0, -1, 0});
    expectNear(engine::planeNormal({0, 0, 0}, {1, 1, 1}, {2, 2, 2}), {1, 0, 0});
    expectNear(engine::planeNormal({5, 5, 5}, {5, 5, 5}, {5, 5, 5}), {1, 0, 0});
}

TEST(PlaneNormal, ResultsAreIndependentValues)
{
    // Swapping the outer points flips the normal's sign; both results are held at once, so a later
    // call must not change an earlier result.
    const Vector3 first = engine::planeNormal({0, 0, 0}, {1, 0, 0}, {0, 0, 1});
    const Vector3 second = engine::planeNormal({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
    expectNear(first, {0, -1, 0});
    expectNear(second, {0, 1, 0});
}

class Rotation : public enginetest::WithTables {};

TEST_F(Rotation, QuarterTurnsPerAxis)
{
    struct Case {
        unsigned axis;
        Vector3 from;
        Vector3 to;
    };
    // The XY turn takes x toward y and leaves z alone; YZ and ZX do the same for their planes.
    // Axis numbers 3 and 99 name no plane and leave the vector unchanged.
    const Case cases[] = {
        {engine::kAxisXY, {1, 0, 7}, {0, 1, 7}},
        {engine::kAxisYZ, {7, 1, 0}, {7, 0, 1}},
        {engine::kAxisZX, {0, 7, 1}, {1, 7, 0}},
        {3, {1, 2, 3}, {1, 2, 3}},
        {99, {1, 2, 3}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        Vector3 v = c.from;
        engine::rotateByAxis(v, c.axis, 900);
        SCOPED_TRACE(c.axis);
        expectNear(v, c.to);
    }
}

TEST_F(Rotation, AnglesWrapBeforeTheLookup)
{
    for (unsigned axis = 0; axis < 3; ++axis) {
        Vector3 a{0.3f, -0.7f, 0.2f};
        Vector3 b = a;
        // -900 and 2700 differ by one full turn, so once wrapped they must give bit-identical
        // results; five full turns must return the input exactly.
        engine::rotateByAxis(a, axis, -900);
        engine::rotateByAxis(b, axis, 2700);
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
        EXPECT_EQ(a.z, b.z);
        Vector3 full{0.3f, -0.7f, 0.2f};
        engine::rotateByAxis(full, axis, 3600 * 5);
        expectNear(full, {0.3f, -0.7f, 0.2f}, 0);
    }
}

TEST_F(Rotation, TwoDimensionalTurnsByMinusTheAngle)
{
    Vector2 v{1, 0};
    // A positive angle takes (1, 0) to (0, −1), so the 2D turn goes the opposite way from the XY
    // rotation above.
    engine::rotate2D(v, 900);
    EXPECT_NEAR(v.x, 0.0f, 1e-6f);
    EXPECT_NEAR(v.y, -1.0f, 1e-6f);
    Vector2 w{1, 0};
    engine::rotate2D(w, -900);
    EXPECT_NEAR(w.y, 1.0f, 1e-6f);
}

}  // namespace
