// Casting a ray against one level of an Object: the nearest triangle hit, both faces counting.

#include "engine/Object.h"

namespace engine {

namespace {

Vector3 minus(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

float dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// True when the cross product of the two edges from b has any nonzero component; the test is
// exact, so only truly degenerate triangles are skipped.
bool hasArea(const Vector3& a, const Vector3& b, const Vector3& c)
{
    const Vector3 u = minus(c, b);
    const Vector3 v = minus(a, b);
    return u.y * v.z - u.z * v.y != 0.0f || u.z * v.x - u.x * v.z != 0.0f || u.x * v.y - u.y * v.x != 0.0f;
}

// Plane -1 and a negative distance mean no hit yet, so the first accepted plane always replaces
// them.
struct Hit {
    int plane = -1;
    float distanceSquared = -1.0f;
    Vector3 point{0.0f, 0.0f, 0.0f};
};

// Corners are moved to world space by the object's placement before testing, so origin and
// direction are world-space too. The direction is normalised, which makes t below the distance
// along the ray.
Hit nearestHit(const Object& object, int level, const Vector3& origin, const Vector3& direction)
{
    if (level < 0 || level >= kLevelsOfDetail)
        Object::errors.terminate("invalid level %d in hitCheckBy()", level);
    const ShapeImage& image = object.shape().levels()[level];
    Vector3 d = direction;
    normalize3D(d);
    Hit best;
    for (std::int32_t p = 0; p < image.numPlanes(); ++p) {
        const std::int32_t* corners = image.vertexIndex + 3 * p;
        Vector3 a = image.vertices[corners[0]];
        Vector3 b = image.vertices[corners[1]];
        Vector3 c = image.vertices[corners[2]];
        object.translateCoord(a);
        object.translateCoord(b);
        object.translateCoord(c);
        // A zero-area triangle has no plane; its stand-in normal (1, 0, 0) would let rays hit it.
        if (!hasArea(a, b, c))
            continue;
        Vector3 n = planeNormal(a, b, c);
        normalize3D(n);
        const float along = dot(n, d);
        // A ray parallel to the plane never meets it.
        if (along == 0.0f)
            continue;
        const float t = -dot(minus(origin, a), n) / along;
        const Vector3 h{origin.x + d.x * t, origin.y + d.y * t, origin.z + d.z * t};
        const Vector3 fromOrigin = minus(h, origin);
        // Drops planes met behind the origin; a hit exactly at the origin still counts.
        if (dot(fromOrigin, d) < 0.0f)
            continue;
        // Each s is the side of h relative to the plane through the origin and one edge. All three
        // sharing a sign puts h inside the triangle whichever way it is wound, which is why both
        // faces count.
        const float s0 = dot(minus(h, a), planeNormal(origin, a, b));
        const float s1 = dot(minus(h, b), planeNormal(origin, b, c));
        const float s2 = dot(minus(h, c), planeNormal(origin, c, a));
        const bool inside = (s0 >= 0.0f && s1 >= 0.0f && s2 >= 0.0f) || (s0 < 0.0f && s1 < 0.0f && s2 < 0.0f);
        if (!inside)
            continue;
        const float q = dot(fromOrigin, fromOrigin);
        // Squared distances compare like distances without a square root; with a strict < the
        // earlier plane keeps a tie.
        if (best.distanceSquared < 0.0f || q < best.distanceSquared) {
            best.plane = p;
            best.distanceSquared = q;
            best.point = h;
        }
    }
    return best;
}

}  // namespace

// On a miss plane gets -1 and point is left unchanged.
void Object::hitCheckBy(int level, const Vector3& origin, const Vector3& direction, int* plane, Vector3* point)
{
    const Hit hit = nearestHit(*this, level, origin, direction);
    *plane = hit.plane;
    if (hit.plane >= 0)
        *point = hit.point;
}

// The hit must be no farther than `to`: from (0, 0, 0) to (0, 0, 10), a hit 4 units along gives 16
// <= 100, so 1.
int Object::hitCheckSegmentBy(int level, const Vector3& from, const Vector3& to)
{
    const Vector3 d = minus(to, from);
    const Hit hit = nearestHit(*this, level, from, d);
    return hit.plane >= 0 && hit.distanceSquared <= dot(d, d) ? 1 : 0;
}

}  // namespace engine
