// Player shots test only the actors their sweep can reach; on crowded worlds that gives exactly the hits of testing
// every part of every actor in every sub-step.

#include <gtest/gtest.h>

#include <memory>

#include "tests/actors/ActorCrowd.h"
#include "tests/engine/TrigonomFixture.h"

namespace {

using actortest::Crowd;

class ShotCulling : public enginetest::WithTables {
protected:
    // Builds a fresh initialized stage whose actor data, actors, placements and shots all come
    // from a Crowd seeded with `seed`. The test builds two worlds from one seed and expects them
    // to match apart from the shotTestsUncut flag, so any difference in the results comes from how
    // shots choose what to test.
    static std::unique_ptr<stage::Stage> crowdedWorld(std::uint32_t seed, bool uncut)
    {
        auto s = std::make_unique<stage::Stage>();
        s->initialize();
        Crowd crowd(seed);
        crowd.defineData(*s);
        crowd.fillActors(*s);
        crowd.placeActors(*s);
        crowd.fillShots(*s);
        // 1 makes the shots test every part of every actor; 0 leaves them to their culled
        // selection.
        s->shotTestsUncut = uncut ? 1 : 0;
        return s;
    }
};

TEST_F(ShotCulling, GivesTheHitsOfTestingEveryPartOnRandomFullPools)
{
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        const auto culled = crowdedWorld(seed, false);
        const auto uncut = crowdedWorld(seed, true);
        // Both pools are full, so the comparison below covers every actor slot and every shot
        // slot.
        ASSERT_EQ(culled->actorHighWater, actors::kActorCapacity);
        ASSERT_EQ(culled->shotHighWater, actors::kShotCapacity);
        // Both worlds get the same scroll before each of three updateShots calls, so they step in
        // lockstep and stay comparable slot by slot.
        for (int tick = 0; tick < 3; ++tick) {
            culled->scroll = {0.0f, 0.0f, 16.0f};
            uncut->scroll = {0.0f, 0.0f, 16.0f};
            culled->updateShots();
            uncut->updateShots();
        }
        int hits = 0;
        for (int i = 0; i < actors::kActorCapacity; ++i) {
            for (int p = 0; p < actors::kPartCount; ++p) {
                ASSERT_EQ(culled->actors[i].partDamage[p], uncut->actors[i].partDamage[p]) << seed << " " << i;
                // A part counts as hit when its partDamage is above -1; every part must hold the
                // same value in both worlds.
                hits += culled->actors[i].partDamage[p] > -1;
            }
        }
        for (int i = 0; i < actors::kShotCapacity; ++i) {
            const actors::Shot& a = culled->shots[i];
            const actors::Shot& b = uncut->shots[i];
            // A shot that hit something can differ from its twin in alive, power or next position,
            // so these three fields must all agree.
            ASSERT_EQ(a.alive, b.alive) << seed << " " << i;
            ASSERT_EQ(a.power, b.power) << seed << " " << i;
            ASSERT_EQ(a.nextPosition.z, b.nextPosition.z) << seed << " " << i;
        }
        for (int player = 0; player < 2; ++player)
            EXPECT_EQ(culled->playerStatuses[player].pendingPoints, uncut->playerStatuses[player].pendingPoints);
        EXPECT_EQ(culled->effectHighWater, uncut->effectHighWater);
        // A crowded world: many parts were hit.
        EXPECT_GT(hits, 200) << seed;
    }
}

}  // namespace
