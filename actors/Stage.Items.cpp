// Items: the first flying ship that touches one takes it, and the player's status changes by the item's type.

#include <cmath>

#include "platform/SoundVoiceAllocator.h"
#include "stage/Stage.h"

namespace stage {

namespace {

// The sub-weapon items: a player without one takes it at level 1; the same kind goes up a level, and past the
// cap pays points instead; the other kind is exchanged at the same level. Returns the effect to show.
int takeSubWeapon(PlayerStatus& status, int kind, int effect, bool& paid)
{
    if (status.subWeaponKind < 0) {
        status.subWeaponKind = kind;
        status.subWeaponLevel = 1;
    } else if (status.subWeaponKind == kind) {
        status.subWeaponLevel += 1;
        if (status.subWeaponLevel > actors::kSubWeaponLevelCap) {
            status.subWeaponLevel = actors::kSubWeaponLevelCap;
            paid = true;
            return actors::kPointsEffect;
        }
    } else {
        status.subWeaponKind = kind;
    }
    return effect;
}

}  // namespace

void Stage::updateItem(int i)
{
    actors::Actor& item = actors[i];
    const float reach = actorTypes[item.type].explosionSize * 2.0f;
    for (int k = 0; k < playingShipCount; ++k) {
        actors::Actor* const flying = playingShip(k);
        if (flying == nullptr || flying->state != static_cast<int>(actors::ShipState::Flying))
            continue;
        actors::Actor& ship = *flying;
        const float r = reach + shipRadius(ship);
        const engine::Vector3& w = ship.worldPosition;
        const engine::Vector3& q = item.worldPosition;
        if (!(std::fabs(q.x - w.x) < r && std::fabs(q.y - w.y) < r && std::fabs(q.z - w.z) < r))
            continue;
        if (ship.serial < 0 || ship.serial >= kPlayerSlots)
            return;
        PlayerStatus& status = playerStatuses[ship.serial];
        bool paid = false;
        int effect = actors::kPointsEffect;
        std::int64_t points = 0;
        switch (item.type) {
        case actors::kSubWeaponItem:
            effect = takeSubWeapon(status, actors::kSubWeaponSeven, actors::kSubWeaponSevenEffect, paid);
            points = paid ? actors::kSubWeaponBonus : 0;
            break;
        case actors::kOtherSubWeaponItem:
            effect = takeSubWeapon(status, actors::kSubWeaponSix, actors::kSubWeaponSixEffect, paid);
            points = paid ? actors::kSubWeaponBonus : 0;
            break;
        case actors::kBombItem:
            if (ship.type == actors::kBombCapShipType && status.bombs >= actors::kBombCap) {
                points = actors::kBombBonus;
            } else {
                status.bombs += 1;
                effect = actors::kBombEffect;
            }
            break;
        case actors::kPointsItem:
            points = actors::kPointsItemBonus;
            break;
        default:
            // No item of this type exists: nothing to take.
            return;
        }
        payPlayer(ship.serial, points);
        createEffect(effect, ship.worldPosition, 0, 1.0f, 0, &ship.worldPosition);
        platform::requestSound(actors::kPickUpSound);
        freeActor(i);
        return;
    }
}

}  // namespace stage
