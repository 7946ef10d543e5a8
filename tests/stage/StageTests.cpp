/*
 * Checks the Stage object, one block of about 9.5 MB that can be neither copied nor moved. Its
 * constructor must zero the members read before any write, whatever memory it lands on, and
 * initialize sets the power-on defaults for players 0 and 1 only. Further tests pin down the
 * helpers that read its tables: floor height from the hit matrix, the shot type row chosen by
 * rank, and the object group modes that decide which objects take a fixed colour from the light.
 */
#include "stage/Stage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>
#include <type_traits>

#include "tests/stage/StageTestShapes.h"

namespace {

using stage::Stage;

// Written into fields before initialize, so any field it forgets keeps this pattern instead of a
// zero that would pass by chance.
constexpr std::int32_t kPoison = 0x5A5A5A5A;

TEST(StageObject, IsOneFixedBlockOfAboutNineAndAHalfMegabytesThatIsNeverCopied)
{
    // Neither copies nor moves compile, so the tests reach a Stage through make_unique or
    // placement new.
    static_assert(!std::is_copy_constructible_v<Stage>);
    static_assert(!std::is_copy_assignable_v<Stage>);
    static_assert(!std::is_move_constructible_v<Stage>);
    static_assert(!std::is_move_assignable_v<Stage>);
    // 64-bit records that hold pointers are larger than the original's, so a little above 9.5 MB.
    EXPECT_GT(sizeof(Stage), 9'400'000u);
    EXPECT_LT(sizeof(Stage), 10'000'000u);
    // Writes the exact size into the test report.
    RecordProperty("StageBytes", std::to_string(sizeof(Stage)));
}

TEST(StageObject, StartsAtZeroWhateverTheMemoryHeld)
{
    // Members read before any step writes them (rank ticks, playing ships, the light, the camera deltas) must not
    // depend on what the allocator left there.
    void* raw = ::operator new(sizeof(Stage));
    // The 0xAB fill makes every byte nonzero, so a member the constructor skips reads nonzero; the
    // checks reach the last entries of the large arrays.
    std::memset(raw, 0xAB, sizeof(Stage));
    Stage* s = new (raw) Stage;
    EXPECT_EQ(s->rankTicks, 0);
    EXPECT_EQ(s->playingShipCount, 0);
    EXPECT_EQ(s->playingPlayers[0], 0);
    EXPECT_EQ(s->light.color.r, 0.0f);
    EXPECT_EQ(s->light.direction.z, 0.0f);
    EXPECT_EQ(s->headingDelta, 0.0f);
    EXPECT_EQ(s->heightDelta, 0.0f);
    EXPECT_EQ(s->rank, 0);
    EXPECT_EQ(s->boss, nullptr);
    EXPECT_EQ(s->commands, nullptr);
    EXPECT_EQ(s->actors[actors::kSentinelActor].alive, 0);
    EXPECT_EQ(s->shots[actors::kShotCapacity - 1].alive, 0);
    EXPECT_EQ(s->effects[actors::kEffectCapacity - 1].alive, 0);
    EXPECT_EQ(s->hitMatrix.ceiling[9999][39], 0);
    EXPECT_EQ(s->course.spawnCount, 0);
    EXPECT_EQ(s->playerStatuses[2].subWeaponKind, 0);
    EXPECT_EQ(s->objects[599].fixedColor, 0);
    EXPECT_EQ(s->shapes[599].radius, 0.0f);
    EXPECT_EQ(s->frameWaited, 0);
    // Built by placement new, the object is destroyed by hand before the raw block is freed.
    s->~Stage();
    ::operator delete(raw);
}

class StageInitialize : public testing::Test {
protected:
    std::unique_ptr<Stage> stage = std::make_unique<Stage>();
};

TEST_F(StageInitialize, SetsThePowerOnDefaultsAndLeavesTheThirdPlayerAlone)
{
    Stage& s = *stage;
    for (std::int32_t* member : {&s.textureMipmap, &s.textureLinear, &s.objectGroupMode, &s.shadowsOn, &s.debugOverlay,
                                 &s.zoomAdaptive, &s.defaultZoom, &s.frameWaited, &s.rankBase, &s.matrixToolMode,
                                 &s.startLives, &s.startCounter, &s.startBombs, &s.rankTicks, &s.playingShipCount,
                                 &s.noTarget.serial, &s.noTarget.actorIndex, &s.noTarget.part,
                                 &s.actors[actors::kSentinelActor].serial})
        *member = kPoison;
    for (std::int32_t& threshold : s.scoreThresholds)
        threshold = kPoison;
    // Each byte 0x5A makes every int32 in the statuses 0x5A5A5A5A, equal to kPoison, which the
    // player 2 rows of the table expect after initialize.
    std::memset(s.playerStatuses, 0x5A, sizeof s.playerStatuses);

    s.initialize();

    struct Expected {
        const char* name;
        std::int32_t value;
        std::int32_t expected;
    };
    // The table is built after initialize, so each value is the member as initialize left it;
    // player 2 still holding kPoison shows only players 0 and 1 are reset.
    const Expected table[] = {
        {"textureMipmap", s.textureMipmap, 1},
        {"textureLinear", s.textureLinear, 1},
        {"objectGroupMode", s.objectGroupMode, -1},
        {"shadowsOn", s.shadowsOn, 1},
        {"debugOverlay", s.debugOverlay, 0},
        {"zoomAdaptive", s.zoomAdaptive, 0},
        {"defaultZoom", s.defaultZoom, 50},
        {"frameWaited", s.frameWaited, 0},
        {"rankBase", s.rankBase, 1},
        {"matrixToolMode", s.matrixToolMode, 0},
        {"startLives", s.startLives, 3},
        {"startCounter", s.startCounter, 6000},
        {"startBombs", s.startBombs, 3},
        {"rankTicks", s.rankTicks, 0},
        {"playingShipCount", s.playingShipCount, 0},
        {"noTarget.serial", s.noTarget.serial, 0},
        {"noTarget.actorIndex", s.noTarget.actorIndex, 500},
        {"noTarget.part", s.noTarget.part, 0},
        {"sentinel serial", s.actors[500].serial, 0},
        {"player 0 state", s.playerStatuses[0].state, 0},
        {"player 0 sub-weapon", s.playerStatuses[0].subWeaponKind, -1},
        {"player 1 held", s.playerStatuses[1].inputs[stage::kInputTest].held, -1},
        {"player 1 bombs", s.playerStatuses[1].bombs, 0},
        {"player 2 untouched", s.playerStatuses[2].subWeaponKind, kPoison},
        {"player 2 inputs untouched", s.playerStatuses[2].inputs[0].held, kPoison},
    };
    for (const Expected& e : table)
        EXPECT_EQ(e.value, e.expected) << e.name;

    const std::int32_t thresholds[12] = {6000,   15000,  35000,   60000,   80000,   100000,
                                         140000, 300000, 700000, 1000000, 2000000, 3000000};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(s.scoreThresholds[i], thresholds[i]) << i;
}

TEST_F(StageInitialize, TheFrameShellWritesFrameWaitedThroughItsAccessor)
{
    stage->initialize();
    // The accessor hands out the member's own address, so a write through it is the frameWaited
    // that the adaptive zoom reads.
    ASSERT_EQ(stage->mutableFrameWaited(), &stage->frameWaited);
    *stage->mutableFrameWaited() = 1;
    EXPECT_EQ(stage->frameWaited, 1);
}

TEST(StageFloor, LooksUpTheMatrixCellAndAnswersZeroOutsideTheCourse)
{
    auto stage = std::make_unique<Stage>();
    // Each cell holds its column plus 40 × (row mod 800), so a value names its cell and fits in
    // int16: the largest is 39 + 40 × 799 = 31999.
    for (int row = 0; row < stage::kMatrixRows; ++row)
        for (int column = 0; column < stage::kMatrixColumns; ++column)
            stage->hitMatrix.floor[row][column] = static_cast<std::int16_t>(column + 40 * (row % 800));

    struct Case {
        float x, z, floor;
    };
    // x maps to column trunc((x + 400) / 20) held to 0..39, so 0 reads column 20 and -1000 and
    // 5000 reach the edges. z maps to row trunc(z / 20), so 30000 reads row 1500, value 28000.
    // Only z strictly between 20000 and 200000 is on the course; elsewhere the answer is 0.
    const Case cases[] = {
        {-400.0f, 30000.0f, 0 + 40 * (1500 % 800)},
        {399.9f, 30000.0f, 39 + 40 * (1500 % 800)},
        {400.0f, 30000.0f, 39 + 40 * (1500 % 800)},
        {-419.9f, 30000.0f, 0 + 40 * (1500 % 800)},
        {-1000.0f, 30000.0f, 0 + 40 * (1500 % 800)},
        {5000.0f, 30000.0f, 39 + 40 * (1500 % 800)},
        {0.0f, 20000.5f, 20 + 40 * (1000 % 800)},
        {0.0f, 199999.9f, 20 + 40 * (9999 % 800)},
        {0.0f, 20000.0f, 0.0f},
        {0.0f, 200000.0f, 0.0f},
        {0.0f, 5000.0f, 0.0f},
        {0.0f, 1.0e9f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stage->floorHeightAt({c.x, 0.0f, c.z}), c.floor) << c.x << ", " << c.z;
}

TEST(StageShotTypes, TheRowFollowsTheRank)
{
    auto stage = std::make_unique<Stage>();
    // Each row's life equals its index, so the life read back names the row chosen.
    for (int row = 0; row < actors::kShotTypeRows; ++row)
        stage->shotTypes[row].life = row;
    stage->rank = 0;
    // The row is 5 × type + rank: type 7 gives 35 at rank 0 and 39 at rank 4, and type 99 at rank
    // 4 gives 499.
    EXPECT_EQ(stage->shotTypeRow(7).life, 35);
    stage->rank = 4;
    EXPECT_EQ(stage->shotTypeRow(7).life, 39);
    EXPECT_EQ(stage->shotTypeRow(99).life, 499);
    // A rank or type outside the table stays on its edge instead of reading past it.
    stage->rank = 5;
    EXPECT_EQ(stage->shotTypeRow(7).life, 39);
    stage->rank = -1;
    // Rank -1 is held to 0 and type 100 to 99, giving 5 × 99 = 495.
    EXPECT_EQ(stage->shotTypeRow(100).life, 495);
}

}  // namespace

namespace {

// Every object shows shape 0, a triangle of radius 10. The light colour is set after initialize,
// so the colours checked come from the tests' own setObjectGroupMode calls.
class StageObjectGroups : public testing::Test {
protected:
    void SetUp() override
    {
        stagetests::buildTriangleShape(*stage, 0, 10.0f);
        stagetests::buildObjects(*stage);
        stage->initialize();
        stage->light.color = {1.0f, 0.5f, 0.25f, 0.8f};
    }

