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

// The highland's repeating heights by ring row mod 5 and column mod 5; its number ranges are their halves.
constexpr float kHighlandHeights[5][5] = {{0, 100, 200, 200, 100},
                                          {100, 500, 1000, 2000, 1000},
                                          {200, 1000, 2000, 3000, 1500},
                                          {200, 1500, 3000, 2000, 1000},
                                          {100, 1000, 2000, 1000, 500}};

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
    bool update = false;
    int event = 0;
};

// One column of a row: the numbers it draws, in the generator's order, and what the matrix needs of its vertex.
void makeColumn(GroundRule rule, const CoursePath& path, const RowContext& row, int c, SceneryRandom& random,
                GroundRow& out)
{
    const CoursePathStep& attributes = path.at(row.step);
    const int percent = attributes.heightPercent;
    float& x = out.x[c + kCourseLineColumn];
    float& y = out.y[c + kCourseLineColumn];
    float* const line = out.y + kCourseLineColumn - 1;  // columns -1, 0, +1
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
    case GroundRule::Plain: {
        if (c != 0)
            random.next(100);  // object bit
        random.next(100);      // cloud bit
        const float h = static_cast<float>(percent) * 200.f / 100.f;
        const int a = random.next(static_cast<int>(h));
        x = static_cast<float>(c * 2000);
        y = static_cast<float>(a) - h * 0.5f;
        if (row.update && attributes.scramble == 1 && c == 0)
            y = attributes.height - 50.f;  // the runway under the path
        if (c == 1) {
            // The course line flattens toward column 0 by the height percentage.
            const float y0 = line[1], f = static_cast<float>(percent) / 100.f;
            line[0] = y0 + (line[0] - y0) * f;
            line[2] = y0 + (line[2] - y0) * f;
        }
        break;
    }
    case GroundRule::Highland: {
        if (c != 0)
            random.next(100);
        random.next(100);
        const int i = (row.step / kGroundRowSteps) % kSetUpRows % 5;
        const int j = (c + 10) % 5;
        const int a = random.next(static_cast<int>(kHighlandHeights[i][j]) / 2);
        x = static_cast<float>(c * 2000);
        y = static_cast<float>(a) + kHighlandHeights[i][j];
        if (row.update && attributes.scramble == 1 && c == 0)
            y = attributes.height - 150.f;
        if (c == 1)
            for (int k = 0; k < 3; ++k)
                line[k] *= static_cast<float>(percent) / 100.f;
        break;
    }
    case GroundRule::Sky:
        // A flat lattice; its draws place objects and clouds only.
        x = static_cast<float>(c * 2000);
        y = 0;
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
    }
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
    std::vector<GroundRow> rows(kGroundRowCount);
    SceneryRandom random(table);
    // The set-up's rows, column by column (the tunnel's row by row, but it draws nothing). The chasm's set-up rows
    // all take the event the set-up leaves at its last step; the tunnel's take each row's own.
    const int setUpEvent = path.at(kSetUpSteps).event;
    for (int c = kGroundColumnFirst; c <= kGroundColumnLast; ++c)
        for (int r = 0; r < kSetUpRows; ++r) {
            const int step = r * kGroundRowSteps;
            const RowContext row {step, false, rule == GroundRule::Chasm ? setUpEvent : path.at(step).event};
            makeColumn(rule, path, row, c, random, rows[static_cast<std::size_t>(r)]);
        }
    for (int r = kSetUpRows; r < kGroundRowCount; ++r) {
        const int step = r * kGroundRowSteps;
        const RowContext row {step, true, path.at(step).event};
        for (int c = kGroundColumnFirst; c <= kGroundColumnLast; ++c)
            makeColumn(rule, path, row, c, random, rows[static_cast<std::size_t>(r)]);
    }
    return rows;
}

float groundHeightAt(const std::vector<GroundRow>& rows, float x, int step)
{
    // The depth into the current 1000-step block, as the tool samples it 10 units ahead of the camera.
    const float z = std::clamp(static_cast<float>(10 + 2 * (step % kGroundRowSteps)), -20000.f, 18000.f);
    const int row = static_cast<int>((z + 20000.f) / 2000.f);
    const float dz = z + 20000.f - static_cast<float>(row * 2000);
    // Row 10 of the tool's profile is the block of the camera's step.
    const int block = step / kGroundRowSteps - 10;
    auto Y = [&](int r, int k) {
        return rows.at(static_cast<std::size_t>(block + r)).y[kCourseLineColumn - 1 + k];
    };
    if (x < 0) {
        const float dx = -x;
        if (dx > dz)
            return (Y(row, 0) - Y(row, 1)) * dx / 2000.f + Y(row, 1) + (Y(row + 1, 0) - Y(row, 0)) * dz / 2000.f;
        return (Y(row + 1, 1) - Y(row, 1)) * dz / 2000.f + Y(row, 1) + (Y(row + 1, 0) - Y(row + 1, 1)) * dx / 2000.f;
    }
    const float dx = 2000.f - x;
    if (dx > dz)
        return (Y(row, 1) - Y(row, 2)) * dx / 2000.f + Y(row, 2) + (Y(row + 1, 1) - Y(row, 1)) * dz / 2000.f;
    return (Y(row + 1, 2) - Y(row, 2)) * dz / 2000.f + Y(row, 2) + (Y(row + 1, 1) - Y(row + 1, 2)) * dx / 2000.f;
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
                raiseFloor(truncated(groundHeightAt(rows, x, step)));
                break;
            }
        }
    }
}

StageGround::StageGround(const CoursePath& path, GroundRule rule, const RandomTable& random)
    : rows_(makeGroundRows(path, rule, random)), matrix_(std::make_unique<stage::StageHitCheckingMatrix>())
{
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
