#pragma once
// The effects' drawing world: one live effect in a chosen slot, aged to show a chosen frame, and the render lists it
// leaves.

#include "tests/actors/ActorWorld.h"

namespace actortest {

class EffectDrawing : public ActorWorld {
protected:
    // An effect of `type` in slot `slot`, aged to draw its frame a: at (1, 2, 3) with scale 4 and the given angle,
    // the slots below it free.
    const actors::Effect& at(int slot, int type, int a, int life = 40, const engine::Vector3* follow = nullptr,
                             int angle = 0)
    {
        stage->effectTypes[type] = {0, life, 0};
        while (stage->effectFirstFree < slot)
            stage->createEffect(type, {0.0f, 0.0f, 0.0f}, 0, 1.0f, 0, nullptr);
        stage->createEffect(type, {1.0f, 2.0f, 3.0f}, angle, 4.0f, 0, follow);
        for (int i = 0; i < stage->effectHighWater; ++i)
            stage->effects[i].alive = i == slot ? 1 : 0;
        actors::Effect& e = stage->effects[slot];
        e.age = a + 1;
        return e;
    }
    void draw()
    {
        stage->spriteCount = 0;
        stage->drawEntryCount = 0;
        stage->drawEffects();
    }
};

}  // namespace actortest
