/*
 * Validates the Stage's render lists after the drawing passes. The isFinite overloads test each
 * component with std::isfinite, and everyRecordIsSound walks the object, sprite, strip and shadow
 * lists up to their counts. It returns false at the first bad record.
 */
#pragma once
// Checks over what the drawing passes left in the Stage's render lists.

#include <cmath>

#include "stage/Stage.h"

namespace actortest {

inline bool isFinite(const engine::Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

inline bool isFinite(const engine::Vector2& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

inline bool isFinite(const engine::Color& c)
{
    return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}

// Every number of every listed record is finite, and every record names an object or texture of the Stage.
inline bool everyRecordIsSound(const stage::Stage& s)
{
    for (int n = 0; n < s.drawEntryCount; ++n) {
        const stage::ObjectDrawEntry& e = s.drawEntries[n];
        // The object pointer must fall inside objects[0..kShapeCount), so a pointer one past the
        // last object is rejected.
        if (e.object < &s.objects[0] || e.object >= &s.objects[engine::kShapeCount] || !isFinite(e.position) ||
            !std::isfinite(e.alpha) || !std::isfinite(e.scale))
            return false;
    }
    for (int n = 0; n < s.spriteCount; ++n) {
        const engine::Sprite& p = s.sprites[n];
        // The sprite texture must likewise point into the Stage's texture slots. Every position,
        // colour, uv and offset must be finite.
        if (p.texture < &s.textures[0] || p.texture >= &s.textures[engine::kTextureSlots] || !isFinite(p.position) ||
            !isFinite(p.color) || !isFinite(p.uv0) || !isFinite(p.uv1) || !isFinite(p.offset0) || !isFinite(p.offset1))
            return false;
    }
    for (int n = 0; n < s.stripCount; ++n) {
        const engine::Strip& t = s.strips[n];
        // Strips check their centre as well as all three corners.
        if (!isFinite(t.center))
            return false;
        for (int c = 0; c < 3; ++c)
            if (!isFinite(t.vertex[c]) || !isFinite(t.color[c]))
                return false;
    }
    // Shadows name no texture, so only their numbers are checked.
    for (int n = 0; n < s.shadowCount; ++n) {
        const stage::Shadow& h = s.shadows[n];
        if (!isFinite(h.position) || !std::isfinite(h.alpha))
            return false;
        for (int c = 0; c < 4; ++c)
            if (!isFinite(h.corners[c]) || !isFinite(h.uv[c]))
                return false;
    }
    return true;
}

}  // namespace actortest
