#pragma once
// The small value types every part of the game passes around, and the vector module's helpers. Default construction
// leaves the fields as they are (the Stage's pools are zeroed once as a whole); value-initialisation zeroes them.

#include <cstdint>

namespace engine {

struct Vector3 {
    float x;
    float y;
    float z;

    Vector3() = default;
    constexpr Vector3(float px, float py, float pz) : x(px), y(py), z(pz) {}
    void set(float px, float py, float pz)
    {
        x = px;
        y = py;
        z = pz;
    }
};

struct Vector2 {
    float x;
    float y;

    Vector2() = default;
    constexpr Vector2(float px, float py) : x(px), y(py) {}
    void set(float px, float py)
    {
        x = px;
        y = py;
    }
};

struct PixelPoint {
    std::int32_t x;
    std::int32_t y;

    void set(std::int32_t px, std::int32_t py)
    {
        x = px;
        y = py;
    }
};

static_assert(sizeof(Vector3) == 12);
static_assert(sizeof(Vector2) == 8);
static_assert(sizeof(PixelPoint) == 8);

// Axis codes of rotateByAxis: the plane the rotation turns.
enum : unsigned {
    kAxisXY = 0,  // about Z
    kAxisYZ = 1,  // about X
    kAxisZX = 2,  // about Y
};

inline constexpr Vector3 kZeroVector{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 kNoFollowVector{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 kUnitX{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 kUnitY{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 kUnitZ{0.0f, 0.0f, 1.0f};

float absf(float x);

// A zero vector (either sign of zero, no tolerance) becomes (1, 0, 0) / (1, 0).
void normalize3D(Vector3& v);
void normalize2D(Vector2& v);

// Rotations by table in tenths of a degree; any int angle is wrapped first. Other axis codes leave v unchanged.
void rotateByAxis(Vector3& v, unsigned axis, int angle);
// Turns by minus the angle in the counter-clockwise sense (the HUD's text direction relies on it).
void rotate2D(Vector2& v, int angle);

// A point through an OpenGL matrix in its column-major order (as glGetFloatv gives it), w taken as 1.
inline Vector3 transformPoint(const float* m, const Vector3& v)
{
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12], m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13],
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14]};
}

// Unit normal of the triangle a, b, c: (c - b) x (a - b), normalised; collinear corners give (1, 0, 0).
// Returned by value: callers sum several normals, which a shared result buffer would corrupt.
Vector3 planeNormal(const Vector3& a, const Vector3& b, const Vector3& c);

}  // namespace engine
