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

stage::Stage::GroundRowMaker rowMakerOf(GroundRule rule)
{
    switch (rule) {
    case GroundRule::Valley: return &stage::Stage::createValleyRow;
    case GroundRule::Plain: return &stage::Stage::createPlainRow;
    case GroundRule::Chasm: return &stage::Stage::createChasmRow;
    case GroundRule::Wave: return nullptr;
    case GroundRule::Highland: return &stage::Stage::createHighlandRow;
    case GroundRule::Tunnel: return &stage::Stage::createTunnelRow;
    case GroundRule::Sky: return &stage::Stage::createSkyRow;
    case GroundRule::Gorge: return &stage::Stage::createGorgeRow;
    }
    throw std::logic_error("no such ground");
}

// What the matrix and the things standing on the ground need of ring row `ringRow`, made for path index `pathAt`:
// each column's lateral place before the row was turned, and its height. The square cells lie 2000 apart; the sea
// and the tunnel's floor are level at 0 (the sea makes no rows, and the tunnel's floor spans its walls' feet).
GroundRow readGroundRow(const stage::Stage& stage, GroundRule rule, int ringRow, int pathAt)
{
    GroundRow row;
    for (int c = kGroundColumnFirst; c <= kGroundColumnLast; ++c) {
        float& x = row.x[c + kCourseLineColumn];
        float& y = row.y[c + kCourseLineColumn];
        const engine::Vector3& v = stage.groundGrid[stage::groundIndex(ringRow, c)];
        switch (rule) {
        case GroundRule::Plain:
        case GroundRule::Highland:
        case GroundRule::Sky:
            x = static_cast<float>(c) * stage::kSquareCellSize;
            y = v.y;
            break;
        case GroundRule::Wave:
        case GroundRule::Tunnel:
            x = static_cast<float>(c) * stage::kSquareCellSize;
            y = 0;
            break;
        case GroundRule::Valley:
        case GroundRule::Chasm:
        case GroundRule::Gorge: {
            engine::Vector3 local {v.x - stage.path[pathAt].x, 0, v.z - stage.path[pathAt].z};
            engine::rotateByAxis(local, engine::kAxisZX, -static_cast<int>(stage.pathYaw[pathAt]));
            // Every lateral place these grounds make is a whole number: rounding takes off the turn's float error.
            x = std::round(local.x);
            y = v.y;
            break;
        }
        }
    }
    if (rule == GroundRule::Chasm) {
        row.leftEdge = stage.chasmLeftEdge(ringRow);
        row.rightEdge = stage.chasmRightEdge(ringRow);
    }
    if (rule == GroundRule::Tunnel)
        row.tunnelWidth = stage.tunnelWidth(ringRow);
    return row;
}

// The stage's own ground flown along the whole course: the rows it makes (its set-up's 21, then one every 1000
// steps), and, when `matrix` is given, what its matrix tool leaves at the row of every tenth step. The tool runs as a
// course tick held still would run it, at the end of the ground's own update. The matrix rows behind the course
// start come from the set-up's ring, read as the tool would read it at those steps.
std::vector<GroundRow> flyStageGround(const CoursePath& path, GroundRule rule, const RandomTable& table,
                                      stage::StageHitCheckingMatrix* matrix)
{
    const GameTables tables(&table);
    const std::unique_ptr<stage::Stage> stage = stageWithCourse(path.commands(), path.startHeight(), static_cast<int>(rule));
    stage->hitMatrix.setDefault();
    stage->initCourse(0);
    std::vector<GroundRow> rows(kGroundRowCount);
    for (int r = 0; r < kSetUpRows; ++r)
        rows[static_cast<std::size_t>(r)] = readGroundRow(*stage, rule, r, r * kGroundRowSteps);
    auto runTool = [&]() {
        stage->courseHalt = 1;
        stage->updateScenery();
        stage->courseHalt = 0;
    };
    if (matrix) {
        stage->matrixToolMode = 1;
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
            rows[static_cast<std::size_t>(made)] =
                readGroundRow(*stage, rule, stage->newGroundRow(), stage->newGroundRowPath());
    }
    if (matrix)
        *matrix = stage->hitMatrix;
    return rows;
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
    return flyStageGround(path, rule, table, nullptr);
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
    flyStageGround(path, rule, random, &matrix);
}

StageGround::StageGround(const CoursePath& path, GroundRule rule, const RandomTable& random)
    : matrix_(std::make_unique<stage::StageHitCheckingMatrix>())
{
    rows_ = flyStageGround(path, rule, random, matrix_.get());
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
