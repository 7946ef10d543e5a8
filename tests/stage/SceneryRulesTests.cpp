// The rules every ground shares: the scenery's random sequence, the ring of ground rows and its timing, the cloud
// ring, shading, the scenery objects, the valley profile, the matrix tool's hooks and the strip drawing.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "tests/stage/CourseFixture.h"
#include "tests/stage/GroundGlRecorder.h"

namespace {

using namespace stagetests;
using engine::Color;
using engine::Vector3;
using stage::groundIndex;
using stage::pathIndex;

// Fixture for the rules every ground shares: its helpers lay out a mixed course, step the course,
// take a byte fingerprint of the scenery state and check the cloud ring against the cells' cloud
// flags.
class SceneryRules : public CourseTest {
protected:
    // Turns, height keys, cloud, object and height percentages, scramble and fly, all after the set-up's steps.
    void setMixedCourse(int cloudCode = kCloud100)
    {
        // Each entry pairs a course step with a command; only the cloud code at step 25000 varies
        // with the caller, so the cloud tests see a 0, 50 or 100 percent stretch among the fixed
        // 50 and 0 percent ones.
        setCommands({{0, kSpeed20, 200},
                     {21000, kCloud50, 200},
                     {23000, kLeft2, 400},
                     {25000, cloudCode, 300},
                     {27000, kObject100, 350},
                     {29000, kHeight100, 300},
                     {31000, kScramble, 300},
                     {33000, kCloud0, 250},
                     {35000, kFly, 300},
                     {37000, kEvent3, 300},
                     {39000, kCloud50, 300},
                     {41000, kHeight0, 300},
                     {kNever, kForward, 300}},
                    200.0f);
        // The placements are written straight into the course arrays, so the count has to be set
        // by hand to match; they lie at z 30000, 52000 and 80000.
        stage->course.placementCount = 3;
        stage->course.placements[0] = {5, 15000, {100.0f, 0.0f, 30000.0f}, 0};
        stage->course.placements[1] = {6, 26000, {-100.0f, 0.0f, 52000.0f}, 0};
        stage->course.placements[2] = {7, 40000, {0.0f, 0.0f, 80000.0f}, 0};
    }

    // Calls updateCourse n times, so n counts calls and not steps: a halted update leaves the step
    // where it is (see the row-timing test), and n <= 0 does nothing.
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            stage->updateCourse();
    }

    // A byte-exact fingerprint of the scenery state; the defaulted equality compares the byte
    // vectors, so one changed float bit or padding byte makes two snapshots differ.
    struct Snapshot {
        std::vector<unsigned char> bytes;
        bool operator==(const Snapshot&) const = default;
    };

    template <typename T>
    static void add(Snapshot& s, const T& value)
    {
        // Appends the object representation of value, whole arrays included, since sizeof of an
        // array member is its full size; this is only meaningful for trivially copyable data.
        const auto* p = reinterpret_cast<const unsigned char*>(&value);
        s.bytes.insert(s.bytes.end(), p, p + sizeof value);
    }

    // Passing withColours false drops groundColors. The sky needs this because its colour buffer
    // keeps what the stage before left (see the sky lattice test).
    Snapshot snapshot(bool withColours = true) const
    {
        Snapshot s;
        add(s, stage->groundGrid);
        if (withColours)
            add(s, stage->groundColors);
        add(s, stage->cellFlags);
        add(s, stage->cellValues);
        // The clouds of the ring; the others keep whatever the last course left there.
        for (int n = 0; n < stage->cloudCount; ++n) {
            // The ring starts at cloudStart and wraps at kCloudCount, so the bytes follow ring
            // order, not slot order; only x and z are recorded.
            const engine::Sprite& cloud = stage->clouds[(stage->cloudStart + n) % stage::kCloudCount];
            add(s, cloud.position.x);
            add(s, cloud.position.z);
        }
        add(s, stage->cloudStart);
        add(s, stage->cloudCount);
        add(s, stage->sceneryRandomCounter);
        return s;
    }

