#include "engine/ViewMatrix.h"

#include <cmath>

namespace engine {

namespace {

Vector3 cross(const Vector3& a, const Vector3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// As the look-at normalises: a zero vector is left as it is.
void normalized(Vector3& v)
{
    const float r = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (r == 0.0f)
        return;
    v.x /= r;
    v.y /= r;
    v.z /= r;
}

// Multiplies the matrix by a translation, as OpenGL does it.
void translate(ViewMatrix& view, float x, float y, float z)
{
    for (int row = 0; row < 3; ++row)
        view.m[12 + row] = view.m[row] * x + view.m[4 + row] * y + view.m[8 + row] * z + view.m[12 + row];
}

}  // namespace

ViewMatrix lookAlong(const Vector3& eye, const Vector3& direction, const Vector3& up)
{
    // The look-at is given the point ahead, eye height plus direction, and takes the difference back in double
    // precision: the direction's height keeps that rounding.
    const float ahead = eye.y + direction.y;
    Vector3 forward{direction.x, static_cast<float>(static_cast<double>(ahead) - static_cast<double>(eye.y)),
                    direction.z};
    normalized(forward);
    Vector3 side = cross(forward, up);
    normalized(side);
    const Vector3 upright = cross(side, forward);
    ViewMatrix view{};
    view.m[0] = side.x;
    view.m[4] = side.y;
    view.m[8] = side.z;
    view.m[1] = upright.x;
    view.m[5] = upright.y;
    view.m[9] = upright.z;
    view.m[2] = -forward.x;
    view.m[6] = -forward.y;
    view.m[10] = -forward.z;
    view.m[15] = 1.0f;
    translate(view, 0.0f, -eye.y, 0.0f);
    translate(view, -eye.x, 0.0f, -eye.z);
    return view;
}

}  // namespace engine
