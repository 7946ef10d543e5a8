#include "engine/Vector.h"

#include <cmath>

#include "engine/Trigonom.h"

namespace engine {

float absf(float x)
{
    return x < 0.0f ? -x : x;
}

// The squares are summed in double: in float they underflow below about 1e-19 (a length of 1e-22 came out 1.0097
// and smaller vectors lost their direction). The length is then rounded to float, and the division is normal.
void normalize3D(Vector3& v)
{
    const double x = v.x;
    const double y = v.y;
    const double z = v.z;
    const auto length = static_cast<float>(std::sqrt(x * x + y * y + z * z));
    if (length == 0.0f) {
        v.set(1.0f, 0.0f, 0.0f);
        return;
    }
    v.x /= length;
    v.y /= length;
    v.z /= length;
}

void normalize2D(Vector2& v)
{
    const double x = v.x;
    const double y = v.y;
    const auto length = static_cast<float>(std::sqrt(x * x + y * y));
    if (length == 0.0f) {
        v.set(1.0f, 0.0f);
        return;
    }
    v.x /= length;
    v.y /= length;
}

void rotateByAxis(Vector3& v, unsigned axis, int angle)
{
    const int index = wrapAngleIndex(angle);
    const float c = tableCos(index);
    const float s = tableSin(index);
    switch (axis) {
    case kAxisXY: {
        const float x = v.x * c - v.y * s;
        v.y = v.y * c + v.x * s;
        v.x = x;
        break;
    }
    case kAxisYZ: {
        const float y = v.y * c - v.z * s;
        v.z = v.z * c + v.y * s;
        v.y = y;
        break;
    }
    case kAxisZX: {
        const float z = v.z * c - v.x * s;
        v.x = v.x * c + v.z * s;
        v.z = z;
        break;
    }
    default:
        break;
    }
}

void rotate2D(Vector2& v, int angle)
{
    const int index = wrapAngleIndex(angle);
    const float c = tableCos(index);
    const float s = tableSin(index);
    const float x = v.x * c + v.y * s;
    v.y = -v.x * s + v.y * c;
    v.x = x;
}

Vector3 planeNormal(const Vector3& a, const Vector3& b, const Vector3& c)
{
    const Vector3 e1{c.x - b.x, c.y - b.y, c.z - b.z};
    const Vector3 e2{a.x - b.x, a.y - b.y, a.z - b.z};
    Vector3 n{e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x};
    normalize3D(n);
    return n;
}

}  // namespace engine