    // The clouds of the ring must be the flagged vertices, oldest row first and column -10 first in each row.
    ::testing::AssertionResult cloudRingMatchesTheRows() const
    {
        // Ring order of the rows starts at the oldest and wraps, e.g. oldest 15 visits 15..20 and
        // then 0..14.
        const int oldest = stage->oldestGroundRow();
        int k = 0;
        for (int n = 0; n < stage::kGroundRows; ++n) {
            const int row = (oldest + n) % stage::kGroundRows;
            for (int c = -10; c <= 10; ++c) {
                const int i = groundIndex(row, c);
                if ((stage->cellFlags[i] & stage::kCloudCellBit) == 0)
                    continue;
                // k counts the flagged cells seen so far, so the k-th flagged cell must sit at
                // ring position k from cloudStart.
                const engine::Sprite& cloud = stage->clouds[(stage->cloudStart + k) % stage::kCloudCount];
                if (cloud.position.x != stage->groundGrid[i].x || cloud.position.z != stage->groundGrid[i].z)
                    return ::testing::AssertionFailure() << "cloud " << k << " is not row " << row << " column " << c;
                ++k;
            }
        }
        // A ring longer than the flagged cells would pass the loop above, so the totals are
        // compared separately; 441 is 21 rows times 21 columns, the most cells there are.
        if (k != stage->cloudCount)
            return ::testing::AssertionFailure() << stage->cloudCount << " clouds for " << k << " cloud cells";
        if (k > 441)
            return ::testing::AssertionFailure() << k << " clouds";
        return ::testing::AssertionSuccess();
    }

    // Counts the columns of one row that carry the cloud bit, from 0 to 21.
    int rowCloudBits(int row) const
    {
        int n = 0;
        for (int c = -10; c <= 10; ++c)
            n += (stage->cellFlags[groundIndex(row, c)] & stage::kCloudCellBit) != 0;
        return n;
    }
};

// randomTableNext reads the random table at sceneryRandomCounter modulo 4096 as an unsigned
// number, reduces it modulo n, and advances the counter by one for any n above 0.
TEST_F(SceneryRules, TheScenerysRandomNumbersComeFromItsOwnPositionInTheTable)
{
    engine::TrigonomTables& tables = engine::Trigonom::tables();
    tables.random[0] = 11;
    tables.random[5] = 0x80000006u;
    struct Case {
        int counter, n, result, counterAfter;
    };
    // Counter 4101 reads slot 4101 % 4096 = 5 but is stored unwrapped as 4102 afterwards; counter
    // 0x7FFFFFFF reads slot 4095, and the counter is expected to be 0x80000000 afterwards.
    const Case cases[] = {
        {5, 0, 0, 5},          // no number for n <= 0
        {5, -5, 0, 5},         //
        {5, 1, 0, 6},          // a number that can only be 0 still counts
        {5, 7, 1, 6},          // taken unsigned: a signed modulo would give -3
        {4096 + 5, 7, 1, 4102}, // the position wraps over the table
        {4096, 100, 11, 4097},
        {0x7FFFFFFF, 3, static_cast<int>(tables.random[4095] % 3), static_cast<int>(0x80000000u)},
    };
    for (const Case& c : cases) {
        stage->sceneryRandomCounter = c.counter;
        EXPECT_EQ(stage->randomTableNext(c.n), c.result) << c.counter << " " << c.n;
        EXPECT_EQ(stage->sceneryRandomCounter, c.counterAfter) << c.counter << " " << c.n;
    }
    // The game's shared position is another one.
    engine::setRandomPosition(17);
    stage->sceneryRandomCounter = 0;
    stage->randomTableNext(50);
    EXPECT_EQ(engine::randomPosition(), 17u);
}

