#pragma once
// The world's view as a matrix, computed without OpenGL: what gluLookAt from (0, eye y, 0) toward the direction,
// followed by a translation by (-eye x, 0, -eye z), leaves on an identity model-view matrix. The stage renderer
// looks this way (the eye's x and z enter by the translation), and the lock-on projection uses the same matrix
// without a context. Column order, as OpenGL keeps it.

#include "engine/Vector.h"

namespace engine {

struct ViewMatrix {
    float m[16];

    // The matrix applied to a point: m0 x + m4 y + m8 z + m12, and so on.
    Vector3 apply(const Vector3& v) const
    {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12], m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13],
                m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14]};
    }
};

ViewMatrix lookAlong(const Vector3& eye, const Vector3& direction, const Vector3& up);

}  // namespace engine
