// The file work of a stage start: decoding the terrain matrix (1.6 MB of heights) and the course record.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "host/DataPath.h"
#include "stage/StageCourse.h"
#include "stage/StageHitCheckingMatrix.h"

namespace {

// A data folder of its own for the files the benchmarks read.
const std::string& benchFolder()
{
    // The lambda runs once per process, so both benchmarks share one folder. mkdtemp replaces the
    // X's in place; if it fails, the current directory is used instead.
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vork3d-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            return std::string(".");
        return pattern;
    }();
    return folder;
}

// A matrix shaped like a valley: floors rising toward the walls in steps, ceilings open.
void writeValleyMatrix()
{
    auto matrix = std::make_unique<stage::StageHitCheckingMatrix>();
    for (int row = 0; row < stage::kMatrixRows; ++row) {
        for (int column = 0; column < stage::kMatrixColumns; ++column) {
            // The distance from the valley's middle: columns 19 and 20 give 1, column 0 gives 20.
            // Column 0 on row 0 gets a floor of 20 * 20 * 4 - 200 = 1400, and column 19 gets -196.
            // The term (row / 50) % 7 * 10 adds steps from 0 to 60 that repeat every 350 rows.
            const int wall = column < 20 ? 20 - column : column - 19;
            matrix->floor[row][column] = static_cast<std::int16_t>(wall * wall * 4 + (row / 50) % 7 * 10 - 200);
            matrix->ceiling[row][column] = stage::kOpenCeiling;
        }
    }
    // The name is relative; both callers set the data folder before they write.
    matrix->saveOn("Matrix1.dat");
}

void writeCourse()
{
    auto course = std::make_unique<stage::StageCourse>();
    // Zeroes the whole record, so every entry past the counts, and any padding, holds defined
    // bytes when it is saved.
    std::memset(course.get(), 0, sizeof(stage::StageCourse));
    course->commandCount = 400;
    for (int i = 0; i < 400; ++i)
        course->commands[i] = {250 * (i + 1), 1 + i % 40, static_cast<float>(i % 9) * 10.0f};
    course->placementCount = 2000;
    for (int i = 0; i < 2000; ++i)
        course->placements[i] = {i % 600, 10000 + 40 * i, {static_cast<float>(i % 31) * 10.0f, 0.0f, 20000.0f + 80.0f * static_cast<float>(i)}, i % 3600};
    course->spawnCount = 1000;
    for (int i = 0; i < 1000; ++i)
        course->spawns[i] = {3 + i % 40, 11000 + 80 * i, {0.0f, 50.0f, 22000.0f + 160.0f * static_cast<float>(i)}, 0, i % 500};
    course->saveOn("Course1.dat");
}

void BM_MatrixLoad(benchmark::State& state)
{
    // Each benchmark sets the folder and writes its file again before timing, so it does not
    // depend on the other having run.
    host::setDataFolder(benchFolder());
    writeValleyMatrix();
    // The matrix is allocated once on the heap and reused; every iteration overwrites it with the
    // same file.
    auto matrix = std::make_unique<stage::StageHitCheckingMatrix>();
    for (auto _ : state) {
        matrix->loadFrom("Matrix1.dat");
        benchmark::DoNotOptimize(matrix->floor[9999][39]);
    }
}
BENCHMARK(BM_MatrixLoad)->Unit(benchmark::kMillisecond);

void BM_CourseLoad(benchmark::State& state)
{
    host::setDataFolder(benchFolder());
    writeCourse();
    auto course = std::make_unique<stage::StageCourse>();
    for (auto _ : state) {
        course->loadFrom("Course1.dat");
        benchmark::DoNotOptimize(course->spawnCount);
    }
}
BENCHMARK(BM_CourseLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