// Each run rebuilds the course, starts the ground and takes 1500 updates; its snapshot must not
// change after 1000 draws on the global sequence, nor after a whole run of another stage in
// between.
TEST_F(SceneryRules, ACourseAlwaysMakesTheSameSceneryWhateverRanBeforeIt)
{
    struct Case {
        int selector;
        int other;         // a stage run in between
        bool withColours;  // the sky has none: its colours are whatever the stage before left
    };
    // The valley, gorge and chasm write every vertex, flag and colour of their rows (the gorge also its columns beyond
    // the banks, with no numbers drawn), so they come out the same after one another.
    for (const Case c : {Case{1, 4, true}, Case{4, 1, true}, Case{6, 1, false}, Case{6, 4, false}, Case{0, 7, true},
                         Case{7, 2, true}, Case{7, 0, true}, Case{2, 7, true}}) {
        // The course is rebuilt on every run, so anything carried between runs can only come from
        // buffers the ground leaves unwritten, and the snapshot catches exactly that.
        auto run = [&](int selector) {
            setMixedCourse(kCloud50);
            start(selector);
            ticks(1500);
            return snapshot(c.withColours);
        };
        const Snapshot first = run(c.selector);
        for (int i = 0; i < 1000; ++i)
            engine::randomGlobal(100);
        EXPECT_TRUE(run(c.selector) == first) << "after other draws, selector " << c.selector;
        run(c.other);
        EXPECT_TRUE(run(c.selector) == first) << "after stage " << c.other << ", selector " << c.selector;
    }
}

// Nothing in the scenery changes from the set-up until step 11000. At that point the row made
// holds the step 10000 ahead, 21000, and lands in ring row (11 + 10) % 21 = 0.
TEST_F(SceneryRules, ANewRowReplacesTheOldestEvery1000Steps)
{
    setStraightCourse();
    start(1);
    const Snapshot before = snapshot();
    std::vector<Vector3> grid(std::begin(stage->groundGrid), std::end(stage->groundGrid));
    while (stage->currentStep < 11000) {
        ASSERT_TRUE(snapshot() == before) << "at step " << stage->currentStep;
        stage->updateCourse();
    }
    // Row 0 now holds step 21000 (ring slot 999); nothing else changed.
    EXPECT_EQ(stage->groundGrid[groundIndex(0, 0)].x, stage->path[999].x);
    EXPECT_EQ(stage->groundGrid[groundIndex(0, 0)].z, stage->path[999].z);
    EXPECT_EQ(stage->groundGrid[groundIndex(0, 0)].z, 42000.0f);
    // Only row 0 was rewritten: every other row keeps the z it had right after the set-up.
    for (int row = 1; row < stage::kGroundRows; ++row)
        for (int c = -10; c <= 10; ++c)
            ASSERT_EQ(stage->groundGrid[groundIndex(row, c)].z, grid[static_cast<std::size_t>(groundIndex(row, c))].z);
    const float rowOneZ = stage->groundGrid[groundIndex(1, 0)].z;
    while (stage->currentStep < 11992)
        stage->updateCourse();
    EXPECT_EQ(stage->groundGrid[groundIndex(1, 0)].z, rowOneZ);
    // A halted update must neither advance the step nor make row 1; the next one crosses 12000 and
    // fills row 1 with step 22000, at z 44000.
    stage->courseHalt = 1;
    stage->updateCourse();
    EXPECT_EQ(stage->currentStep, 11992);
    stage->courseHalt = 0;
    stage->updateCourse();
    EXPECT_EQ(stage->groundGrid[groundIndex(1, 0)].z, 44000.0f);
}

// For three grounds and three cloud codes the ring must match the flags after every update. When
// an update crosses a multiple of 1000, the new row's bits are also checked: none at 0 percent,
// all 21 at 100; other percentages leave the count free.
TEST_F(SceneryRules, TheCloudRingHoldsTheCloudCellsOfTheRowsInRingOrder)
{
    for (const int selector : {1, 4, 6}) {
        for (const int cloudCode : {kCloud0, kCloud50, kCloud100}) {
            setMixedCourse(cloudCode);
            start(selector);
            ASSERT_TRUE(cloudRingMatchesTheRows()) << "at the start, selector " << selector;
            for (int tick = 0; tick < 1500; ++tick) {
                const int before = stage->currentStep / 1000;
                stage->updateCourse();
                ASSERT_TRUE(cloudRingMatchesTheRows()) << "selector " << selector << ", step " << stage->currentStep;
                if (stage->currentStep / 1000 == before)
                    continue;
                // The row just made holds the step 10000 ahead of the last multiple of 1000, with its cloud percentage.
                const int rowStep = stage->currentStep / 1000 * 1000 + 10000;
                const int percent = stage->pathCloud[pathIndex(rowStep)];
                const int bits = rowCloudBits(stage->newGroundRow());
                if (percent == 0) {
                    ASSERT_EQ(bits, 0) << selector;
                }
                if (percent == 100) {
                    ASSERT_EQ(bits, 21) << selector;
                }
            }
        }
    }
}

