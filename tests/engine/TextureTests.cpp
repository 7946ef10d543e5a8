/*
 * Tests how texture names map to files, how PTX images load into the shared staging image, and how
 * that image saves and reads back. It also tests which GL names textures get in construction
 * order, and how uploads set filters and mipmaps. writeImage encodes an image with encodePtx into
 * the scratch folder for the loaders to find. TextureLoading captures both output streams and
 * catches the exit that the trap raises as host::ExitCalled, so termination codes and messages can
 * be compared. TextureUpload needs a GL context and is skipped without one.
 */
#include "engine/Texture.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/PtxCodec.h"
#include "host/Exit.h"
#include "tests/engine/PtxTestImages.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::Texture;
using engine::TextureImage;

// Writes a PTX image made by our writer into the scratch folder.
void writeImage(const testsupport::ScratchFolder& folder, const std::string& path, const std::vector<std::uint8_t>& rgba,
                int side, int type = engine::kPtxFormatRgba)
{
    // For the RGB format every fourth byte, the alpha, is dropped, so the same RGBA test image can
    // be written at three bytes a pixel.
    std::vector<std::uint8_t> pixels = rgba;
    if (type == engine::kPtxFormatRgb) {
        pixels.clear();
        for (std::size_t i = 0; i < rgba.size(); i += 4)
            pixels.insert(pixels.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
    }
    std::vector<std::uint8_t> file;
    ASSERT_EQ(engine::encodePtx(pixels.data(), type, side, side, 100, file), engine::PtxStatus::ok);
    folder.write(path, std::string(file.begin(), file.end()));
}

// The last three characters are replaced by "raw" whatever they are: "abc" becomes "raw", and
// names shorter than three characters give an empty name. A 300-character name is not truncated.
TEST(TextureNames, DatNamesReadRawFiles)
{
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"Panel.dat", "Panel.raw"},
        {"abc", "raw"},
        {"Texture\\Tex05.dat", "Texture\\Tex05.raw"},
        {"ab", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::textureFileName(c.name), c.file) << c.name;
    const std::string longName = std::string(300, 'x') + ".dat";
    EXPECT_EQ(engine::textureFileName(longName.c_str()), std::string(300, 'x') + ".raw");
}

TEST(TextureNames, ConstructionOrderGivesTheNames)
{
    // The reset restarts the name counter, so the first texture built afterwards gets 2, while
    // noTexture stays 0 throughout.
    engine::resetTexturesForTests();
    const auto panel = std::make_unique<Texture>();
    // The 25 slots take consecutive names 3..27 in array order, and the next texture continues at
    // 28.
    const auto slots = std::make_unique<Texture[]>(25);
    EXPECT_EQ(engine::noTexture().glName, 0);
    EXPECT_EQ(panel->glName, 2);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(slots[i].glName, 3 + i);
    const Texture extra;
    EXPECT_EQ(extra.glName, 28);
    EXPECT_EQ(engine::noTexture().glName, 0);
    engine::resetTexturesForTests();
}

class TextureLoading : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::ptxResetForTests();
        engine::resetTexturesForTests();
    }
    void TearDown() override { engine::resetTexturesForTests(); }

    // Runs `load` and returns the exit code (0 when it returned), with what went to both streams.
    template <typename Load>
    int run(Load load, std::string& output)
    {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        int code = 0;
        try {
            // An exit surfaces as host::ExitCalled carrying its code; a normal return leaves code
            // 0. The output is stdout followed by stderr.
            load();
        } catch (const host::ExitCalled& exit) {
            code = exit.code;
        }
        output = testing::internal::GetCapturedStdout();
        output += testing::internal::GetCapturedStderr();
        return code;
    }

    testsupport::ScratchFolder folder_;
    testsupport::ExitTrap exitTrap_;
};