    // The first shading colour of an object's level-0 image is where a fixed colour lands.
    const engine::Color& colorOf(int object) const { return stage->objects[object].image[0].shadingColorArray[0]; }

    std::unique_ptr<Stage> stage = std::make_unique<Stage>();
};

TEST_F(StageObjectGroups, EachModeFreesItsGroupsForLightingAtDrawTime)
{
    struct Case {
        int mode;
        int fixed[3];  // objects 0..199, 200..399, 400..599
    };
    // The mode reads as two bits. Bit 0 frees objects 200..399 and bit 1 frees 0..199 for lighting
    // at draw time, while 400..599 stay fixed in every mode.
    const Case cases[] = {{0, {1, 1, 1}}, {1, {1, 0, 1}}, {2, {0, 1, 1}}, {3, {0, 0, 1}}};
    for (const Case& c : cases) {
        stage->setObjectGroupMode(c.mode);
        EXPECT_EQ(stage->objectGroupMode, c.mode);
        for (int group = 0; group < 3; ++group) {
            EXPECT_EQ(stage->objectFixedColor(200 * group), c.fixed[group]) << c.mode << " " << group;
            EXPECT_EQ(stage->objectFixedColor(200 * group + 199), c.fixed[group]) << c.mode << " " << group;
        }
    }
}

TEST_F(StageObjectGroups, FixedObjectsTakeTheDimmedLightAndTheLastGroupWhite)
{
    stage->setObjectGroupMode(0);
    for (int object : {0, 399}) {
        // A fixed colour is the light's red, green and blue times 0.67 with its alpha kept: 0.5 ×
        // 0.67 = 0.335, 0.25 × 0.67 = 0.1675, alpha 0.8. The last group is white with alpha 1.
        EXPECT_FLOAT_EQ(colorOf(object).r, 0.67f);
        EXPECT_FLOAT_EQ(colorOf(object).g, 0.335f);
        EXPECT_FLOAT_EQ(colorOf(object).b, 0.1675f);
        EXPECT_FLOAT_EQ(colorOf(object).a, 0.8f);
    }
    for (int object : {400, 599}) {
        EXPECT_EQ(colorOf(object).r, 1.0f);
        EXPECT_EQ(colorOf(object).a, 1.0f);
    }

    // Mode 3 lights objects 0..399 at draw time: their colours are left alone; the last group turns white again.
    stage->objects[10].image[0].shadingColorArray[0] = {0.1f, 0.1f, 0.1f, 0.1f};
    stage->objects[450].image[0].shadingColorArray[0] = {0.1f, 0.1f, 0.1f, 0.1f};
    stage->setObjectGroupMode(3);
    EXPECT_EQ(colorOf(10).r, 0.1f);
    EXPECT_EQ(colorOf(450).r, 1.0f);

    // The current mode again changes nothing, not even the colours.
    stage->objects[450].image[0].shadingColorArray[0] = {0.2f, 0.2f, 0.2f, 0.2f};
    stage->setObjectGroupMode(3);
    EXPECT_EQ(colorOf(450).r, 0.2f);
}

}  // namespace
