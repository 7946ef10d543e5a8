// The terrain matrices the build made, read with the stage's own reader: each agrees with its ground's rule, each is
// what the game's own matrix tool writes flying the built course, and each shipped course flies clear of its matrix.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "host/DataPath.h"
#include "stage/Stage.h"
#include "stage/StageHitCheckingMatrix.h"
#include "tests/tools/BuiltCourse.h"
#include "tools/databuilder/CourseMatrix.h"
#include "tools/databuilder/CourseSource.h"

namespace tools {
namespace {

const std::string kDataDir = VORK_DATA_DIR;
const std::string kSources = VORK_DATA_SOURCES;

std::unique_ptr<stage::StageHitCheckingMatrix> builtMatrix(int k)
{
    auto matrix = std::make_unique<stage::StageHitCheckingMatrix>();
    const std::string previous = host::dataFolder();
    host::setDataFolder(kDataDir);
    matrix->loadFrom(("Stage\\Matrix" + std::to_string(k) + ".dat").c_str());
    host::setDataFolder(previous);
    return matrix;
}

CourseSource shippedCourse(int k)
{
    return compileCourse(SourceText::load(kSources + "/stages/Course" + std::to_string(k) + ".txt"), k - 1);
}

TEST(BuiltMatrices, AgreeWithTheirGroundsRulesAtSamplePoints)
{
    struct Case {
        const char* what;
        int matrix;
        int step;
        float x;
        int floor, ceiling;
    };
    const Case cases[] = {
        {"valley floor", 1, 60000, -390, 0, 20000},
        {"chasm closed to within 300 at event 1", 3, 12000, 390, 0, 20000},
        {"chasm closed to within 300 at event 1, left", 3, 12000, -390, 0, 20000},
        {"chasm open on the course line at event 1", 3, 12000, 0, -20000, 20000},
        {"chasm open at least 300 out at event 3", 3, 50000, -290, -20000, 20000},
        {"waves", 4, 40000, 10, 10, 20000},
        {"waves at the last row", 4, 99995, 390, 10, 20000},
        {"tunnel at event 0", 6, 12000, 0, 0, 500},
        {"tunnel at event 3", 6, 50000, -390, 0, 875},
        {"sky", 7, 40000, 10, 0, 20000},
        {"gorge floor", 8, 40000, 390, 0, 20000},
    };
    for (const Case& c : cases) {
        const auto matrix = builtMatrix(c.matrix);
        const stage::MatrixCell cell = stage::StageHitCheckingMatrix::cellAt(c.x, 2.f * static_cast<float>(c.step));
        EXPECT_EQ(matrix->floorAt(cell), c.floor) << c.what;
        EXPECT_EQ(matrix->ceilingAt(cell), c.ceiling) << c.what;
    }
}

TEST(BuiltMatrices, EachIsWhatTheMatrixToolWritesFlyingItsCourse)
{
    const GameTables tables;
    for (int k = 1; k <= 8; ++k) {
        const std::unique_ptr<stage::Stage> stage = stageWithBuiltCourse(k);
        stage->hitMatrix.setDefault();
        stage->initCourse(0);
        stage->matrixToolMode = 1;
        // A held tick runs the tool at the course start; then ten steps a tick, so that the tool writes the row of
        // every tenth step, as the builder runs it, to the matrix's last row.
        stage->courseHalt = 1;
        stage->updateCourse();
        stage->courseHalt = 0;
        while (stage->currentStep < kMatrixSteps - kStepsPerMatrixRow) {
            stage->stepModifier = kStepsPerMatrixRow - stage->pathSpeed[stage::pathIndex(stage->currentStep)];
            stage->updateCourse();
            ASSERT_EQ(stage->currentStep % kStepsPerMatrixRow, 0);
        }
        // The rows behind the course start are never read: the floor lookup answers 0 up to course z 20000.
        const auto built = builtMatrix(k);
        int rowsDiffering = 0;
        for (int row = kCourseStartStep / kStepsPerMatrixRow; row < stage::kMatrixRows; ++row)
            rowsDiffering += !std::equal(std::begin(built->floor[row]), std::end(built->floor[row]),
                                         std::begin(stage->hitMatrix.floor[row])) ||
                             !std::equal(std::begin(built->ceiling[row]), std::end(built->ceiling[row]),
                                         std::begin(stage->hitMatrix.ceiling[row]));
        EXPECT_EQ(rowsDiffering, 0) << "matrix " << k;
    }
}

TEST(BuiltMatrices, TheSquareCellGroundsStayWithinTheirGeneratorsHeights)
{
    struct Case {
        int matrix;
        int lowest, highest;
    };
    // The plain's course line lies within the height percentage (50) either side of 0; the highland's course line
    // within half its table's heights and numbers, 0..(1500 + 749) / 2, 3000 on the columns further out.
    const Case cases[] = {{2, -50, 49}, {5, 0, 1124}};
    for (const Case& c : cases) {
        const auto matrix = builtMatrix(c.matrix);
        int lowest = 20000, highest = -20000;
        for (int row = 1000; row < stage::kMatrixRows; ++row)
            for (int column = 0; column < stage::kMatrixColumns; ++column) {
                lowest = std::min<int>(lowest, matrix->floor[row][column]);
                highest = std::max<int>(highest, matrix->floor[row][column]);
                EXPECT_EQ(matrix->ceiling[row][column], 20000);
            }
        EXPECT_GE(lowest, c.lowest) << c.matrix;
        EXPECT_LE(highest, c.highest) << c.matrix;
        EXPECT_LT(lowest, highest) << c.matrix << ": the ground varies";
    }
}

TEST(BuiltMatrices, EveryShippedCourseFliesClearOfItsMatrix)
{
    for (int k = 1; k <= 8; ++k) {
        const CourseSource course = shippedCourse(k);
        const auto fault =
            findClearanceFault(course.path, *builtMatrix(k), playStartStep(k - 1), course.path.stageEndStep());
        EXPECT_FALSE(fault) << "course " << k << ": " << describeClearanceFault(*fault);
        EXPECT_GE(course.path.stageEndStep(), playStartStep(k - 1)) << "course " << k;
    }
}

}  // namespace
}  // namespace tools