// Both bits set in every slot give the value 3 expected below; clearing row 6 must zero its 21
// columns and leave rows 5 and 7 untouched.
TEST_F(SceneryRules, ClearingARowsFlagsClearsAllTwentyOneColumns)
{
    for (int& flags : stage->cellFlags)
        flags = stage::kObjectCellBit | stage::kCloudCellBit;
    stage->clearGroundRowFlags(6);
    for (int c = -10; c <= 10; ++c) {
        EXPECT_EQ(stage->cellFlags[groundIndex(6, c)], 0) << c;
        EXPECT_EQ(stage->cellFlags[groundIndex(5, c)], 3) << c;
        EXPECT_EQ(stage->cellFlags[groundIndex(7, c)], 3) << c;
    }
    EXPECT_EQ(stage->cellFlags[6 * 24 + 21], 3) << "the row's unused slots are left alone";
}

// The base colour is the light colour times 0.9 with the light's alpha. A level vertex gets the
// same colour, because its upward normal gives (1 - (-0.8)) / 2 = 0.9 with this light direction.
TEST_F(SceneryRules, ALevelGroundIsLitLikeTheBaseColourAndASlopeByItsNormal)
{
    stage->light.color = {0.8f, 0.6f, 0.4f, 0.7f};
    stage->light.direction = {0.3f, -0.8f, 0.2f};
    stage->setGroundBaseColor();
    EXPECT_EQ(stage->groundBaseColor.r, 0.8f * 0.9f);
    EXPECT_EQ(stage->groundBaseColor.a, 0.7f);
    // Lays a 21 by 21 grid 2000 apart in x and z with height slope * x, so every inner face has
    // the same tilt.
    auto lay = [&](float slope) {
        for (int row = 0; row < 21; ++row)
            for (int c = -10; c <= 10; ++c) {
                const float x = static_cast<float>(c) * 2000.0f;
                stage->groundGrid[groundIndex(row, c)] = {x, slope * x, static_cast<float>(row) * 2000.0f};
            }
    };
    auto near = [](const Color& a, const Color& b) {
        return std::fabs(a.r - b.r) < 1e-5f && std::fabs(a.g - b.g) < 1e-5f && std::fabs(a.b - b.b) < 1e-5f &&
               a.a == b.a;
    };
    lay(0.0f);
    stage->shadeGroundAtStart();
    for (int row = 1; row < 21; ++row)
        for (int c = -10; c <= 10; ++c)
            ASSERT_TRUE(near(stage->groundColors[groundIndex(row, c)], stage->groundBaseColor)) << row << " " << c;
    // Row 0 takes row 20, 40000 ahead, as the row behind it: its faces cancel and the normal falls back to (1, 0, 0).
    const float k0 = (1.0f - 0.3f) / 2.0f;
    EXPECT_TRUE(near(stage->groundColors[groundIndex(0, 3)], {0.8f * k0, 0.6f * k0, 0.4f * k0, 0.7f}));
    EXPECT_TRUE(near(stage->groundColors[groundIndex(0, -10)], stage->groundBaseColor));

    lay(0.5f);
    stage->shadeGroundAtStart();
    // The surface y = 0.5x has the normal (-0.5, 1, 0) scaled by 1 / sqrt(1.25); its dot product
    // with the light direction gives the factor k = (1 - dot) / 2.
    const float n = 1.0f / std::sqrt(1.25f);
    const float k = (1.0f - (-0.5f * n * 0.3f + n * -0.8f)) / 2.0f;
    const Color sloped{0.8f * k, 0.6f * k, 0.4f * k, 0.7f};
    // Inner rows and columns take the slope's shade, while row 20 and the edge columns -10 and 10
    // keep the base colour.
    for (int row = 1; row < 20; ++row)
        for (int c = -9; c <= 9; ++c)
            ASSERT_TRUE(near(stage->groundColors[groundIndex(row, c)], sloped)) << row << " " << c;
    for (int c = -9; c <= 9; ++c)
        EXPECT_TRUE(near(stage->groundColors[groundIndex(20, c)], stage->groundBaseColor)) << c;
    for (int row = 0; row < 21; ++row) {
        EXPECT_TRUE(near(stage->groundColors[groundIndex(row, -10)], stage->groundBaseColor)) << row;
        EXPECT_TRUE(near(stage->groundColors[groundIndex(row, 10)], stage->groundBaseColor)) << row;
    }

    // Shading one row again touches that row only.
    for (Color& color : stage->groundColors)
        color = {9.0f, 9.0f, 9.0f, 9.0f};
    // The 9.0 fill marks every colour left unwritten: row 7 gets the sloped shade with its edge
    // column at base colour, and rows 6 and 8 keep the fill.
    stage->reshadeGroundRow(7);
    EXPECT_TRUE(near(stage->groundColors[groundIndex(7, 0)], sloped));
    EXPECT_TRUE(near(stage->groundColors[groundIndex(7, 10)], stage->groundBaseColor));
    EXPECT_EQ(stage->groundColors[groundIndex(6, 0)].r, 9.0f);
    EXPECT_EQ(stage->groundColors[groundIndex(8, 0)].r, 9.0f);
}

