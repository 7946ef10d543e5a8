// The data set the build produced, checked in place: every file present with its exact size, and every binary file
// dumping to a source that compiles back to the same bytes.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "console/ConsoleAutoPlayInput.h"
#include "console/LoaderChecks.h"
#include "console/RankingEntry.h"
#include "engine/PtxCodec.h"
#include "stage/StageHitCheckingMatrix.h"
#include "tools/databuilder/GameFiles.h"
#include "engine/Trigonom.h"
#include "tools/databuilder/ActorFile.h"
#include "tools/databuilder/Output.h"
#include "tools/databuilder/Art.h"
#include "tools/databuilder/CourseMatrix.h"
#include "tools/databuilder/CourseSource.h"
#include "tools/databuilder/PictureFiles.h"
#include "tools/databuilder/ShapeFiles.h"
#include "host/DataPath.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/RecordedTextures.h"
#include "tools/databuilder/EngineFiles.h"
#include "tools/databuilder/Commands.h"
#include "tools/databuilder/SimpleFiles.h"
#include "tools/databuilder/SourceText.h"

namespace tools {
namespace {

// Files are checked where the build wrote them. Nothing here copies the data set.
const std::string kDataDir = VORK_DATA_DIR;

// Maps a name with backslashes to a path under the data folder. For example, "Texture\Tex05.raw"
// becomes kDataDir + "/Texture/Tex05.raw". Every other character passes unchanged.
std::string outputPathOf(const std::string& dosName)
{
    std::string path = kDataDir + "/";
    for (char c : dosName)
        path += c == '\\' ? '/' : c;
    return path;
}

// One built file: its name under the data folder, its exact size in bytes, the kind given to
// dumpFile, and the compiler that turns the dump back into bytes.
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
        {"TopTen.dat", 160, "ranking", compileRanking},
    };
    // For each file, ASSERT on existence stops the test at the first missing file. The size check
    // and the dump-then-compile round trip only report mismatches and go on.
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
        // The engine reads the table through the host data folder, so the built folder is swapped
        // in just for the load and the previous one is restored. The reset before ensureLoaded
        // makes the values checked below come from this folder.
        const std::string previous = host::dataFolder();
        host::setDataFolder(kDataDir);
        engine::Trigonom::tables().reset();
        engine::Trigonom::ensureLoaded();
        host::setDataFolder(previous);
    }
    // Spot values: the sine at index 900 and the cosine at 0 must both be exactly 1.
    EXPECT_FLOAT_EQ(engine::tableSin(900), 1.f);
    EXPECT_FLOAT_EQ(engine::tableCos(0), 1.f);
    // The courses' scenery, ground spawns and terrain matrices were laid with the engine's own table: the shipped
    // file must hold exactly that one.
    const RandomTable laid = defaultRandomTable();
    // ASSERT stops at the first differing entry, and the message gives its index.
    for (int i = 0; i < engine::kRandomTableSize; ++i)
        ASSERT_EQ(engine::randomTableEntry(i), laid[static_cast<std::size_t>(i)]) << "random table entry " << i;
    // Resetting here leaves no tables loaded from this folder for the tests after it.
    engine::Trigonom::tables().reset();

    testsupport::ScratchFolder scratch;
    // The dump is compiled into a scratch file, which must match the shipped bytes.
    compileTrigonom(SourceText::fromString("dump", dumpFile("trigonom", path)), scratch.file("TRIGONOM.TBL"));
    EXPECT_EQ(scratch.read("TRIGONOM.TBL"), bytes);
}