TEST_F(TextureLoading, LoadsTheRawFileOfADatName)
{
    // The file is written under "Texture/" but loaded by the backslash .dat name, so loading has
    // to turn that name into this .raw path.
    writeImage(folder_, "Texture/Tex05.raw", ptxtest::flatImage(256, 256, 200, 100, 50, 255), 256);
    TextureImage& image = engine::stagingImage();
    image.loadFrom("Texture\\Tex05.dat");
    // Colour channels may be off by 2 after the PTX round trip; the last pixel's alpha must come
    // back exactly.
    EXPECT_NEAR(image.pixels[0], 200, 2);
    EXPECT_NEAR(image.pixels[1], 100, 2);
    EXPECT_NEAR(image.pixels[2], 50, 2);
    EXPECT_EQ(image.pixels[engine::kTexturePixelBytes - 1], 255);
    EXPECT_EQ(image.translucent, 0);
    EXPECT_EQ(image.planarScale, 0.0f);
}

// Two loads raise ptxInitCount by one, so the codec is set up on first use and kept after that.
TEST_F(TextureLoading, CodecIsSetUpOnceForAllLoads)
{
    writeImage(folder_, "Panel.raw", ptxtest::smoothImage(256, 256), 256);
    const int before = engine::ptxInitCount();
    engine::stagingImage().loadFrom("Panel.dat");
    engine::stagingImage().loadFrom("Panel.dat");
    EXPECT_EQ(engine::ptxInitCount(), before + 1);
}

TEST_F(TextureLoading, RefusesImagesThatAreNotFullSizeRgba)
{
    writeImage(folder_, "Small.raw", ptxtest::flatImage(128, 128, 1, 2, 3, 4), 128);
    writeImage(folder_, "Rgb.raw", ptxtest::flatImage(256, 256, 1, 2, 3, 4), 256, engine::kPtxFormatRgb);
    const struct {
        const char* name;
        int code;
        const char* output;
    } cases[] = {
        {"Small.dat", 255,
         "Error in struct TextureImage - Termination\n\tSmall.raw is not a 256x256 RGBA image in loadFrom()\n"},
        {"Rgb.dat", 255, "Error in struct TextureImage - Termination\n\tRgb.raw is not a 256x256 RGBA image in loadFrom()\n"},
        {"ab", 255, "Error in struct TextureImage - Termination\n\tcan't open file ab in loadFrom()\n"},
        {"Missing.dat", -1, "\nCRTL ERROR: No such file or directory\nCRTL ERROR: Missing.raw"},
    };
    // The 128-pixel and RGB images open but are refused with code 255. "ab" yields an empty file
    // name, and its message names "ab" itself. A missing .raw is reported as a runtime error with
    // code -1 instead.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string output;
        EXPECT_EQ(run([&] { engine::stagingImage().loadFrom(c.name); }, output), c.code);
        EXPECT_EQ(output, c.output);
    }
}

TEST_F(TextureLoading, RawImageFileRoundTrips)
{
    TextureImage& image = engine::stagingImage();
    // i * 7 wraps through the byte range, so neighbouring bytes differ and a shifted read would
    // show.
    for (int i = 0; i < engine::kTexturePixelBytes; ++i)
        image.pixels[i] = static_cast<std::uint8_t>(i * 7);
    image.translucent = 1;
    image.planarScale = 12.5f;
    image.saveOn("Image.bin");
    // The saved file must be exactly kRawImageFileSize bytes, covering the pixels and the two
    // fields checked below.
    ASSERT_EQ(folder_.read("Image.bin").size(), static_cast<std::size_t>(engine::kRawImageFileSize));

    const auto copy = std::make_unique<TextureImage>();
    std::FILE* stream = std::fopen("Image.bin", "rb");
    ASSERT_NE(stream, nullptr);
    copy->readFrom(stream);
    std::fclose(stream);
    EXPECT_EQ(std::memcmp(copy->pixels, image.pixels, sizeof image.pixels), 0);
    EXPECT_EQ(copy->translucent, 1);
    EXPECT_EQ(copy->planarScale, 12.5f);
    // The staging image is shared between tests, so its fields are put back.
    image.translucent = 0;
    image.planarScale = 0.0f;
}

