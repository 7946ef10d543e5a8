#pragma once
// Textures: 256 x 256 RGBA images uploaded to OpenGL under names the program assigns itself. Every texture file is a
// PTX image read through one static staging TextureImage. Texture names come from a module counter in construction
// order: the static no-texture instance ends at 0 (binding it binds OpenGL's default texture), the Console's panel
// gets 2 and the Stage's 25 slots 3 to 27. OpenGL is never asked for names, so nothing else may call glGenTextures.

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/ErrorContext.h"

namespace engine {

inline constexpr int kTextureSide = 256;
inline constexpr int kTexturePixelBytes = kTextureSide * kTextureSide * 4;
// The raw image file: the pixels, three 32-bit fields and four zero bytes.
inline constexpr int kRawImageFileSize = kTexturePixelBytes + 16;

struct TextureImage {
    TextureImage();

    std::uint8_t pixels[kTexturePixelBytes];  // R, G, B, A; rows first to last
    std::int32_t unused;
    std::int32_t translucent;  // handed to the Texture by makeBy; the PTX path leaves it 0
    float planarScale;         // likewise; the PTX path leaves it 0

    // Reads the PTX file named like `name` with its last three characters replaced by "raw".
    void loadFrom(const char* name);
    // The raw image: pixels, the three fields, four zero bytes (no game caller).
    void saveOn(const char* name) const;
    void readFrom(std::FILE* stream);
    void writeOn(std::FILE* stream) const;

    static const platform::ErrorContext errors;
};

struct Texture {
    Texture();

    std::int32_t glName;
    std::int32_t translucent;  // 1: triangles with this texture are deferred as strips
    float planarScale;         // planar mapping: world x and z divided by minus this

    // Loads the file into the staging image and uploads it; the texture is opaque afterwards.
    void initBy(const char* name, int mipmapFlag, int linearFlag);
    // Uploads the image under this texture's name and takes its translucent flag and planar scale. Flags other than
    // 1 count as 0.
    void makeBy(const TextureImage& image, int mipmapFlag, int linearFlag);

    static const platform::ErrorContext errors;
};

// The file a texture name reads: the name with its last three characters replaced by "raw" ("Panel.dat" reads
// "Panel.raw"); empty for a name shorter than three characters.
std::string textureFileName(const char* name);

// The module's statics: the staging image every load goes through and the no-texture instance.
TextureImage& stagingImage();
Texture& noTexture();
// Back to the state at program start: the name counter as the no-texture instance left it, codec set-up not run.
void resetTexturesForTests();

}  // namespace engine
