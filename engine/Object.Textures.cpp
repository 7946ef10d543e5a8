#include "engine/Object.h"

#include "engine/Texture.h"

namespace engine {

// Translucent planes: a texture id of 0 or more whose slot (id modulo 10000) is translucent. Untextured planes and
// ids outside the 25 slots never count (the loader refuses the latter; this never reads past the slots).
int Object::translucentPlanesOf(const ShapeImage& level) const
{
    if (!textures)
        return 0;
    int planes = 0;
    for (std::int32_t p = 0; p < level.numPlanes(); ++p) {
        const std::int32_t id = level.textureId[p];
        if (id >= 0 && isValidTextureId(id) && textures[textureSlotOf(id)].translucent == 1)
            ++planes;
    }
    return planes;
}

}  // namespace engine
