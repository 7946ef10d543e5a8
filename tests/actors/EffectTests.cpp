/*
 * These tests cover the effect pool. createEffect takes the life and sound of a type from
 * effectTypes, requests the sound and puts the effect in the first free slot, raising the
 * high-water mark. A type without life only sounds, and out-of-table types or sounds are ignored.
 * updateEffects ages each effect and frees it once its age reaches its life. It also moves the
 * base point with the scroll while the drawn position trails one tick behind. Flagged types raise
 * screenFlash by their depth from the camera, and initEffects empties the pool.
 */
#include <gtest/gtest.h>

#include "tests/actors/ActorWorld.h"

namespace {

using actortest::ActorWorld;
using actortest::kCameraZ;

class Effects : public ActorWorld {
protected:
    void SetUp() override
    {
        ActorWorld::SetUp();
        // Type 8 tests a sound index outside the sound table.
        define(5, 0, 3, 12);   // three ticks, sound 12
        define(6, 0, 0, 13);   // sound only
        define(7, 1, 4, 0);    // lights the screen
        define(8, 0, 1, 120);  // a sound past the table
    }
    // The braces fill the type's record in the order flash, life, sound.
    void define(int type, int flash, int life, int sound) { stage->effectTypes[type] = {flash, life, sound}; }
    // Every effect gets angle 450, scale 2 and no followed point. Its default place is the
    // camera's course z.
    void make(int type, const engine::Vector3& at = {0.0f, 0.0f, kCameraZ}, int param = 0)
    {
        stage->createEffect(type, at, 450, 2.0f, param, nullptr);
    }
};

// e refers to slot 0 throughout, so the updates below can be watched through it.
TEST_F(Effects, AnEffectTakesItsLifeAndSoundFromItsTypeAndLivesThatManyTicks)
{
    const engine::Vector3 follow{1.0f, 2.0f, 3.0f};
    stage->createEffect(5, {4.0f, 5.0f, 6.0f}, 450, 2.0f, 1, &follow);
    const actors::Effect& e = stage->effects[0];
    EXPECT_EQ(e.alive, 1);
    EXPECT_EQ(e.type, 5);
    EXPECT_EQ(e.age, 0);
    EXPECT_EQ(e.life, 3);
    EXPECT_EQ(e.angle, 450);
    EXPECT_EQ(e.baseAngle, 450);
    EXPECT_EQ(e.scale, 2.0f);
    EXPECT_EQ(e.param, 1);
    EXPECT_EQ(e.follow, &follow);
    EXPECT_EQ(e.basePosition.z, 6.0f);
    // The sound is requested when the effect is created, not on a later update.
    EXPECT_EQ(requests(12), 1);

    // Drawn for ages 1, 2 and 3 (a = 0..2), freed by the update that finds its age at its life.
    for (int tick = 1; tick <= 3; ++tick) {
        stage->updateEffects();
        EXPECT_EQ(e.alive, 1) << tick;
        EXPECT_EQ(e.age, tick);
    }
    // The fourth update finds age 3 equal to life 3 and frees the effect. The high-water mark
    // falls to 0 because slot 0 was the only slot used.
    stage->updateEffects();
    EXPECT_EQ(e.alive, 0);
    EXPECT_EQ(stage->effectHighWater, 0);
}

TEST_F(Effects, WithoutAFollowedPointTheSharedZeroVectorStandsIn)
{
    make(5);
    EXPECT_EQ(stage->effects[0].follow, &engine::kNoFollowVector);
}

// With a life of 0 the effect takes no slot at all.
TEST_F(Effects, ATypeWithoutLifeOnlyRequestsItsSound)
{
    make(6);
    EXPECT_EQ(requests(13), 1);
    EXPECT_EQ(stage->effectHighWater, 0);
    EXPECT_EQ(stage->effects[0].alive, 0);
}

TEST_F(Effects, TypesAndSoundsOutsideTheirTablesDoNothing)
{
    // Types −1, 100 and 150 are outside the type table, so none of them takes a slot.
    for (int type : {-1, 100, 150})
        make(type);
    EXPECT_EQ(stage->effectHighWater, 0);
    make(8);  // sound 120 is ignored, the effect lives
    EXPECT_EQ(stage->effects[0].alive, 1);
    // No sound index was requested, not even by the type 8 effect that was created.
    for (int n = 0; n < platform::kEffectSoundCount; ++n)
        EXPECT_EQ(requests(n), 0) << n;
}

// Filling all 2000 slots puts both marks at 2000. The extra request then takes no slot and
// requests no sound. Freeing slot 7 lowers the first-free mark to 7. The next effect fills slot 7,
// and the mark returns to 2000 because no other slot is free.
TEST_F(Effects, AFullPoolDropsTheRequestAndAFreedSlotIsTakenNext)
{
    for (int i = 0; i < actors::kEffectCapacity; ++i)
        make(5);
    EXPECT_EQ(stage->effectHighWater, 2000);
    EXPECT_EQ(stage->effectFirstFree, 2000);
    make(5);
    EXPECT_EQ(stage->effectHighWater, 2000);
    EXPECT_EQ(requests(12), 2000);  // the dropped one is silent too
    stage->freeEffect(7);
    EXPECT_EQ(stage->effectFirstFree, 7);
    make(5);
    EXPECT_EQ(stage->effects[7].alive, 1);
    EXPECT_EQ(stage->effectFirstFree, 2000);
}

TEST_F(Effects, TheFlashFallsWithTheDistanceFromTheCameraAndNeverLowersAnEarlierOne)
{
    struct Case {
        float z;  // course z of the effect; the camera stands 150 behind the course position
        float flash;
    };
    // Every case sits 30 to the side, and the case at the camera still gets 0.25, so only depth
    // counts. Depth 0 gives 0.25 and depth 100 gives 0.2, while depth 500 ahead or behind gives
    // nothing.
    const Case cases[] = {
        {kCameraZ - 150.0f, 0.25f},  // at the camera
        {kCameraZ - 50.0f, 0.2f},    // 100 ahead of it
        {kCameraZ + 350.0f, 0.0f},   // 500 ahead: none
        {kCameraZ - 650.0f, 0.0f},   // 500 behind: none
    };
    for (const Case& c : cases) {
        stage->screenFlash = 0.0f;
        make(7, {30.0f, 0.0f, c.z});
        EXPECT_NEAR(stage->screenFlash, c.flash, 1e-6f) << c.z;
    }
    // An effect at the camera would raise the flash to 0.25, which is below 0.5, so the higher
    // value stays.
    stage->screenFlash = 0.5f;
    make(7);
    EXPECT_EQ(stage->screenFlash, 0.5f);
    // A type without the flag leaves it alone.
    stage->screenFlash = 0.0f;
    make(5, {0.0f, 0.0f, kCameraZ - 150.0f});
    EXPECT_EQ(stage->screenFlash, 0.0f);
}

// The point lies 300 along z and −50 along x. With heading 900 it still gets 0.2, the value a
// straight course gives 100 ahead, within a tolerance of 1e-3.
TEST_F(Effects, TheFlashDepthIsTakenAlongTheCourseHeading)
{
    // The course heads 90 degrees round: its depth runs along world x.
    stage->heading = 900.0f;
    make(7, {-50.0f, 0.0f, kCameraZ + 300.0f});
    EXPECT_NEAR(stage->screenFlash, 0.2f, 1e-3f);
}

// With param 0 the base point moves by the whole scroll in x and z. With param 1 it moves by a
// fifth, so z moves by 10 / 5 = 2 and x by 5 / 5 = 1. The drawn position takes the base point of
// the previous update, so it lags one tick.
TEST_F(Effects, EffectsMoveWithTheScrollOrAFifthOfItAndAreDrawnOneTickBehind)
{
    make(5, {0.0f, 0.0f, 100.0f}, 0);
    make(5, {0.0f, 0.0f, 100.0f}, 1);
    stage->scroll = {5.0f, 7.0f, 10.0f};
    stage->updateEffects();
    EXPECT_EQ(stage->effects[0].position.z, 100.0f);
    EXPECT_EQ(stage->effects[0].basePosition.z, 110.0f);
    EXPECT_EQ(stage->effects[0].basePosition.x, 5.0f);
    EXPECT_EQ(stage->effects[0].basePosition.y, 0.0f);  // only x and z
    EXPECT_EQ(stage->effects[1].basePosition.z, 102.0f);
    EXPECT_EQ(stage->effects[1].basePosition.x, 1.0f);
    stage->updateEffects();
    EXPECT_EQ(stage->effects[0].position.z, 110.0f);
    EXPECT_EQ(stage->effects[1].position.z, 102.0f);
}

// After initEffects the first new effect lands in slot 0 and raises the mark to 1. Slot 1, alive
// before the reset, reads as not alive.
TEST_F(Effects, InitialisingEmptiesThePoolAndClearsOldFlagsAsTheMarkGrows)
{
    make(5);
    make(5);
    stage->initEffects();
    EXPECT_EQ(stage->effectHighWater, 0);
    EXPECT_EQ(stage->effectFirstFree, 0);
    make(5);
    EXPECT_EQ(stage->effectHighWater, 1);
    EXPECT_EQ(stage->effects[1].alive, 0);
}

}  // namespace
