/*
 * Tests how DOS-style data file names map onto the data folder. Backslashes or slashes may
 * separate the parts, and each part matches the on-disk name whatever its case. A missing file
 * opens as null, and a written file lands inside an existing folder under that folder's real case.
 * DOS text-mode `t` flags are dropped from fopen modes, leaving other letters and `+` in place.
 */
#include "host/DataPath.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace {

// Reads until `fread` returns 0 and then closes the file, so the caller must not use the handle
// afterwards.
std::string readAll(std::FILE* file)
{
    std::string bytes;
    char buffer[256];
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, file))
        bytes.append(buffer, got);
    std::fclose(file);
    return bytes;
}

TEST(DataPath, DosNamesMatchEachPartIgnoringCase)
{
    testsupport::ScratchFolder folder;
    folder.write("Info/Audio.cfg", "volume");
    folder.write("texture/TEX05.RAW", "tex");

    struct Case {
        const char* name;
        const char* content;
    };
    for (const Case& c : {Case{"Info\\Audio.cfg", "volume"}, Case{"INFO\\AUDIO.CFG", "volume"},
                          Case{"info/audio.cfg", "volume"}, Case{"Texture\\Tex05.raw", "tex"}}) {
        std::FILE* file = host::openDataFile(c.name, "rt");
        ASSERT_NE(file, nullptr) << c.name;
        EXPECT_EQ(readAll(file), c.content) << c.name;
    }
}

TEST(DataPath, MissingFileGivesNullAndWritesGoUnderTheDataFolder)
{
    testsupport::ScratchFolder folder;
    EXPECT_EQ(host::openDataFile("Stage\\Course9.dat", "rb"), nullptr);

    // Creating the folder `Stage` lets `stage\NEW.dat` find its folder part by case; the new file
    // keeps the name exactly as given, `NEW.dat`.
    folder.write("Stage/.keep", "");
    std::FILE* file = host::openDataFile("stage\\NEW.dat", "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("x", file);
    std::fclose(file);
    EXPECT_EQ(folder.read("Stage/NEW.dat"), "x");
}

TEST(DataPath, TextModesLoseTheirDosFlag)
{
    EXPECT_EQ(host::posixMode("rt"), "r");
    EXPECT_EQ(host::posixMode("wt"), "w");
    EXPECT_EQ(host::posixMode("at+"), "a+");
    EXPECT_EQ(host::posixMode("rb"), "rb");
}

}  // namespace