class TextureUpload : public testsupport::GlTest {
protected:
    void SetUp() override
    {
        testsupport::GlTest::SetUp();
        // When the base skips for lack of a GL context, nothing here may touch GL.
        if (IsSkipped())
            return;
        engine::resetTexturesForTests();
        writeImage(folder_, "Tex.raw", ptxtest::flatImage(256, 256, 200, 100, 50, 255), 256);
    }
    void TearDown() override { engine::resetTexturesForTests(); }

    static GLint parameter(GLenum name)
    {
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
        return value;
    }

    static GLint levelWidth(int level)
    {
        GLint width = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
        return width;
    }

    testsupport::ScratchFolder folder_;
};

TEST_F(TextureUpload, FlagsChooseFiltersAndMipmaps)
{
    const struct {
        int mipmap;
        int linear;
        GLint mag;
        GLint min;
        GLint levelOne;
    } cases[] = {
        {0, 0, GL_NEAREST, GL_NEAREST, 0},
        {1, 1, GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR, 128},
        {1, 0, GL_NEAREST, GL_NEAREST_MIPMAP_NEAREST, 128},
        {0, 1, GL_LINEAR, GL_LINEAR, 0},
        {2, 2, GL_NEAREST, GL_NEAREST, 0},
    };
    // Only the value 1 turns a flag on: {2, 2} gives nearest filters and no level 1. With mipmaps,
    // level 1 is 128 wide and the minifying filter becomes the matching mipmap variant; without
    // them, level 1 reports width 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mipmap " << c.mipmap << " linear " << c.linear);
        Texture texture;
        texture.initBy("Tex.dat", c.mipmap, c.linear);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture.glName));
        EXPECT_EQ(parameter(GL_TEXTURE_WRAP_S), GL_REPEAT);
        EXPECT_EQ(parameter(GL_TEXTURE_WRAP_T), GL_REPEAT);
        EXPECT_EQ(parameter(GL_TEXTURE_MAG_FILTER), c.mag);
        EXPECT_EQ(parameter(GL_TEXTURE_MIN_FILTER), c.min);
        EXPECT_EQ(levelWidth(0), 256);
        EXPECT_EQ(levelWidth(1), c.levelOne);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

// initBy clears translucent although it was set, while makeBy copies translucent and planarScale
// from the image it is given.
TEST_F(TextureUpload, InitByClearsTranslucentAndMakeByCopiesTheImageFields)
{
    Texture texture;
    texture.translucent = 1;
    texture.initBy("Tex.dat", 0, 0);
    EXPECT_EQ(texture.translucent, 0);

    const auto image = std::make_unique<TextureImage>();
    image->translucent = 1;
    image->planarScale = 40.0f;
    texture.makeBy(*image, 0, 0);
    EXPECT_EQ(texture.translucent, 1);
    EXPECT_EQ(texture.planarScale, 40.0f);
}

TEST_F(TextureUpload, TexturedQuadShowsTheImageColour)
{
    Texture texture;
    texture.initBy("Tex.dat", 1, 1);
    glViewport(0, 0, 64, 64);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture.glName));
    // A white vertex colour under OpenGL's default modulate mode leaves the texture colour
    // unchanged.
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(-1, -1);
    glTexCoord2f(1, 0);
    glVertex2f(1, -1);
    glTexCoord2f(1, 1);
    glVertex2f(1, 1);
    glTexCoord2f(0, 1);
    glVertex2f(-1, 1);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    // Three points, a corner, the centre and one near an edge, must all show the flat colour
    // within 2.
    for (const auto& [x, y] : {std::pair{5, 5}, std::pair{32, 32}, std::pair{60, 10}}) {
        std::uint8_t pixel[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        EXPECT_NEAR(pixel[0], 200, 2) << x << "," << y;
        EXPECT_NEAR(pixel[1], 100, 2) << x << "," << y;
        EXPECT_NEAR(pixel[2], 50, 2) << x << "," << y;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
