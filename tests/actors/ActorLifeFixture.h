#pragma once
// The world of the spawning, death and item tests: the usual actor types, a boss type of three parts and a still
// pattern; the plane pays 300 at the end of its death and leaves effect 7.

#include "tests/actors/ActorWorld.h"

namespace actortest {

constexpr int kBoss = 55;
constexpr int kStill = 1;

class ActorLife : public ActorWorld {
protected:
    void SetUp() override
    {
        ActorWorld::SetUp();
        defineUsualActors();
        defineType(kBoss, 3, 10.0f, 50);
        stage->partTables[kBoss].deathKind = static_cast<int>(actors::DeathKind::Boss);
        stage->partTables[kPlane].deathEffect = 7;
        stage->partTables[kPlane].partScore[0] = 300;
        defineStill(kStill, 2000);
    }

    // An actor whose damage this tick takes exactly its hit points: it dies without a break effect (no draw).
    void doom(int slot)
    {
        actors::Actor& a = stage->actors[slot];
        for (int p = 0; p < stage->partTables[a.type].partCount; ++p)
            a.partDamage[p] = a.partHitPoints[p];
    }
    void setKind(int type, actors::DeathKind kind) { stage->partTables[type].deathKind = static_cast<int>(kind); }
};

}  // namespace actortest