// submitPlacements walks the placements from placementFirst up to placementLast. It skips any
// object index with no object and appends entries until drawEntryCount reaches 4000.
TEST_F(SceneryRules, ScenerysObjectsFillTheDrawListUntilItIsFull)
{
    for (int i = 0; i < 6; ++i)
        stage->placements[i] = {10 + i, 1000 * i, {1.0f * i, 2.0f, 3.0f * i}, 100 + i};
    stage->placements[1].objectIndex = 600;  // no such object: skipped
    stage->placementCount = 6;
    stage->placementFirst = 0;
    stage->placementLast = 6;
    // Marker values in every entry show which fields the submit writes and which it leaves as they
    // were.
    for (stage::ObjectDrawEntry& entry : stage->drawEntries) {
        entry.scale = 7.0f;
        entry.direction = {8.0f, 8.0f, 8.0f};
        entry.up = {9.0f, 9.0f, 9.0f};
        entry.angles[0] = 11;
        entry.angles[2] = 12;
        entry.colorMode = 5;
    }
    // Only two slots are left. Placements 0 and 2 fill them, 1 is skipped for its object index,
    // and 3 to 5 find the list full.
    stage->drawEntryCount = 3998;
    stage->submitPlacements();
    EXPECT_EQ(stage->drawEntryCount, 4000);
    const int expected[2] = {0, 2};
    for (int k = 0; k < 2; ++k) {
        const stage::ObjectDrawEntry& entry = stage->drawEntries[3998 + k];
        const stage::SceneryPlacement& p = stage->placements[expected[k]];
        EXPECT_EQ(entry.object, &stage->objects[p.objectIndex]);
        EXPECT_EQ(entry.colorMode, 0);
        EXPECT_EQ(entry.alpha, 1.0f);
        EXPECT_EQ(entry.scaled, 0);
        EXPECT_EQ(entry.placingType, 0);
        EXPECT_EQ(entry.position.x, p.position.x);
        EXPECT_EQ(entry.position.z, p.position.z);
        EXPECT_EQ(entry.angles[1], p.yaw);
        EXPECT_EQ(entry.scale, 7.0f);
        EXPECT_EQ(entry.direction.x, 8.0f);
        EXPECT_EQ(entry.up.y, 9.0f);
        EXPECT_EQ(entry.angles[0], 11);
        EXPECT_EQ(entry.angles[2], 12);
    }
    // From placementFirst 4 only placements 4 and 5 are in the window, giving 2 entries.
    stage->drawEntryCount = 0;
    stage->placementFirst = 4;
    stage->submitPlacements();
    EXPECT_EQ(stage->drawEntryCount, 2);
}

