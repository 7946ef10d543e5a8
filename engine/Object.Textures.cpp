#include "engine/Object.h"

#if __has_include("engine/Texture.h")
#include "engine/Texture.h"
#endif

namespace engine {

// Translucent planes: a texture id of 0 or more whose slot (id modulo 10000) is translucent; untextured planes and
// ids outside the 25 slots never count.
int Object::translucentPlanesOf(const ShapeImage& level) const
{
    int planes = 0;
#if __has_include("engine/Texture.h")
    for (std::int32_t p = 0; p < level.numPlanes(); ++p) {
        const std::int32_t id = level.textureId[p];
        if (textures && id >= 0 && isValidTextureId(id) && textures[textureSlotOf(id)].translucent == 1)
            ++planes;
    }
#else
    static_cast<void>(level);
#endif
    return planes;
}

}  // namespace engine
