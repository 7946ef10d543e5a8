// The effect pool: creating an effect by type with its sound and screen flash, ageing it and carrying it with the
// course scroll.

#include <cmath>

#include "actors/SlotPool.h"
#include "engine/Vector.h"
#include "platform/SoundVoiceAllocator.h"
#include "stage/Stage.h"

namespace stage {

void Stage::createEffect(int type, const engine::Vector3& position, int angle, float scale, int param,
                         const engine::Vector3* follow)
{
    // Effect types come from the data (break, death, shot and command effects): one outside the table is nothing.
    if (type < 0 || type >= actors::kEffectTypeCount)
        return;
    const actors::EffectType& kind = effectTypes[type];
    if (kind.life == 0) {
        if (kind.sound > 0)
            platform::requestSound(kind.sound);
        return;
    }
    const int slot = actors::allocateSlot<actors::kEffectCapacity>(effects, effectHighWater, effectFirstFree);
    if (slot < 0)
        return;
    actors::Effect& effect = effects[slot];
    effect.alive = 1;
    effect.type = type;
    effect.age = 0;
    effect.life = kind.life;
    effect.position = position;
    effect.angle = angle;
    effect.scale = scale;
    effect.param = param;
    effect.follow = follow != nullptr ? follow : &engine::kNoFollowVector;
    effect.basePosition = position;
    effect.baseAngle = angle;
    if (kind.sound > 0)
        platform::requestSound(kind.sound);
    if (kind.flash == 1) {
        // The depth of the effect along the course, measured from the camera behind the course position.
        engine::Vector3 d{position.x - coursePosition.x, 0.0f, position.z - coursePosition.z};
        engine::rotateByAxis(d, engine::kAxisZX, -static_cast<int>(heading));
        float flash = actors::kFlashAtCamera - std::fabs(d.z + cameraDistance) / actors::kFlashFadeDistance;
        if (flash > 1.0f)
            flash = 1.0f;
        if (screenFlash < flash)
            screenFlash = flash;
    }
}

void Stage::freeEffect(int i)
{
    actors::freeSlot<actors::kEffectCapacity>(effects, effectHighWater, effectFirstFree, i);
}

void Stage::initEffects()
{
    effectHighWater = 0;
    effectFirstFree = 0;
}

void Stage::updateEffects()
{
    actors::forEachLive(effects, effectHighWater, [this](int i) {
        actors::Effect& effect = effects[i];
        // The drawn position is last tick's base: the effect trails the scroll by one tick.
        effect.position = effect.basePosition;
        effect.angle = effect.baseAngle;
        if (effect.age >= effect.life) {
            freeEffect(i);
            return;
        }
        const float share = effect.param != 0 ? actors::kSlowScrollShare : 1.0f;
        effect.basePosition.x += scroll.x * share;
        effect.basePosition.z += scroll.z * share;
        effect.baseAngle = effect.angle;
        ++effect.age;
    });
}

}  // namespace stage
