// Terrain matrices made from courses by the stages' ground rules, and the course check that flies a course through
// its matrix.

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/TestSupport.h"
#include "tools/databuilder/CourseMatrix.h"
#include "tools/databuilder/GameFiles.h"
#include "tools/databuilder/SourceText.h"

namespace tools {
namespace {

// Command codes, given as the second field of each course command; the chasm test below also
// passes the bare code 32.
constexpr int kSpeed2 = 8, kForward = 1, kHeight0 = 11, kHeight100 = 15, kEvent3 = 34, kEvent4 = 35, kScramble = 37,
              kCameraSide = 40, kCameraCourse = 39;

// Builds a path from the listed commands, starting at `startHeight`, which is 300 unless given.
CoursePath pathOf(std::initializer_list<CourseCommandSource> list, float startHeight = 300.f)
{
    std::vector<CourseCommandSource> commands(list);
    // Closes the list with a MOVE FORWARD at kLastCommandStep that holds the last listed height,
    // so the path flies level past the last real command. The list must not be empty, since back()
    // is read.
    commands.push_back({kLastCommandStep, kForward, commands.back().height, 0});
    return CoursePath(commands, startHeight);
}

// Every draw gives `value`, so each rule that draws numbers takes one fixed shape. For the plain,
// 0 gives floor -50 and 99 gives floor 49, as the cases below expect.
RandomTable constantTable(std::uint32_t value)
{
    RandomTable table {};
    table.fill(value);
    return table;
}

// Entry i holds i, so each number drawn tells how many were drawn before it.
RandomTable countingTable()
{
    RandomTable table {};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<std::uint32_t>(i);
    return table;
}

// Each call fills a fresh matrix from the path, the rule and the table, so no case sees another
// case's terrain.
std::unique_ptr<stage::StageHitCheckingMatrix> matrixOf(const CoursePath& path, GroundRule rule, const RandomTable& table)
{
    auto matrix = std::make_unique<stage::StageHitCheckingMatrix>();
    buildTerrainMatrix(path, rule, table, *matrix);
    return matrix;
}

TEST(CourseMatrix, EachGroundRuleGivesItsFloorAndCeiling)
{
    const CoursePath plain = pathOf({{2000, kSpeed2, 300}, {60000, kForward, 300}});
    // The event state changes when the front reaches step 25000, so the rows from 26000 on are the new size.
    const CoursePath opened = pathOf({{2000, kSpeed2, 300}, {25000, kForward, 300}, {60000, kEvent3, 300}});
    const CoursePath widest = pathOf({{2000, kSpeed2, 300}, {25000, kForward, 300}, {60000, kEvent4, 300}});
    const CoursePath full = pathOf({{2000, kSpeed2, 300}, {5000, kForward, 300}, {60000, kHeight100, 300}});
    const CoursePath flat = pathOf({{2000, kSpeed2, 300}, {5000, kForward, 300}, {60000, kHeight0, 300}});
    // `path` refers to the local paths above, which live until the loop ends; `table` is copied
    // into each case.
    struct Case {
        const char* what;
        const CoursePath& path;
        GroundRule rule;
        RandomTable table;
        int step;
        float x;
        int floor, ceiling;
    };
    const Case cases[] = {
        {"valley floor", plain, GroundRule::Valley, constantTable(0), 30000, -390, 0, 20000},
        {"gorge floor", plain, GroundRule::Gorge, constantTable(0), 30000, 390, 0, 20000},
        {"waves reach 10", plain, GroundRule::Wave, constantTable(0), 99990, -390, 10, 20000},
        {"sky lattice", plain, GroundRule::Sky, constantTable(7), 30000, 10, 0, 20000},
        {"tunnel at event 0", plain, GroundRule::Tunnel, constantTable(0), 30000, 10, 0, 500},
        {"tunnel at event 4", widest, GroundRule::Tunnel, constantTable(0), 40000, 10, 0, 1000},
        {"tunnel tapering", widest, GroundRule::Tunnel, constantTable(0), 25500, 10, 0, 750},
        {"chasm closed", plain, GroundRule::Chasm, constantTable(0), 30000, 10, 0, 20000},
        {"chasm open inside", opened, GroundRule::Chasm, constantTable(0), 40000, 290, -20000, 20000},
        {"chasm open inside, left", opened, GroundRule::Chasm, constantTable(0), 40000, -290, -20000, 20000},
        {"ground beyond the edge", opened, GroundRule::Chasm, constantTable(0), 40000, 310, 0, 20000},
        {"ground beyond the left edge", opened, GroundRule::Chasm, constantTable(0), 40000, -310, 0, 20000},
        {"widest edges", opened, GroundRule::Chasm, constantTable(299), 40000, 390, -20000, 20000},
        {"plain at its lowest", plain, GroundRule::Plain, constantTable(0), 30000, 10, -50, 20000},
        {"plain at its highest", plain, GroundRule::Plain, constantTable(99), 30000, 10, 49, 20000},
        {"highland course line", full, GroundRule::Highland, constantTable(0), 23000, 10, 204, 20000},
        {"highland flattened", flat, GroundRule::Highland, constantTable(0), 30000, 190, 0, 20000},
    };
    for (const Case& c : cases) {
        const auto matrix = matrixOf(c.path, c.rule, c.table);
        // The matrix is looked up at a z of twice the step, so step 30000 is read at z 60000.
        const stage::MatrixCell cell = stage::StageHitCheckingMatrix::cellAt(c.x, 2.f * static_cast<float>(c.step));
        EXPECT_EQ(matrix->floorAt(cell), c.floor) << c.what;
        EXPECT_EQ(matrix->ceilingAt(cell), c.ceiling) << c.what;
    }
}

TEST(CourseMatrix, TheChasmDrawsItsEdgesColumnByColumnInTheSetUpThenRowByRow)
{
    // Event 1 from step 5000: every set-up row opens the chasm by the number its column draws. The set-up draws 336
    // numbers on the eight outer columns left of the chasm and 21 on column -2 before the edges of column -1.
    const CoursePath path = pathOf({{2000, kSpeed2, 300}, {5000, kForward, 300}, {60000, 32, 300}});
    // The edges follow -(n % 300) on the left and n % 300 on the right, with n the number drawn.
    // Row 0's left edge is number 357, which is 336 + 21. The right edges of the set-up rows run
    // from 399 up to 419, one per row.
    const std::vector<GroundRow> rows = makeGroundRows(path, GroundRule::Chasm, countingTable());
    EXPECT_FLOAT_EQ(rows[0].leftEdge, -57.f);
    EXPECT_FLOAT_EQ(rows[1].leftEdge, -58.f);
    EXPECT_FLOAT_EQ(rows[0].rightEdge, 99.f);   // number 399
    EXPECT_FLOAT_EQ(rows[20].rightEdge, 119.f);
    // The set-up used 21 rows of 37 numbers; the first later row draws 17 before its left edge.
    EXPECT_FLOAT_EQ(rows[21].leftEdge, -194.f);  // number 794
    EXPECT_FLOAT_EQ(rows[21].rightEdge, 196.f);
    EXPECT_FLOAT_EQ(rows[22].leftEdge, -(831 % 300) + 0.f);
}

TEST(CourseMatrix, TheDrawnGroundRunsStraightBetweenTheColumnsOfItsRows)
{
    const CoursePath plain = pathOf({{2000, kSpeed2, 300}, {60000, kForward, 300}});
    const CoursePath opened = pathOf({{2000, kSpeed2, 300}, {25000, kForward, 300}, {60000, kEvent3, 300}});
    struct Case {
        const char* what;
        const CoursePath& path;
        GroundRule rule;
        float x;
        float height;
    };
    // With every number 0: the valley's floor reaches 500 out, its banks stand 600 high 600 out and its first hills
    // 1000 high 800 out; the gorge's banks stand 1000 high 800 out; the chasm's edges lie 300 out at event 3.
    const Case cases[] = {
        {"valley floor", plain, GroundRule::Valley, -450, 0},
        {"valley bank", plain, GroundRule::Valley, 550, 300},
        {"valley hill slope", plain, GroundRule::Valley, -700, 800},
        {"gorge bank", plain, GroundRule::Gorge, 650, 500},
        {"beyond the gorge", plain, GroundRule::Gorge, 3000, 1000},
        {"chasm wall", opened, GroundRule::Chasm, 150, -7500},
        {"beside the chasm", opened, GroundRule::Chasm, -1000, 0},
        {"sea", plain, GroundRule::Wave, 1200, 0},
    };
    // Each case builds its own ground with every number 0 and samples the surface at 40000.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(StageGround(c.path, c.rule, constantTable(0)).surfaceAt(c.x, 40000), c.height) << c.what;
}

TEST(CourseMatrix, ThePlainsRunwayLiesFiftyUnderThePath)
{
    // Scramble taken at the front's step 30000: the rows from 31000 on carry the runway on the course line.
    const CoursePath path = pathOf({{2000, kSpeed2, 300}, {30000, kForward, 300}, {60000, kScramble, 300}});
    const auto matrix = matrixOf(path, GroundRule::Plain, constantTable(0));
    // The runway floor is 249 under a path flying at 300.
    EXPECT_EQ(matrix->floorAt(stage::StageHitCheckingMatrix::cellAt(10, 2.f * 40000)), 249);
    // Rows before the scramble keep the plain's lowest floor of -50, as table 0 gives in the first
    // test.
    EXPECT_EQ(matrix->floorAt(stage::StageHitCheckingMatrix::cellAt(10, 2.f * 29000)), -50);
}

TEST(CourseMatrix, TheCourseCheckFindsWhereThePathComesTooCloseToTheTerrain)
{
    struct Case {
        const char* what;
        CoursePath path;
        GroundRule rule;
        // A found fault must fall at a step in [faultFrom, faultTo]. `ceiling` tells whether the
        // path came too close to the ceiling rather than the floor.
        int faultFrom, faultTo;  // -1: no fault
        bool ceiling;
    };
    // The build error below reports clearance within 75. Flying at 50 over the valley's 0 floor
    // faults, and flying at 100 over the gorge passes when seen from behind. Under the tunnel's
    // 500 ceiling, 400 passes and 460 faults on the ceiling. The same 100-high gorge flight faults
    // at exactly step 40001 once the camera turns to the side.
    const Case cases[] = {
        {"high over the valley", pathOf({{2000, kSpeed2, 300}, {60000, kForward, 300}}), GroundRule::Valley, -1, -1, false},
        {"dives into the valley floor",
         pathOf({{2000, kSpeed2, 300}, {30000, kForward, 300}, {34000, kForward, 50}, {60000, kForward, 300}}),
         GroundRule::Valley, 30000, 34000, false},
        {"low, seen from behind", pathOf({{2000, kSpeed2, 100}, {60000, kForward, 100}}, 100.f), GroundRule::Gorge,
         -1, -1, false},
        {"low, seen from the side",
         pathOf({{2000, kSpeed2, 100}, {40000, kForward, 100}, {45000, kCameraSide, 100}, {60000, kCameraCourse, 100}},
                100.f),
         GroundRule::Gorge, 40001, 40001, false},
        {"under the tunnel roof", pathOf({{2000, kSpeed2, 400}, {60000, kForward, 400}}, 400.f), GroundRule::Tunnel,
         -1, -1, false},
        {"into the tunnel roof",
         pathOf({{2000, kSpeed2, 400}, {30000, kForward, 400}, {33000, kForward, 460}, {60000, kForward, 460}}, 400.f),
         GroundRule::Tunnel, 30000, 33000, true},
    };
    for (const Case& c : cases) {
        const auto matrix = matrixOf(c.path, c.rule, constantTable(0));
        // Only steps 10000 through 60000 are checked.
        const auto fault = findClearanceFault(c.path, *matrix, 10000, 60000);
        if (c.faultFrom < 0) {
            // Google Test builds the streamed message only when the expectation fails, so `*fault`
            // is read only when a fault was found.
            EXPECT_FALSE(fault) << c.what << ": " << describeClearanceFault(*fault);
            continue;
        }
        ASSERT_TRUE(fault) << c.what;
        EXPECT_GE(fault->step, c.faultFrom) << c.what;
        EXPECT_LE(fault->step, c.faultTo) << c.what;
        EXPECT_EQ(fault->ceiling, c.ceiling) << c.what;
    }
}

const char* const kCourseHead =
    "sky-top 0.3 0.4 0.6\nsky-middle 0.5 0.6 0.8\nsky-horizon 0.6 0.7 0.8\nfog 0.6 0.7 0.8\nfog-range 1500 9000\n"
    "light 1 1 1 direction 0.602 -0.201 0.773\nplanar-scale 200\nboss-time 90\nclouds 800 300 1500\n"
    "horizon-band 1\nside-view-yaw 900\n";  // 11 lines

// Compiles the matrix source into the scratch output. It returns the described SourceError, or "no
// error" if the compile succeeds. Exceptions of any other type propagate.
std::string errorOf(const testsupport::ScratchFolder& scratch, const std::string& matrixSource)
{
    try {
        compileMatrix(SourceText::fromString(scratch.file("stages/Matrix8.txt"), matrixSource),
                      scratch.file("out/Stage/Matrix8.dat"));
    } catch (const SourceError& error) {
        return describe(error);
    }
    return "no error";
}

TEST(CourseMatrix, TheBuildFailsAtTheCommandWhosePathScrapesTheTerrain)
{
    testsupport::ScratchFolder scratch;
    const std::string tail = "command 60000 300 MOVE FORWARD\ncommand 62000 300 BOSS MODE START!\n"
                             "command end 300 MOVE FORWARD\nspawn 40000 type 57 pattern 60 x 0 y 40\n";
    // The start height and the first two commands all share `height`, so the whole stretch up to
    // step 30000 flies at that height.
    auto course = [&](const char* height, const std::string& more) {
        return std::string(kCourseHead) + "start-height " + height + "\ncommand 2000 " + height + " SPEED 2\n" +
               "command 30000 " + height + " MOVE FORWARD\n" + tail + more;
    };
    struct Case {
        std::string course;
        const char* matrix;
        std::string error;  // after the file name; "" for no error
        const char* errorFile;
    };
    const Case cases[] = {
        {course("70", ""), "course Course8.txt\nground gorge\n",
         ":14: error: at step 10000 the path (height 70.0) comes within 75 of the floor (0 at x -190): ships flying "
         "there take terrain damage",
         "stages/Course8.txt"},
        // A stretch set by hand over the rule is checked too.
        {course("300", ""), "course Course8.txt\nground gorge\nrows 45000 45999 columns 5 34 floor 0 ceiling 350\n",
         ":15: error: at step 44940 the path (height 300.0) comes within 75 of the ceiling (350 at x -190): ships "
         "flying there take terrain damage",
         "stages/Course8.txt"},
        // An enemy that starts under the floor crashes as soon as it tests the terrain.
        {course("300", "spawn 30000 type 10 pattern 1 x 0 height -5\n"), "course Course8.txt\nground gorge\n",
         ":19: error: the actor spawned at step 30000 starts at height -5, outside the terrain (floor 0, ceiling "
         "20000): it crashes once it is 15 ticks old",
         "stages/Course8.txt"},
        {course("300", ""), "course Course8.txt\nground valley\n",
         ":2: error: stage 7 has the gorge ground, not 'valley'", "stages/Matrix8.txt"},
        {course("300", ""), "course Course8.txt\n", ":1: error: 'course' and 'ground' go together",
         "stages/Matrix8.txt"},
        {course("300", ""), "course Course8.txt\nground gorge\n", "", ""},
    };
    for (const Case& c : cases) {
        // The same course file is overwritten for each case before compiling.
        scratch.write("stages/Course8.txt", c.course);
        // Each error is expected to start with the scratch path of the file it names.
        const std::string expected = c.error.empty() ? "no error" : scratch.file(c.errorFile) + c.error;
        EXPECT_EQ(errorOf(scratch, c.matrix), expected) << c.matrix;
    }
    auto matrix = std::make_unique<stage::StageHitCheckingMatrix>();
    // The final case compiles without error, so this reads its output.
    matrix->loadFrom("out\\Stage\\Matrix8.dat");
    // Z 60000 is step 30000, where the gorge floor is 0.
    EXPECT_EQ(matrix->floorAt(stage::StageHitCheckingMatrix::cellAt(0, 60000)), 0);
}

}  // namespace
}  // namespace tools
