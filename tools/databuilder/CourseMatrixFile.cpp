// The terrain matrix sources and files: a stage's matrix made from its course by its ground rule, the stretches a
// source sets by hand, the course check, and the readable dump.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "engine/EngineLimits.h"
#include "stage/StageHitCheckingMatrix.h"
#include "tools/databuilder/CourseMatrix.h"
#include "tools/databuilder/CourseSource.h"
#include "tools/databuilder/GameFiles.h"
#include "tools/databuilder/Output.h"

namespace tools {

namespace {

// Bounds every height a source gives, inclusive on both sides (-20000..20000), so each accepted
// value fits an int16 without wrapping.
constexpr int kHeightLimit = 20000;
// Spawns whose actor type is this value or above are skipped by the spawn-in-terrain check below.
constexpr int kFirstTerrainFreeType = 50;

// The stage index of a course source named "Course<1..8>.txt", or -1.
int stageOfCourseName(const std::string& name)
{
    // The name must be exactly eleven characters: "Course", one digit from 1 to 8, then ".txt".
    // For example, "Course3.txt" gives '3' - '1' = 2, while "Course9.txt" and the twelve-character
    // "Course10.txt" both give -1.
    if (name.size() != 11 || name.compare(0, 6, "Course") != 0 || name.compare(7, 4, ".txt") != 0 || name[6] < '1' ||
        name[6] > '8')
        return -1;
    return name[6] - '1';
}

// The last step the ships fly: where the stage end fires, or the last record that has a step.
int lastFlownStep(const CourseSource& course)
{
    // A negative stage-end step means none was found. The last record is then skipped and the
    // second-to-last record's step is used. With fewer than two records, the result falls back to
    // kCourseStartStep.
    if (course.path.stageEndStep() >= 0)
        return course.path.stageEndStep();
    return course.commands.size() >= 2 ? course.commands[course.commands.size() - 2].step : kCourseStartStep;
}

}  // namespace

// Works in two passes over the source lines. The first pass only finds "course" and "ground" and,
// if both are present, builds the matrix from the course. The second pass applies "floor",
// "ceiling" and "rows" entries in source order, so each entry overwrites earlier entries and the
// generated cells. After both passes come the floor-under-ceiling check, the course and spawn
// checks when a course is given, and the write.
void compileMatrix(const SourceText& source, const std::string& outputPath)
{
    const auto [folder, name] = stageFolderAndName(outputPath, "a terrain matrix");
    auto matrix = std::make_unique<stage::StageHitCheckingMatrix>();
    // Starts from the open default; with no course, only the hand-written entries change it.
    matrix->setDefault();

    const SourceLine* courseLine = nullptr;
    const SourceLine* groundLine = nullptr;
    for (const SourceLine& line : source.lines()) {
        if (line.tokens.empty())
            continue;
        const std::string& key = line.tokens[0];
        if (key != "course" && key != "ground")
            continue;
        source.expectTokens(line, 2);
        // Binds a reference to whichever pointer the key selects, so a repeated key is caught as a
        // duplicate.
        const SourceLine*& slot = key == "course" ? courseLine : groundLine;
        if (slot)
            source.fail(line, "'" + key + "' was already given");
        slot = &line;
    }
    // True when exactly one of the two keys was given.
    if (!courseLine != !groundLine)
        source.fail(courseLine ? *courseLine : *groundLine, "'course' and 'ground' go together");

    std::unique_ptr<SourceText> courseText;
    CourseSource course;
    int stageIndex = -1;
    if (courseLine) {
        const std::string courseName = courseLine->tokens[1];
        stageIndex = stageOfCourseName(courseName);
        if (stageIndex < 0)
            source.fail(*courseLine, "a course source is named Course<1..8>.txt");
        const GroundRule rule = groundRuleOfStage(stageIndex);
        // The ground word must name the stage's own rule. For example, "Course3.txt" is stage 2,
        // so its ground line must say "chasm".
        if (groundLine->tokens[1] != groundRuleName(rule))
            source.fail(*groundLine, "stage " + std::to_string(stageIndex) + " has the " + groundRuleName(rule) +
                                         " ground, not '" + groundLine->tokens[1] + "'");
        // The course source is looked up beside the matrix source, not in the working folder.
        const std::filesystem::path coursePath = std::filesystem::path(source.path()).parent_path() / courseName;
        // Kept until the end so that clearance and spawn faults can be reported against the course
        // source's own lines.
        courseText = std::make_unique<SourceText>(SourceText::load(coursePath.string()));
        course = compileCourse(*courseText, stageIndex);
        // Overwrites the default matrix with the cells the rule's ground leaves along this course.
        buildTerrainMatrix(course.path, rule, defaultRandomTable(), *matrix);
    }

    // Checks the range before narrowing to int16, so the cast cannot wrap.
    auto height = [&](const SourceLine& line, std::size_t index) {
        const std::int64_t h = source.integer(line, index);
        if (h < -kHeightLimit || h > kHeightLimit)
            source.fail(line, "heights lie in -20000..20000");
        return static_cast<std::int16_t>(h);
    };
    // Both the row bounds and the column bounds are inclusive.
    auto fill = [&](int firstRow, int lastRow, int firstColumn, int lastColumn, std::int16_t floor, std::int16_t ceiling) {
        for (int row = firstRow; row <= lastRow; ++row)
            for (int column = firstColumn; column <= lastColumn; ++column) {
                matrix->floor[row][column] = floor;
                matrix->ceiling[row][column] = ceiling;
            }
    };
    for (const SourceLine& line : source.lines()) {
        if (line.tokens.empty())
            continue;
        const std::string& key = line.tokens[0];
        if (key == "course" || key == "ground")
            continue;
        if (key == "floor" || key == "ceiling") {
            source.expectTokens(line, 2);
            const std::int16_t h = height(line, 1);
            // Sets every cell of every row, replacing the course-built cells and any earlier
            // entry.
            for (int row = 0; row < stage::kMatrixRows; ++row)
                std::fill(std::begin(key == "floor" ? matrix->floor[row] : matrix->ceiling[row]),
                          std::end(key == "floor" ? matrix->floor[row] : matrix->ceiling[row]), h);
        } else if (key == "rows") {
            // The two accepted forms are "rows a b floor f ceiling c" (seven tokens) and the
            // ten-token form with "columns first last" placed after the steps.
            const bool columns = line.tokens.size() > 3 && line.tokens[3] == "columns";
            source.expectTokens(line, columns ? 10 : 7);
            // The index of the "floor" token in whichever form was given.
            const std::size_t at = columns ? 6 : 3;
            if (line.tokens[at] != "floor" || line.tokens[at + 2] != "ceiling")
                source.fail(line, "expected 'rows <from step> <to step> [columns <first> <last>] floor <h> ceiling <h>'");
            const std::int64_t from = source.integer(line, 1), to = source.integer(line, 2);
            // Steps at or beyond kMatrixSteps are rejected, as are reversed ranges.
            if (from < 0 || to < from || to >= kMatrixSteps)
                source.fail(line, "course steps lie in 0..99999, the first not after the last");
            std::int64_t firstColumn = 0, lastColumn = stage::kMatrixColumns - 1;
            if (columns) {
                firstColumn = source.integer(line, 4);
                lastColumn = source.integer(line, 5);
                if (firstColumn < 0 || lastColumn < firstColumn || lastColumn >= stage::kMatrixColumns)
                    source.fail(line, "columns lie in 0..39, the first not after the last");
            }
            // Steps map to rows by integer division, so whole rows holding each end step are
            // filled. For example, "rows 15 27" fills rows 1 and 2, which are steps 10..29.
            fill(static_cast<int>(from / kStepsPerMatrixRow), static_cast<int>(to / kStepsPerMatrixRow),
                 static_cast<int>(firstColumn), static_cast<int>(lastColumn), height(line, at + 1), height(line, at + 3));
        } else {
            source.fail(line, "unknown entry '" + key + "' (course, ground, floor, ceiling, rows)");
        }
    }
    // Runs after every entry, so the check covers the generated and hand-written cells together. A
    // floor equal to its ceiling passes. A fault is reported at the first step of its row.
    for (int row = 0; row < stage::kMatrixRows; ++row)
        for (int column = 0; column < stage::kMatrixColumns; ++column)
            if (matrix->floor[row][column] > matrix->ceiling[row][column])
                source.fail("at step " + std::to_string(row * kStepsPerMatrixRow) + " a floor lies above its ceiling");
    if (courseText) {
        // Checks from the stage's play start to the last flown step. A fault is blamed on the
        // course line of the command whose segment holds the step; lines are 1-based, hence the
        // -1.
        const auto fault = findClearanceFault(course.path, *matrix, playStartStep(stageIndex), lastFlownStep(course));
        if (fault) {
            const int line = course.commands[static_cast<std::size_t>(fault->command)].line;
            courseText->fail(courseText->lines().at(static_cast<std::size_t>(line - 1)), describeClearanceFault(*fault));
        }
        // Enemies test themselves against the terrain from their 15th tick; bosses and items never do.
        for (const SpawnSource& spawn : course.spawns) {
            if (spawn.actorType >= kFirstTerrainFreeType)
                continue;
            // The cell is found from x and z (position[2]).
            const stage::MatrixCell cell = stage::StageHitCheckingMatrix::cellAt(spawn.position[0], spawn.position[2]);
            const int floor = matrix->floorAt(cell), ceiling = matrix->ceilingAt(cell);
            // Fails only when the spawn height is strictly under the floor or over the ceiling;
            // touching either one passes.
            if (static_cast<float>(floor) > spawn.position[1] || static_cast<float>(ceiling) < spawn.position[1])
                courseText->fail(courseText->lines().at(static_cast<std::size_t>(spawn.line - 1)),
                                 "the actor spawned at step " + std::to_string(spawn.step) + " starts at height " +
                                     std::to_string(static_cast<int>(spawn.position[1])) + ", outside the terrain (floor " +
                                     std::to_string(floor) + ", ceiling " + std::to_string(ceiling) +
                                     "): it crashes once it is 15 ticks old");
        }
    }
    std::filesystem::create_directories(std::filesystem::path(outputPath).parent_path());
    writeInDataFolder(folder, [&, n = name] { matrix->saveOn(n.c_str()); });
}

// Writes the base floor and ceiling taken from cell [0][0]. It then groups runs of identical rows
// and, within each run, runs of equal cells, writing "rows" lines only for cells that differ from
// the base. These use the same entries compileMatrix reads.
std::string dumpMatrix(const std::string& path)
{
    const auto [folder, name] = stageFolderAndName(path, "a terrain matrix");
    auto matrix = std::make_unique<stage::StageHitCheckingMatrix>();
    writeInDataFolder(folder, [&, n = name] { matrix->loadFrom(n.c_str()); });
    // The base is whatever cell [0][0] holds, so cells equal to it get no line of their own.
    const std::int16_t baseFloor = matrix->floor[0][0], baseCeiling = matrix->ceiling[0][0];
    std::string text = "# " + name + "\nfloor " + std::to_string(baseFloor) + "\nceiling " + std::to_string(baseCeiling) + "\n";
    auto sameRow = [&](int a, int b) {
        return std::equal(std::begin(matrix->floor[a]), std::end(matrix->floor[a]), std::begin(matrix->floor[b])) &&
               std::equal(std::begin(matrix->ceiling[a]), std::end(matrix->ceiling[a]), std::begin(matrix->ceiling[b]));
    };
    for (int row = 0; row < stage::kMatrixRows;) {
        int end = row;
        while (end + 1 < stage::kMatrixRows && sameRow(row, end + 1))
            ++end;
        const std::string steps =
            "rows " + std::to_string(row * kStepsPerMatrixRow) + " " + std::to_string(end * kStepsPerMatrixRow + 9);
        for (int column = 0; column < stage::kMatrixColumns;) {
            const std::int16_t f = matrix->floor[row][column], c = matrix->ceiling[row][column];
            int last = column;
            while (last + 1 < stage::kMatrixColumns && matrix->floor[row][last + 1] == f &&
                   matrix->ceiling[row][last + 1] == c)
                ++last;
            if (f != baseFloor || c != baseCeiling) {
                // A run that covers all columns is written without a "columns" clause.
                const bool whole = column == 0 && last == stage::kMatrixColumns - 1;
                text += steps + (whole ? "" : " columns " + std::to_string(column) + " " + std::to_string(last)) +
                        " floor " + std::to_string(f) + " ceiling " + std::to_string(c) + "\n";
            }
            column = last + 1;
        }
        row = end + 1;
    }
    return text;
}

}  // namespace tools