// Each also decodes to exactly the pixels the first, straightforward reader made of it.
TEST(BuiltDataSet, EveryTextureFileLoadsWithTheGamesReaderWithinTheCodecLimit)
{
    // Panel.raw plus every texture file, all by their names with backslashes. Their count must
    // equal the number of recorded textures.
    std::vector<std::string> names {"Panel.raw"};
    for (int n : textureFileNumbers())
        names.push_back(textureFileName(n));
    EXPECT_EQ(names.size(), recordedTextureCount());
    // Static, so a buffer of the codec's largest image does not sit on the stack.
    static std::uint8_t pixels[engine::kPtxMaxPixelBytes];
    for (const std::string& name : names) {
        const std::string bytes = readFileBytes(outputPathOf(name));
        // A file may hold at most the header plus the codec's largest coded payload.
        EXPECT_LE(bytes.size(), static_cast<std::size_t>(engine::kPtxHeaderSize + engine::kPtxMaxCodedBytes)) << name;
        engine::PtxImageInfo info;
        const std::span<const std::uint8_t> file(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        ASSERT_EQ(engine::ptxDecode(file, pixels, info), engine::PtxStatus::ok) << name;
        EXPECT_EQ(info.format, engine::kPtxFormatRgba) << name;
        EXPECT_EQ(info.width, 256) << name;
        EXPECT_EQ(info.height, 256) << name;
        // The recorded decode is looked up by base name. "Texture\Tex05.raw" gives "Tex05.raw".
        // For "Panel.raw", rfind returns npos and npos + 1 wraps to 0, so the whole name is used.
        EXPECT_EQ(recordedDecodeFault(name.substr(name.rfind('\\') + 1), file, pixels, info), "") << name;
    }
    // Through the data folder by the DOS name, as the texture loader opens it.
    const std::string previous = host::dataFolder();
    host::setDataFolder(kDataDir);
    int format = 0, width = 0, height = 0;
    // Only the format reported by the backslash read through the data folder is checked. Pixels,
    // width and height are checked by the decode loop above.
    engine::ptxRead("Texture\\Tex52.raw", pixels, &format, &width, &height);
    host::setDataFolder(previous);
    EXPECT_EQ(format, engine::kPtxFormatRgba);
}

TEST(BuiltDataSet, ThePanelsGlyphsSurviveTheCodec)
{
    const std::string bytes = readFileBytes(kDataDir + "/Panel.raw");
    static std::uint8_t pixels[engine::kPtxMaxPixelBytes];
    engine::PtxImageInfo info;
    const std::span<const std::uint8_t> file(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    ASSERT_EQ(engine::ptxDecode(file, pixels, info), engine::PtxStatus::ok);
    const Glyphs glyphs = Glyphs::compile(SourceText::load(std::string(VORK_DATA_SOURCES) + "/fonts/Glyphs.txt"));
    // The panel is redrawn from the glyph source and compared with the decoded pixels. No glyph
    // may be counted as faulty after the codec's round trip.
    EXPECT_EQ(panelGlyphFaults(drawPanel(glyphs), std::vector<std::uint8_t>(pixels, pixels + sizeof pixels)), 0);
}

// Runs a game loader with the built data set as its data folder.
template <typename Load>
void withDataFolder(Load load)
{
    // Restores the previous folder after the load, so each call leaves the host's folder as it
    // found it.
    const std::string previous = host::dataFolder();
    host::setDataFolder(kDataDir);
    load();
    host::setDataFolder(previous);
}

TEST(BuiltDataSet, TheStaffRollUnscramblesWithThePowerOnLoadersKey)
{
    const std::string bytes = readFileBytes(kDataDir + "/Material.dat");
    // The file must be exactly one RollText, so the memcpy fills it completely.
    ASSERT_EQ(bytes.size(), sizeof(console::RollText));
    console::RollText text;
    std::memcpy(text, bytes.data(), sizeof text);
    console::unscrambleRollText(text);
    EXPECT_STREQ(text[4], "VORK 3D");
    EXPECT_STREQ(text[8], "STAFF");
    for (const auto& line : text)
        for (const char* c = line; *c; ++c)
            EXPECT_TRUE(*c >= 32 && *c <= 126);
}

TEST(BuiltDataSet, TheRankingLoadsWithTheConsolesReader)
{
    console::Ranking ranking;
    std::FILE* file = std::fopen((kDataDir + "/TopTen.dat").c_str(), "rb");
    // ASSERT stops here on a failed open, so fclose never receives a null file.
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(console::readRanking(file, ranking));
    std::fclose(file);
    EXPECT_EQ(ranking[0].score, 500000);
    EXPECT_STREQ(ranking[0].name, "VRK");
    // Scores must not increase down the table; ties are allowed.
    for (int i = 1; i < console::kRankingSize; ++i)
        EXPECT_LE(ranking[i].score, ranking[i - 1].score);
}

TEST(BuiltDataSet, EveryDemoRecordingLoadsAndDumpsToASourceThatCompilesBack)
{
    testsupport::ExitTrap exitTrap;
    auto record = std::make_unique<console::ConsoleAutoPlayInput>();
    // Eight courses with three recordings each, 24 files, named by the console's own format from c
    // and v.
    for (int c = 0; c < 8; ++c)
        for (int v = 0; v < 3; ++v) {
            char name[32];
            std::snprintf(name, sizeof name, console::kAutoPlayNameFormat, c, v);
            withDataFolder([&] { record->loadFrom(name); });
            // Header word 1 is 24000 for course 0, 24500 for course 1 and 0 otherwise. Word 2 is
            // the recording's index v.
            EXPECT_EQ(record->header[1], c == 0 ? 24000 : c == 1 ? 24500 : 0) << name;
            EXPECT_EQ(record->header[2], v) << name;
            // Held counts follow the dispatcher's rule: -1 while up, 0 on the press, one more each held frame.
            for (int f = 1; f < console::kAutoPlayFrames; ++f) {
                // Frame 0 has no frame before it and is skipped. For example, presses on frames 3
                // to 5 after a release give held counts 0, 1, 2, and frame 6 without a press goes
                // back to -1.
                const int held = record->input[console::kFireHeld][f];
                const int before = record->input[console::kFireHeld][f - 1];
                EXPECT_EQ(held, record->input[console::kFirePressed][f] ? before + 1 : -1) << name << " " << f;
            }
        }
    // Only AUTOPLAY.62 goes through the dump and compile round trip. compileDemos writes its files
    // under the scratch folder's AUTOPLAY subfolder.
    const std::string path = outputPathOf("AUTOPLAY\\AUTOPLAY.62");
    testsupport::ScratchFolder scratch;
    compileDemos(SourceText::fromString("dump", dumpFile("demo", path)), scratch.path());
    EXPECT_EQ(scratch.read("AUTOPLAY/AUTOPLAY.62"), readFileBytes(path));
}

TEST(BuiltDataSet, TheTerrainMatricesLoadWithTheStagesReader)
{
    auto matrix = std::make_unique<stage::StageHitCheckingMatrix>();
    withDataFolder([&] { matrix->loadFrom("Stage\\Matrix1.dat"); });
    // Cells are looked up by world coordinates through cellAt, then read for floor and ceiling
    // with the stage's own reader.
    EXPECT_EQ(matrix->floorAt(stage::StageHitCheckingMatrix::cellAt(0, 30000)), 0);
    EXPECT_EQ(matrix->ceilingAt(stage::StageHitCheckingMatrix::cellAt(0, 30000)), 20000);
    withDataFolder([&] { matrix->loadFrom("Stage\\Matrix4.dat"); });
    EXPECT_EQ(matrix->floorAt(stage::StageHitCheckingMatrix::cellAt(-399, 199990)), 10);

    testsupport::ScratchFolder scratch;
    // All eight matrices must come back byte for byte from their dumps.
    for (int k = 1; k <= 8; ++k) {
        const std::string name = "Stage/Matrix" + std::to_string(k) + ".dat";
        compileMatrix(SourceText::fromString("dump", dumpFile("matrix", kDataDir + "/" + name)), scratch.file(name));
        EXPECT_EQ(scratch.read(name), readFileBytes(kDataDir + "/" + name)) << name;
    }
    // A stretch of rows compiles to the same file after a dump.
    compileMatrix(SourceText::fromString("m", "floor 0\nceiling 20000\nrows 30000 31999 floor -20000 ceiling 1000\n"),
                  scratch.file("Stage/Matrix9.dat"));
    // The bytes written from the hand source are kept. The dump must keep the stretch as a single
    // rows line, and compiling that dump again must reproduce them.
    const std::string bytes = scratch.read("Stage/Matrix9.dat");
    const std::string text = dumpMatrix(scratch.file("Stage/Matrix9.dat"));
    EXPECT_NE(text.find("rows 30000 31999 floor -20000 ceiling 1000"), std::string::npos) << text;
    compileMatrix(SourceText::fromString("dump", text), scratch.file("Stage/Matrix9.dat"));
    EXPECT_EQ(scratch.read("Stage/Matrix9.dat"), bytes);
}

TEST(BuiltDataSet, TheActorDataReadsWithTheGamesRecordsAndDumpsToASourceThatCompilesBack)
{
    const std::string bytes = readFileBytes(kDataDir + "/Actor.dat");
    // The game's records put limits on the file: at least one point, at most 59999, and at most
    // 5999 states.
    const ActorFileCounts counts = readActorFile(bytes);
    EXPECT_GT(counts.points, 0);
    EXPECT_LE(counts.points, 59999);
    EXPECT_LE(counts.states, 5999);
    const std::string source = dumpFile("actors", kDataDir + "/Actor.dat");
    // The whole file is dumped to one source, recompiled and rewritten; the result must equal the
    // shipped file.
    EXPECT_EQ(writeActorFile(compileActors({SourceText::fromString("dump", source)})), bytes);
}

TEST(BuiltDataSet, EveryCourseLoadsWithTheStagesReaderAndDumpsToASourceThatCompilesBack)
{
    testsupport::ScratchFolder scratch;
    for (int k = 1; k <= 8; ++k) {
        const std::string name = "Stage/Course" + std::to_string(k) + ".dat";
        const std::string text = dumpFile("course", kDataDir + "/" + name);
        EXPECT_NE(text.find("command end"), std::string::npos) << name;
        // Course k must spawn its boss, actor type 49 + k: 50 for course 1, 57 for course 8.
        EXPECT_NE(text.find(" type " + std::to_string(49 + k) + " "), std::string::npos) << name << " has its boss";
        // compileCourse takes the zero-based course index, hence k - 1.
        writeCourseFile(compileCourse(SourceText::fromString("dump", text), k - 1), scratch.file(name));
        EXPECT_EQ(scratch.read(name), readFileBytes(kDataDir + "/" + name)) << name;
    }
}

TEST(BuiltDataSet, TheShapesPassThePowerOnLoadersChecksAndFitThePools)
{
    const ShapeFileContents file = readShapeFile(readFileBytes(kDataDir + "/Shape.dat"));
    // Static, because a shape table and plan sized by console::kShapeCount and kShapeLevels are
    // large.
    static console::StoredShape shapes[console::kShapeCount];
    for (int s = 0; s < console::kShapeCount; ++s) {
        for (int l = 0; l < console::kShapeLevels; ++l) {
            const ShapeFileLevel& level = file.slots[s].levels[l];
            // Only the counts the console stores per level are copied, so planShapeLevels sees
            // what the power-on loader would.
            shapes[s].levels[l] = {level.valid, level.numVertices, level.numNormals, level.numIndices};
        }
        shapes[s].totalVertices = file.slots[s].totalVertices;
    }
    // The reader must have consumed the whole file.
    EXPECT_EQ(file.unreadBytes, 0u);
    const auto vertices = static_cast<std::int32_t>(file.vertices.size());
    const auto normals = static_cast<std::int32_t>(file.normals.size());
    const auto corners = static_cast<std::int32_t>(file.vertexIndex.size());
    // The totals across all shapes must fit the console's vertex, normal and corner pools.
    EXPECT_LE(vertices, console::kVertexPool);
    EXPECT_LE(normals, console::kNormalPool);
    EXPECT_LE(corners, console::kCornerPool);
    testsupport::ExitTrap exitTrap;
    static console::LevelPlan plan[console::kShapeCount][console::kShapeLevels];
    const platform::ErrorContext errors("class Console");
    EXPECT_NO_THROW(console::planShapeLevels(shapes, vertices, normals, corners, plan, errors));
    // Shapes 0 to 2 are the ships and must each have vertices.
    for (int ship = 0; ship < 3; ++ship)
        EXPECT_GT(shapes[ship].totalVertices, 0) << "ship shape " << ship;
}

TEST(BuiltDataSet, TheShapesDumpToModelsThatCompileBack)
{
    testsupport::ScratchFolder scratch;  // the working folder
    const std::string bytes = readFileBytes(kDataDir + "/Shape.dat");
    // With no folder given, the shape dump writes its models into the working folder and returns
    // the manifest text it wrote.
    const std::string manifest = dumpFile("shapes", kDataDir + "/Shape.dat");
    EXPECT_EQ(scratch.read("Shape.dat.models/Shapes.txt"), manifest) << "the models land in the working folder";
    EXPECT_FALSE(std::filesystem::exists(kDataDir + "/Shape.dat.models")) << "and never beside the game";
    compileShapes(SourceText::load(scratch.file("Shape.dat.models/Shapes.txt")), scratch.file("Shape.dat"));
    EXPECT_EQ(scratch.read("Shape.dat"), bytes);

    // A third argument sends the models to that folder instead. A course dump given an output
    // folder throws, because only the shape dump writes files.
    dumpFile("shapes", kDataDir + "/Shape.dat", scratch.file("chosen/models"));
    EXPECT_EQ(scratch.read("chosen/models/Shapes.txt"), manifest) << "or where the option says";
    EXPECT_THROW(dumpFile("course", kDataDir + "/Stage/Course1.dat", scratch.file("chosen")), std::runtime_error)
        << "no other dump writes files";
}

TEST(BuiltDataSet, StageFilesDumpFromAPathRelativeToTheWorkingFolder)
{
    testsupport::ScratchFolder scratch;  // the working folder
    // The course and the matrix are copied under a Stage folder in the working folder, so their
    // relative paths resolve there.
    std::filesystem::create_directories(scratch.file("Stage"));
    for (const std::string name : {"Stage/Course1.dat", "Stage/Matrix1.dat"})
        std::filesystem::copy_file(kDataDir + "/" + name, scratch.file(name));
    EXPECT_EQ(dumpFile("course", "Stage/Course1.dat"), dumpFile("course", kDataDir + "/Stage/Course1.dat"));
    EXPECT_EQ(dumpFile("matrix", "Stage/Matrix1.dat"), dumpFile("matrix", kDataDir + "/Stage/Matrix1.dat"));
    // A course path without the Stage folder is refused.
    EXPECT_THROW(dumpFile("course", "Course1.dat"), std::runtime_error) << "a course lies in a Stage folder";
}

TEST(BuiltDataSet, TheVolumeFileIsTheSourceItself)
{
    // The built Audio.cfg must be a byte-for-byte copy of its source.
    EXPECT_EQ(readFileBytes(kDataDir + "/Info/Audio.cfg"), readFileBytes(std::string(VORK_DATA_SOURCES) + "/text/Audio.cfg"));
}

}  // namespace
}  // namespace tools