// The valley profile holds three points per row, at columns -1, 0 and 1, for the 21 rows in ring
// order from the oldest; even a halted update must rebuild it.
TEST_F(SceneryRules, TheValleyProfileIsRebuiltAfterEveryUpdateInRingOrder)
{
    setMixedCourse();
    start(4);
    ticks(700);  // the ring has turned: the oldest row is no longer row 0
    ASSERT_NE(stage->oldestGroundRow(), 0);
    for (Vector3& p : stage->valleyProfile)
        p = {-1.0f, -1.0f, -1.0f};
    stage->courseHalt = 1;
    stage->updateCourse();
    const int oldest = stage->oldestGroundRow();
    // Profile index m * 3 + j is ring position m, column j - 1; e.g. with oldest row 5, m = 0 is
    // row 5 and m = 16 is row 0.
    for (int m = 0; m < 21; ++m)
        for (int j = 0; j < 3; ++j) {
            const Vector3& got = stage->valleyProfile[m * 3 + j];
            const Vector3& want = stage->groundGrid[groundIndex((oldest + m) % 21, j - 1)];
            ASSERT_EQ(got.x, want.x);
            ASSERT_EQ(got.y, want.y);
            ASSERT_EQ(got.z, want.z);
        }

    // The flat kind: three points 2000 apart across the row's column 0, at height 0, turned by the ring slot's yaw.
    stage->rebuildValleyProfile(stage::Stage::ValleyProfileKind::Flat);
    for (int row = 0; row < 21; ++row) {
        // Inverse of the ring order: row r sits at ring position (r - oldest + 21) % 21.
        const int m = (row - oldest + 21) % 21;
        Vector3 side{2000.0f, 0.0f, 0.0f};
        // Ring row r takes the yaw at path index r * 1000.
        engine::rotateByAxis(side, engine::kAxisZX, static_cast<int>(stage->pathYaw[row * 1000]));
        const Vector3& centre = stage->groundGrid[groundIndex(row, 0)];
        EXPECT_EQ(stage->valleyProfile[m * 3 + 1].x, centre.x);
        EXPECT_EQ(stage->valleyProfile[m * 3 + 1].y, 0.0f);
        EXPECT_EQ(stage->valleyProfile[m * 3 + 2].x, side.x + centre.x);
        EXPECT_EQ(stage->valleyProfile[m * 3 + 2].z, side.z + centre.z);
    }
}

// matrixToolRow is the step divided by 10, e.g. 10009 gives 1000 and 99999 gives 9999; from step
// 100000 on it is -1.
TEST_F(SceneryRules, TheMatrixToolRaisesTheRowUnderTheStepAndNeverWritesBeyondTheMatrix)
{
    struct Case {
        int step, row;
    };
    const Case rows[] = {{0, 0}, {10009, 1000}, {99999, 9999}, {100000, -1}, {2000000000, -1}};
    for (const Case& c : rows) {
        stage->currentStep = c.step;
        EXPECT_EQ(stage->matrixToolRow(), c.row) << c.step;
    }

    stage->hitMatrix.setDefault();
    stage->currentStep = 30000;
    // Every profile row gets heights 0, 100 and 200 at columns -1, 0 and 1, so the height under a
    // matrix column depends only on its x.
    for (int r = 0; r < 21; ++r) {
        stage->valleyProfile[r * 3 + 0].y = 0.0f;
        stage->valleyProfile[r * 3 + 1].y = 100.0f;
        stage->valleyProfile[r * 3 + 2].y = 200.0f;
    }
    stage->hitMatrix.floor[3000][39] = 5000;
    // Step 30000 gives matrix row 3000. Column 0 lies at x = 20 * -20 + 10 = -390, between the
    // points at -2000 and 0: 100 - 19.5 = 80.5, stored as 80. Columns 19 and 20 give 99.5 and
    // 100.5, stored as 99 and 100. The raise never lowers, so column 39 keeps its 5000.
    stage->raiseMatrixFloorsToGround();
    // Column k + 20 lies at x = 20k + 10, 10 units ahead of the step: between the columns at -2000, 0 and 2000.
    EXPECT_EQ(stage->hitMatrix.floor[3000][0], 80);
    EXPECT_EQ(stage->hitMatrix.floor[3000][19], 99);
    EXPECT_EQ(stage->hitMatrix.floor[3000][20], 100);
    EXPECT_EQ(stage->hitMatrix.floor[3000][39], 5000);
    EXPECT_EQ(stage->hitMatrix.floor[2999][20], stage::kOpenFloor);
    EXPECT_EQ(stage->hitMatrix.floor[3001][20], stage::kOpenFloor);

    // liftMatrixFloors raises every floor of the step's row that is below the given value up to
    // it: -7 becomes 10, while 40 stays.
    stage->hitMatrix.floor[3000][5] = -7;
    stage->hitMatrix.floor[3000][6] = 40;
    stage->liftMatrixFloors(10);
    EXPECT_EQ(stage->hitMatrix.floor[3000][5], 10);
    EXPECT_EQ(stage->hitMatrix.floor[3000][6], 40);

    // Past the matrix's last row nothing is written.
    auto copy = std::make_unique<stage::StageHitCheckingMatrix>(stage->hitMatrix);
    stage->currentStep = 150000;
    stage->raiseMatrixFloorsToGround();
    stage->liftMatrixFloors(10);
    EXPECT_EQ(std::memcmp(copy.get(), &stage->hitMatrix, sizeof stage->hitMatrix), 0);

    // A square-cell ground runs the hook after its update when the tool is on.
    setStraightCourse();
    start(1);
    stage->hitMatrix.setDefault();
    // With matrixToolMode 1, an update of the plain runs the raise hook on the tool row, so its
    // column 20 ends up above kOpenFloor.
    stage->matrixToolMode = 1;
    stage->updateCourse();
    EXPECT_GT(stage->hitMatrix.floor[stage->matrixToolRow()][20], stage::kOpenFloor);
}

