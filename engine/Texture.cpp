/*
 * Loads 256 x 256 RGBA images and uploads them to OpenGL under names this module counts out.
 * initBy reads a PTX file into the shared staging image and passes it to makeBy, which binds the
 * name, sets wrapping and filtering and uploads the pixels. writeOn and readFrom move the raw
 * image: pixels, then a 16-byte field block. The counter, codec flag, staging image and no-texture
 * instance are file-static, reached through the accessors and reset for tests.
 */
#include "engine/Texture.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstring>

#include "engine/ByteOrder.h"
#include "engine/PtxCodec.h"
#include "host/DataPath.h"

namespace engine {

const platform::ErrorContext TextureImage::errors("struct TextureImage");
const platform::ErrorContext Texture::errors("struct Texture");

namespace {

// Constructed in this order at start-up: the reporters above, then the staging image and the no-texture instance.
struct TextureModule {
    // Each Texture constructor takes counter + 1 as its name and then increments, so names follow
    // construction order.
    std::int32_t nameCounter = 0;
    // ptxInit runs once, on the first load; resetTexturesForTests clears the flag so the next load
    // runs it again.
    bool codecReady = false;
    TextureImage staging;
    Texture none;
};

TextureModule textureModule;

}  // namespace

TextureImage::TextureImage() : unused(0), translucent(0), planarScale(0.0f) {}

std::string textureFileName(const char* name)
{
    std::string file = name;
    if (file.size() < 3)
        return {};
    // The last three characters are replaced whether or not they follow a dot: "ab.c" becomes
    // "araw".
    file.replace(file.size() - 3, 3, "raw");
    return file;
}

void TextureImage::loadFrom(const char* name)
{
    if (!textureModule.codecReady) {
        ptxInit();
        textureModule.codecReady = true;
    }
    const std::string file = textureFileName(name);
    if (file.empty())
        errors.terminate("can't open file %s in loadFrom()", name);
    int format = 0;
    int width = 0;
    int height = 0;
    // The outputs start at 0, so a read that leaves them unset fails the check below.
    ptxRead(file.c_str(), pixels, &format, &width, &height);
    // Every texture is uploaded as 256 x 256 RGBA; any other image would be uploaded mis-strided or partly stale.
    if (format != kPtxFormatRgba || width != kTextureSide || height != kTextureSide)
        errors.terminate("%s is not a 256x256 RGBA image in loadFrom()", file.c_str());
}

void TextureImage::writeOn(std::FILE* stream) const
{
    // Zero-initialised: only twelve bytes are filled, so the last four go out as zero.
    std::uint8_t fields[16] = {};
    writeInt32(fields, unused);
    writeInt32(fields + 4, translucent);
    std::uint32_t scaleBits = 0;
    // Copies the float's bit pattern into an integer so it can be written with the same byte-order
    // helper as the ints.
    std::memcpy(&scaleBits, &planarScale, sizeof scaleBits);
    writeUint32(fields + 8, scaleBits);
    if (std::fwrite(pixels, 1, sizeof pixels, stream) != sizeof pixels ||
        std::fwrite(fields, 1, sizeof fields, stream) != sizeof fields)
        errors.terminate("can't write image in writeOn()");
}

// Reads exactly what writeOn writes, so the two are each other's inverse.
void TextureImage::readFrom(std::FILE* stream)
{
    std::uint8_t fields[16];
    if (std::fread(pixels, 1, sizeof pixels, stream) != sizeof pixels ||
        std::fread(fields, 1, sizeof fields, stream) != sizeof fields)
        errors.terminate("can't read image in readFrom()");
    unused = readInt32(fields);
    translucent = readInt32(fields + 4);
    const std::uint32_t scaleBits = readUint32(fields + 8);
    std::memcpy(&planarScale, &scaleBits, sizeof planarScale);
}

void TextureImage::saveOn(const char* name) const
{
    std::FILE* stream = host::openDataFile(name, "wb");
    if (!stream)
        errors.terminate("can't save file %s in saveOn()", name);
    writeOn(stream);
    if (std::fclose(stream) != 0)
        errors.terminate("can't save file %s in saveOn()", name);
}

Texture::Texture() : glName(textureModule.nameCounter + 1), translucent(0), planarScale(0.0f)
{
    ++textureModule.nameCounter;
    // The no-texture instance is also built by this constructor: it first gets 1, which raises the
    // counter to 1, and is then set to 0 here.
    textureModule.none.glName = 0;
}

void Texture::initBy(const char* name, int mipmapFlag, int linearFlag)
{
    TextureImage& image = textureModule.staging;
    image.loadFrom(name);
    makeBy(image, mipmapFlag, linearFlag);
    // Overrides whatever translucent flag makeBy copied from the shared staging image, for example
    // one left there by an earlier readFrom.
    translucent = 0;
}

void Texture::makeBy(const TextureImage& image, int mipmapFlag, int linearFlag)
{
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(glName));
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Any linearFlag other than 1 selects nearest filtering.
    const GLfloat filter = linearFlag == 1 ? GL_LINEAR : GL_NEAREST;
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    if (mipmapFlag == 1) {
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        linearFlag == 1 ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, 4, kTextureSide, kTextureSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels);
        // gluBuild2DMipmaps loads every mipmap level from the same pixels, which the mipmapped
        // minification filter chosen above needs.
        gluBuild2DMipmaps(GL_TEXTURE_2D, 4, kTextureSide, kTextureSide, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels);
    } else {
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexImage2D(GL_TEXTURE_2D, 0, 4, kTextureSide, kTextureSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels);
    }
    translucent = image.translucent;
    planarScale = image.planarScale;
}

TextureImage& stagingImage() { return textureModule.staging; }

Texture& noTexture() { return textureModule.none; }

void resetTexturesForTests()
{
    // 1 is the value the counter holds once the no-texture instance has been constructed.
    textureModule.nameCounter = 1;
    textureModule.none.glName = 0;
    textureModule.codecReady = false;
}

}  // namespace engine
