#include "tools/databuilder/CourseMatrix.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "engine/Trigonom.h"
#include "tools/databuilder/Output.h"
#include "tools/databuilder/SourceText.h"

namespace tools {

namespace {

constexpr int kGroundColumnFirst = -10;
constexpr int kGroundColumnLast = 10;
constexpr int kSetUpRows = 21;  // the ring of ground rows the set-up makes, steps 0..20000

constexpr const char* kRuleNames[kGroundRules] = {"valley", "plain", "chasm", "wave", "highland", "tunnel", "sky", "gorge"};

constexpr std::int16_t kNoFloor = -20000;
constexpr std::int16_t kNoCeiling = 20000;

// The scenery's own position over the random table, from 0 at the course start.
class SceneryRandom {
public:
    explicit SceneryRandom(const RandomTable& table) : table_(table) {}
    int next(int n)
    {
        if (n <= 0)
            return 0;
        const std::uint32_t value = table_[counter_ % engine::kRandomTableSize];
        ++counter_;
        return static_cast<int>(value % static_cast<std::uint32_t>(n));
    }

private:
    const RandomTable& table_;
    std::uint32_t counter_ = 0;
};

// What one row of a generator needs from the course: the step it stands for, whether the set-up makes it, and the
// event the generator reads.
struct RowContext {
    int step = 0;
    int event = 0;
};

// One column of a row: the numbers it draws, in the generator's order, and what the matrix needs of its vertex.
void makeColumn(GroundRule rule, const RowContext& row, int c, SceneryRandom& random, GroundRow& out)
{
    float& x = out.x[c + kCourseLineColumn];
    float& y = out.y[c + kCourseLineColumn];
    switch (rule) {
    case GroundRule::Valley:
        if (c < -2 || c > 2)
            random.next(100);  // cloud bit
        if (c >= -1 && c <= 1) {
            x = static_cast<float>((500 - random.next(200)) * c);
            y = 0;
        } else if (c == -2 || c == 2) {
            x = static_cast<float>(c / 2 * (random.next(400) + 600));
            y = 600;
        } else {
            const int a = random.next(400), b = random.next(500);
            x = static_cast<float>(c < 0 ? (c + 3) * 1500 - 800 - b : (c - 3) * 1500 + 800 + b);
            y = static_cast<float>(a + 1000);
        }
        break;
    case GroundRule::Gorge:
        if (c == -2 || c == 2)
            random.next(100);
        // Nothing is drawn beyond the banks: the bank tops stand for it.
        x = static_cast<float>(c >= -1 && c <= 1 ? 500 * c : c < 0 ? -800 - (-2 - c) : 800 + (c - 2));
        y = c >= -1 && c <= 1 ? 0.f : 1000.f;
        break;
    case GroundRule::Chasm: {
        if (c < -2 || c > 2)
            random.next(100);
        if (c != -1 && c != 1)
            random.next(100);
        const int e = row.event;
        y = 0;
        if (c == 0) {
            y = -15000;
        } else if (c == -1) {
            x = out.leftEdge = e > 0 ? static_cast<float>(-e * 150 - random.next(300) + 150) : 0.f;
        } else if (c == 1) {
            x = out.rightEdge = e > 0 ? static_cast<float>(e * 150 + random.next(300) - 150) : 0.f;
        } else {
            x = static_cast<float>(c < 0 ? (c + 1) * 2200 : (c - 1) * 2200);
        }
        break;
    }
    case GroundRule::Tunnel:
        // The tunnel's floor; its walls and roof stand above it.
        out.tunnelWidth = static_cast<float>(row.event + 4) * 0.125f;
        x = static_cast<float>(c * 2000);
        y = 0;
        break;
    case GroundRule::Wave:
        x = static_cast<float>(c * 2000);
        y = 0;
        break;
    case GroundRule::Plain:
    case GroundRule::Highland:
    case GroundRule::Sky:
        throw std::logic_error("the square-cell grounds are the stage's own");
    }
}

bool isStagesOwnGround(GroundRule rule)
{
    return rule == GroundRule::Plain || rule == GroundRule::Highland || rule == GroundRule::Sky;
}

stage::Stage::GroundRowMaker rowMakerOf(GroundRule rule)
{
    switch (rule) {
    case GroundRule::Plain: return &stage::Stage::createPlainRow;
    case GroundRule::Highland: return &stage::Stage::createHighlandRow;
    case GroundRule::Sky: return &stage::Stage::createSkyRow;
    default: throw std::logic_error("not one of the stage's own grounds");
    }
}

// The stage's own ground flown along the whole course: the rows it makes (its set-up's 21, then one every 1000
// steps), and, when `matrix` is given, what its matrix tool leaves at the row of every tenth step. The matrix rows
// behind the course start come from the set-up's ring, read as the tool would read it at those steps.
std::vector<GroundRow> flyStageGround(const CoursePath& path, GroundRule rule, const RandomTable& table,
                                      stage::StageHitCheckingMatrix* matrix)
{
    const GameTables tables(&table);
    const std::unique_ptr<stage::Stage> stage = stageWithCourse(path.commands(), path.startHeight(), static_cast<int>(rule));
    stage->hitMatrix.setDefault();
    stage->initCourse(0);
    std::vector<GroundRow> rows(kGroundRowCount);
    auto readRow = [&](int index) {
        const int ringRow = index % kSetUpRows;
        GroundRow& row = rows[static_cast<std::size_t>(index)];
        for (int c = kGroundColumnFirst; c <= kGroundColumnLast; ++c) {
            row.x[c + kCourseLineColumn] = static_cast<float>(c) * stage::kSquareCellSize;
            row.y[c + kCourseLineColumn] = stage->groundGrid[stage::groundIndex(ringRow, c)].y;
        }
    };
    for (int r = 0; r < kSetUpRows; ++r)
        readRow(r);
    auto runTool = [&]() {
        stage->rebuildValleyProfile(stage::Stage::ValleyProfileKind::Copy);
        stage->raiseMatrixFloorsToGround();
    };
    if (matrix) {
        for (int s = 0; s < kCourseStartStep; s += kStepsPerMatrixRow) {
            stage->currentStep = s;
            runTool();
        }
        stage->currentStep = kCourseStartStep;
    }
    const int lastStep = matrix ? kMatrixSteps - kStepsPerMatrixRow : (kGroundRowCount - 1) * kGroundRowSteps - kCourseAhead;
    const stage::Stage::GroundRowMaker createRow = rowMakerOf(rule);
    for (;;) {
        if (matrix && stage->currentStep % kStepsPerMatrixRow == 0)
            runTool();
        if (stage->currentStep >= lastStep)
            break;
        stage->advanceCourseStep(createRow);
        const int made = stage->currentStep / kGroundRowSteps + kCourseAhead / kGroundRowSteps;
        if (stage->currentStep % kGroundRowSteps == 0 && made < kGroundRowCount)
            readRow(made);
    }
    if (matrix)
        *matrix = stage->hitMatrix;
    return rows;
}

std::int16_t truncated(float value)
{
    return static_cast<std::int16_t>(std::clamp(std::trunc(value), -20000.f, 20000.f));
}

float interpolate(float a, float b, float t)
{
    return a + (b - a) * t;
}

}  // namespace

const char* groundRuleName(GroundRule rule)
{
    return kRuleNames[static_cast<int>(rule)];
}

GroundRule groundRuleOfStage(int stage)
{
    if (stage < 0 || stage >= kGroundRules)
        throw std::out_of_range("stages are numbered 0..7");
    return static_cast<GroundRule>(stage);
}

RandomTable defaultRandomTable()
{
    std::uint32_t made[engine::kRandomTableSize];
    engine::Trigonom::makeRandomTable(made, engine::kRandomTableSeed);
    RandomTable table {};
    std::copy(std::begin(made), std::end(made), table.begin());
    return table;
}

std::vector<GroundRow> makeGroundRows(const CoursePath& path, GroundRule rule, const RandomTable& table)
{
    if (isStagesOwnGround(rule))
        return flyStageGround(path, rule, table, nullptr);
    std::vector<GroundRow> rows(kGroundRowCount);
    SceneryRandom random(table);
    // The set-up's rows, column by column (the tunnel's row by row, but it draws nothing). The chasm's set-up rows
    // all take the event the set-up leaves at its last step; the tunnel's take each row's own.
    const int setUpEvent = path.at(kSetUpSteps).event;
    for (int c = kGroundColumnFirst; c <= kGroundColumnLast; ++c)
        for (int r = 0; r < kSetUpRows; ++r) {
            const int step = r * kGroundRowSteps;
            const RowContext row {step, rule == GroundRule::Chasm ? setUpEvent : path.at(step).event};
            makeColumn(rule, row, c, random, rows[static_cast<std::size_t>(r)]);
        }
    for (int r = kSetUpRows; r < kGroundRowCount; ++r) {
        const int step = r * kGroundRowSteps;
        const RowContext row {step, path.at(step).event};
        for (int c = kGroundColumnFirst; c <= kGroundColumnLast; ++c)
            makeColumn(rule, row, c, random, rows[static_cast<std::size_t>(r)]);
    }
    return rows;
}

float groundSurfaceAt(const std::vector<GroundRow>& rows, float x, int step)
{
    auto across = [x](const GroundRow& row) {
        // The columns run from -10 to +10 in rising x, except where a chasm or valley edge folds back onto the course
        // line; the first pair that spans x gives the height.
        if (x <= row.x[0])
            return row.y[0];
        for (int c = 1; c < kGroundColumns; ++c)
            if (x <= row.x[c] && row.x[c] > row.x[c - 1])
                return row.y[c - 1] + (row.y[c] - row.y[c - 1]) * (x - row.x[c - 1]) / (row.x[c] - row.x[c - 1]);
        return row.y[kGroundColumns - 1];
    };
    const std::size_t block = static_cast<std::size_t>(step / kGroundRowSteps);
    const float t = static_cast<float>(step % kGroundRowSteps) / static_cast<float>(kGroundRowSteps);
    return interpolate(across(rows.at(block)), across(rows.at(block + 1)), t);
}

void buildTerrainMatrix(const CoursePath& path, GroundRule rule, const RandomTable& random,
                        stage::StageHitCheckingMatrix& matrix)
{
    if (isStagesOwnGround(rule)) {
        flyStageGround(path, rule, random, &matrix);
        return;
    }
    matrix.setDefault();
    const std::vector<GroundRow> rows = makeGroundRows(path, rule, random);
    for (int m = 0; m < stage::kMatrixRows; ++m) {
        const int step = m * kStepsPerMatrixRow;
        const GroundRow& here = rows[static_cast<std::size_t>(step / kGroundRowSteps)];
        const GroundRow& next = rows[static_cast<std::size_t>(step / kGroundRowSteps + 1)];
        const float t = static_cast<float>(step % kGroundRowSteps) / static_cast<float>(kGroundRowSteps);
        for (int k = -20; k < 20; ++k) {
            std::int16_t& floor = matrix.floor[m][k + 20];
            std::int16_t& ceiling = matrix.ceiling[m][k + 20];
            const float x = static_cast<float>(k * 20 + 10);
            auto raiseFloor = [&](std::int16_t to) { floor = std::max(floor, to); };
            switch (rule) {
            case GroundRule::Valley:
            case GroundRule::Gorge:
                raiseFloor(0);
                break;
            case GroundRule::Wave:
                // The waves reach 10 above the sea.
                if (floor < 0)
                    floor = 10;
                break;
            case GroundRule::Chasm:
                if (x < interpolate(here.leftEdge, next.leftEdge, t) || x > interpolate(here.rightEdge, next.rightEdge, t))
                    raiseFloor(0);
                break;
            case GroundRule::Tunnel:
                raiseFloor(0);
                ceiling = std::min(ceiling, truncated(1000.f * interpolate(here.tunnelWidth, next.tunnelWidth, t)));
                break;
            case GroundRule::Plain:
            case GroundRule::Highland:
            case GroundRule::Sky:
                throw std::logic_error("the square-cell grounds are the stage's own");
            }
        }
    }
}

StageGround::StageGround(const CoursePath& path, GroundRule rule, const RandomTable& random)
    : matrix_(std::make_unique<stage::StageHitCheckingMatrix>())
{
    if (isStagesOwnGround(rule)) {
        rows_ = flyStageGround(path, rule, random, matrix_.get());
        return;
    }
    rows_ = makeGroundRows(path, rule, random);
    buildTerrainMatrix(path, rule, random, *matrix_);
}

std::optional<float> StageGround::standingHeightAt(float x, int step) const
{
    const std::int16_t floor = matrix_->floorAt(stage::StageHitCheckingMatrix::cellAt(x, 2.f * static_cast<float>(step)));
    if (floor <= kNoFloor)
        return std::nullopt;
    return std::max(static_cast<float>(floor), surfaceAt(x, step));
}

std::optional<ClearanceFault> findClearanceFault(const CoursePath& path, const stage::StageHitCheckingMatrix& matrix,
                                                 int firstStep, int lastStep)
{
    const int firstColumn = static_cast<int>((-kShipReachX + stage::kMatrixHalfWidth) / stage::kMatrixCellSize);
    const int lastColumn = static_cast<int>((kShipReachX + stage::kMatrixHalfWidth) / stage::kMatrixCellSize) - 1;
    firstStep = std::max(firstStep, 0);
    lastStep = std::min(lastStep, kMatrixSteps - 1);
    int sideViewUntil = -1;
    for (int s = firstStep - kSideViewEaseSteps; s <= lastStep; ++s) {
        if (s < 0)
            continue;
        const CoursePathStep& step = path.at(s);
        if (step.camera == 1)
            sideViewUntil = s + kSideViewEaseSteps;
        if (s < firstStep)
            continue;
        const float margin = s <= sideViewUntil ? kSideViewBoxHalfHeight : kCourseViewBoxHalfHeight;
        const float z = 2.f * static_cast<float>(s);
        const int firstRow = std::max(0, static_cast<int>((z - kShipReachZ) / stage::kMatrixCellSize));
        const int lastRow = std::min(stage::kMatrixRows - 1, static_cast<int>((z + kShipReachZ) / stage::kMatrixCellSize));
        for (int row = firstRow; row <= lastRow; ++row)
            for (int column = firstColumn; column <= lastColumn; ++column) {
                const int floor = matrix.floor[row][column], ceiling = matrix.ceiling[row][column];
                const bool low = step.height - margin <= static_cast<float>(floor);
                const bool high = step.height + margin >= static_cast<float>(ceiling);
                if (low || high)
                    return ClearanceFault {s,        step.height, margin,
                                           high,     high ? ceiling : floor,
                                           static_cast<float>(column) * stage::kMatrixCellSize - stage::kMatrixHalfWidth +
                                               stage::kMatrixCellSize / 2,
                                           step.command};
            }
    }
    return std::nullopt;
}

std::string describeClearanceFault(const ClearanceFault& fault)
{
    char text[240];
    std::snprintf(text, sizeof text,
                  "at step %d the path (height %.1f) comes within %.0f of the %s (%d at x %.0f): ships flying there "
                  "take terrain damage",
                  fault.step, static_cast<double>(fault.pathHeight), static_cast<double>(fault.margin),
                  fault.ceiling ? "ceiling" : "floor", fault.limit, static_cast<double>(fault.x));
    return text;
}

}  // namespace tools