// Each drawGroundStrip call sends one primitive of 42 vertices: for each ring position n from the
// oldest row, the vertex of the first column and then the one of the second.
TEST_F(SceneryRules, AStripSendsTwoColumnsOfEveryRowFromTheOldestWithItsRingPosition)
{
    for (int row = 0; row < 21; ++row)
        for (int c = -10; c <= 10; ++c) {
            const int i = groundIndex(row, c);
            stage->groundGrid[i] = {static_cast<float>(c), static_cast<float>(row), static_cast<float>(100 * row)};
            stage->groundColors[i] = {static_cast<float>(row), 0.0f, 0.0f, 1.0f};
        }
    stage->currentStep = 25500;  // oldest row 15
    GroundGlRecorder::install(false);
    stage->drawGroundStrip(-3, -2, {0.25f, 0.5f, 2.0f, 1.0f, true, false, 0.0f, false});
    stage->drawGroundStrip(4, 5, {0.0f, 1.0f, 1.0f, 0.5f, false, true, -50.0f, false});
    GroundGlRecorder::uninstall();
    const auto& primitives = GroundGlRecorder::state().primitives;
    ASSERT_EQ(primitives.size(), 2u);
    ASSERT_EQ(primitives[0].size(), 42u);
    // k is the unwrapped ring position 15 + n, so t keeps rising past row 20: at n = 6, row 0, the
    // first strip's t is 2 * 21 + 1 = 43.
    for (int n = 0; n < 21; ++n) {
        const int row = (15 + n) % 21;
        const float k = static_cast<float>(15 + n);
        const RecordedVertex& a = primitives[0][static_cast<std::size_t>(2 * n)];
        const RecordedVertex& b = primitives[0][static_cast<std::size_t>(2 * n + 1)];
        EXPECT_EQ(a.x, -3.0f);
        EXPECT_EQ(b.x, -2.0f);
        EXPECT_EQ(a.y, static_cast<float>(row));
        EXPECT_EQ(a.s, 0.25f);
        EXPECT_EQ(b.s, 0.5f);
        EXPECT_EQ(a.t, 2.0f * k + 1.0f);
        EXPECT_EQ(b.t, a.t);
        EXPECT_TRUE(a.colored && b.colored);
        EXPECT_EQ(a.color.r, static_cast<float>(row));
        // In the second strip the second column is set to y -50 and sent without a colour, while
        // its x and z stay those of the grid; its t is k * 1 + 0.5.
        const RecordedVertex& lowered = primitives[1][static_cast<std::size_t>(2 * n + 1)];
        EXPECT_EQ(lowered.x, 5.0f);
        EXPECT_EQ(lowered.y, -50.0f);
        EXPECT_EQ(lowered.z, static_cast<float>(100 * row));
        EXPECT_EQ(lowered.t, k + 0.5f);
        EXPECT_FALSE(lowered.colored);
    }
}

}  // namespace
