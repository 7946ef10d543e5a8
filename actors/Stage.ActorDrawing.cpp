// The actors' submissions to the render lists: one placed model per visible part, blinking red while hit or low
// on hit points and fading in while young, and one shadow laid on the terrain. Also the list adders every drawing
// of the actors' world goes through: a record that finds its list full is dropped.

#include <cmath>
#include <cstdint>

#include "actors/ActorMath.h"
#include "stage/Stage.h"

namespace stage {

namespace {

template <typename Record>
Record* nextRecord(Record* list, std::int32_t& count)
{
    if (count < 0 || count >= kRenderListCapacity)
        return nullptr;
    return &list[count++];
}

// Red while the part was hit in the last tick, and while it is below a quarter of its hit points in the first half
// of every blink period.
bool blinksRed(std::int32_t damage, std::int32_t age, std::int64_t hitPoints, std::int64_t most)
{
    if (damage >= 0)
        return true;
    return (age / actors::kBlinkTicks) % 2 == 0 && hitPoints * actors::kLowHitPointsShare < most;
}

// Opacity rising from 0 at age 0 to 1 at `ticks`.
float fadeIn(std::int32_t age, int ticks)
{
    return age < ticks ? static_cast<float>(age) / static_cast<float>(ticks) : 1.0f;
}

// Placing type and the further angle by the part's motion: rolled forward or leaning parts turn about X, rolled
// sideways, banking and swinging ones about Z, the others only by their yaw.
void placeByMotion(ObjectDrawEntry& entry, std::int32_t motion, const actors::Actor& a, int p)
{
    using actors::PartMotion;
    switch (static_cast<PartMotion>(motion)) {
    case PartMotion::RollForward:
    case PartMotion::LeanWithMovement:
        entry.placingType = engine::kPlaceXY;
        entry.angles[0] = a.partPitch[p];
        break;
    case PartMotion::RollSideways:
    case PartMotion::BankWithMovement:
    case PartMotion::SwingRight:
    case PartMotion::SwingLeft:
    case PartMotion::RandomRollRight:
    case PartMotion::RandomRollLeft:
        entry.placingType = engine::kPlaceZY;
        entry.angles[2] = a.partRoll[p];
        break;
    default:
        entry.placingType = engine::kPlaceY;
        break;
    }
}

bool isFinite(const float (&values)[4])
{
    for (float v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

}  // namespace

ObjectDrawEntry* Stage::newDrawEntry()
{
    return nextRecord(drawEntries, drawEntryCount);
}

engine::Sprite* Stage::newSprite()
{
    return nextRecord(sprites, spriteCount);
}

engine::Strip* Stage::newStrip()
{
    return nextRecord(strips, stripCount);
}

Shadow* Stage::newShadow()
{
    return nextRecord(shadows, shadowCount);
}

ObjectDrawEntry* Stage::addObjectEntry(int object, const engine::Vector3& at, int yaw)
{
    if (object < 0 || object >= engine::kShapeCount)
        return nullptr;
    ObjectDrawEntry* entry = newDrawEntry();
    if (entry == nullptr)
        return nullptr;
    entry->object = &objects[object];
    entry->colorMode = 0;
    entry->alpha = 1.0f;
    entry->scaled = 0;
    entry->scale = 1.0f;
    entry->placingType = engine::kPlaceY;
    entry->position = at;
    entry->direction = engine::kZeroVector;
    entry->up = engine::kZeroVector;
    entry->angles[0] = 0;
    entry->angles[1] = yaw;
    entry->angles[2] = 0;
    return entry;
}

engine::Sprite* Stage::addSprite(int slot, const engine::Color& color, float u0, float v0, float u1, float v1,
                                 engine::Vector2 offset0, engine::Vector2 offset1, const engine::Vector3& at)
{
    if (slot < 0 || slot >= engine::kTextureSlots)
        return nullptr;
    engine::Sprite* sprite = newSprite();
    if (sprite == nullptr)
        return nullptr;
    sprite->texture = &textures[slot];
    sprite->color = color;
    sprite->uv0 = {u0 * actors::kTexel, v0 * actors::kTexel};
    sprite->uv1 = {u1 * actors::kTexel, v1 * actors::kTexel};
    sprite->offset0 = offset0;
    sprite->offset1 = offset1;
    sprite->position = at;
    return sprite;
}

void Stage::drawActors()
{
    for (int i = 0; i < actorHighWater && i < actors::kActorCapacity; ++i) {
        if (actors[i].alive == 1)
            drawActor(i);
    }
}

void Stage::drawActor(int slot)
{
    if (slot < 0 || slot >= actors::kActorCapacity)
        return;
    const actors::Actor& a = actors[slot];
    if (a.type < 0 || a.type >= actors::kActorTypeCount)
        return;
    const actors::ActorType& type = actorTypes[a.type];
    const actors::ActorPartTable& table = partTables[a.type];
    const int parts = type.usedParts();

    if (parts == 1) {
        // A one-part actor is opaque from its first frame and pitches or rolls as a whole.
        if (ObjectDrawEntry* entry = addObjectEntry(type.partShape[0], a.worldPosition, a.partYaw[0])) {
            entry->colorMode = blinksRed(a.partDamage[0], a.age, a.partHitPoints[0], table.partMaxHitPoints[0]) ? 1 : 0;
            if (a.pitchMode == 1) {
                entry->placingType = engine::kPlaceXY;
                entry->angles[0] = a.pitch;
            } else {
                entry->placingType = engine::kPlaceZY;
                entry->angles[2] = a.roll;
            }
        }
    } else {
        const float alpha = fadeIn(a.age, actors::kActorFadeInTicks);
        for (int p = 0; p < parts; ++p) {
            // Part 0 always shows; a destroyed part only when it is armoured.
            if (p > 0 && a.partHitPoints[p] <= 0 && table.partRule[p] != static_cast<int>(actors::PartRule::Armoured))
                continue;
            ObjectDrawEntry* entry = addObjectEntry(type.partShape[p], a.partBase[p], a.partYaw[p]);
            if (entry == nullptr)
                continue;
            // Part 0 blinks by the actor's totals, the others by their own.
            const bool red = p == 0 ? blinksRed(a.partDamage[0], a.age, a.hitPoints, a.maxHitPoints)
                                    : blinksRed(a.partDamage[p], a.age, a.partHitPoints[p], table.partMaxHitPoints[p]);
            entry->colorMode = red ? 1 : 0;
            entry->alpha = alpha;
            placeByMotion(*entry, table.partMotion[p], a, p);
        }
    }

    if (shadowsOn != 1 || !isFinite(type.shadowRect) || !isFinite(type.shadowUV))
        return;
    Shadow* shadow = newShadow();
    if (shadow == nullptr)
        return;
    const float x0 = type.shadowRect[0];
    const float z0 = type.shadowRect[1];
    const float x1 = type.shadowRect[2];
    const float z1 = type.shadowRect[3];
    const engine::Vector3 ground{a.position.x, 0.0f, a.position.z};
    shadow->position = a.position;
    shadow->corners[0] = actors::plus(ground, actors::turned({x0, 0.0f, z0}, a.yaw));
    shadow->corners[1] = actors::plus(ground, actors::turned({x1, 0.0f, z0}, a.yaw));
    shadow->corners[2] = actors::plus(ground, actors::turned({x1, 0.0f, z1}, a.yaw));
    shadow->corners[3] = actors::plus(ground, actors::turned({x0, 0.0f, z1}, a.yaw));
    const float s0 = type.shadowUV[0];
    const float t0 = type.shadowUV[1];
    const float s1 = type.shadowUV[2];
    const float t1 = type.shadowUV[3];
    shadow->uv[0] = {s0, t0};
    shadow->uv[1] = {s1, t0};
    shadow->uv[2] = {s1, t1};
    shadow->uv[3] = {s0, t1};
    shadow->alpha = fadeIn(a.age, actors::kShadowFadeInTicks);
}

}  // namespace stage
