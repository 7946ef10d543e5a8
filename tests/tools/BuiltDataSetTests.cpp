// The data set the build produced, checked in place: every file present with its exact size, and every binary file
// dumping to a source that compiles back to the same bytes.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Trigonom.h"
#include "host/DataPath.h"
#include "tests/support/TestSupport.h"
#include "tools/databuilder/EngineFiles.h"
#include "tools/databuilder/Commands.h"
#include "tools/databuilder/SimpleFiles.h"
#include "tools/databuilder/SourceText.h"

namespace tools {
namespace {

const std::string kDataDir = VORK_DATA_DIR;

struct BuiltFile {
    const char* name;
    std::uintmax_t size;
    const char* kind;
    std::function<std::string(const SourceText&)> compile;
};

TEST(BuiltDataSet, EveryFileHasItsSizeAndDumpsToASourceThatCompilesBack)
{
    const BuiltFile files[] = {
        {"Table.dat", kPitchTableBytes, "pitch-table", compilePitchTable},
        {"Material.dat", kRollBytes, "staff-roll", compileStaffRoll},
    };
    for (const BuiltFile& file : files) {
        const std::string path = kDataDir + "/" + file.name;
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        EXPECT_EQ(std::filesystem::file_size(path), file.size) << file.name;
        const std::string bytes = readFileBytes(path);
        EXPECT_EQ(file.compile(SourceText::fromString("dump", dumpFile(file.kind, path))), bytes) << file.name;
    }
}

TEST(BuiltDataSet, TheTableFileLoadsWithTheEngineAndItsDumpCompilesBack)
{
    const std::string path = kDataDir + "/TRIGONOM.TBL";
    const std::string bytes = readFileBytes(path);
    {
        const std::string previous = host::dataFolder();
        host::setDataFolder(kDataDir);
        engine::Trigonom::tables().reset();
        engine::Trigonom::ensureLoaded();
        host::setDataFolder(previous);
    }
    EXPECT_FLOAT_EQ(engine::tableSin(900), 1.f);
    EXPECT_FLOAT_EQ(engine::tableCos(0), 1.f);
    std::uint32_t random[engine::kRandomTableSize];
    engine::Trigonom::makeRandomTable(random, engine::kRandomTableSeed);
    EXPECT_EQ(engine::randomTableEntry(4095), random[4095]);
    engine::Trigonom::tables().reset();

    testsupport::ScratchFolder scratch;
    compileTrigonom(SourceText::fromString("dump", dumpFile("trigonom", path)), scratch.file("TRIGONOM.TBL"));
    EXPECT_EQ(scratch.read("TRIGONOM.TBL"), bytes);
}

TEST(BuiltDataSet, TheVolumeFileIsTheSourceItself)
{
    EXPECT_EQ(readFileBytes(kDataDir + "/Info/Audio.cfg"), readFileBytes(std::string(VORK_DATA_SOURCES) + "/text/Audio.cfg"));
}

}  // namespace
}  // namespace tools
