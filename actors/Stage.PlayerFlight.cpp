// A ship's movement by state: the showcase hover, the stick's flight inside the flight box, and the destroyed
// ship's fall. The appearance's glide is part of the tick itself.

#include <cmath>

#include "actors/ActorMath.h"
#include "stage/Stage.h"

namespace stage {

namespace {

// Clamps v into [low, high]; for example held(1.3f, -1.0f, 1.0f) gives 1.0f and held(0.4f, -1.0f,
// 1.0f) gives 0.4f.
float held(float v, float low, float high)
{
    return v < low ? low : v > high ? high : v;
}

// The amounts fallShip adds each tick to the view position's z and y, looked up by ship type, so
// every type needs an entry.
struct FallStep {
    float viewZ;
    float viewY;
};

// The destroyed ship drifts away from the camera and sinks, by ship type.
constexpr FallStep kFall[actors::kShipCount] = {{0.001f, -0.0002f}, {0.0005f, -0.0001f}, {0.0015f, -0.0003f}};

}  // namespace

// The first pass clamps each view axis to plus or minus range and turns it around at the edge:
// flag 1 moves it up, flag 0 down. The second pass then steps it by (1 - |c / range|) * speed +
// 0.1 * speed, which is fastest in the middle and slowest at the edges. For example, range 1, c
// 0.5 and speed 0.02 give a step of 0.01 + 0.002 = 0.012.
void Stage::hoverShip(actors::Actor& ship)
{
    actors::ShipFields& f = ship.ship;
    const float range = f.handling.hoverRange;
    for (int axis = 0; axis < 3; ++axis) {
        float& c = f.viewPosition[axis];
        if (c < -range) {
            c = -range;
            f.hoverFlags[axis] = 1;
        } else if (c > range) {
            c = range;
            f.hoverFlags[axis] = 0;
        }
    }
    for (int axis = 0; axis < 3; ++axis) {
        float& c = f.viewPosition[axis];
        const float speed = f.handling.hoverSpeed[axis];
        const float d = (1.0f - std::fabs(c / range)) * speed + speed * 0.1f;
        c = f.hoverFlags[axis] == 1 ? c + d : c - d;
    }
    ship.worldYaw = actors::truncToInt(heading) + f.yawOffset;

    // The option ship also swings its roll between the swing limits with the same turn-around
    // rule. The + 1.0f keeps the step at least 1 even at the limit, where share is 1, so the roll
    // never stalls there.
    if (ship.type == actors::kOptionShip) {
        int& flag = f.hoverFlags[3];
        if (ship.roll < -actors::kSwingLimit) {
            ship.roll = -actors::kSwingLimit;
            flag = 1;
        } else if (ship.roll > actors::kSwingLimit) {
            ship.roll = actors::kSwingLimit;
            flag = 0;
        }
        const float share = std::fabs(static_cast<float>(ship.roll) / static_cast<float>(actors::kSwingLimit));
        const int d = actors::truncToInt((1.0f - share) * actors::kSwingSpeed + 1.0f);
        ship.roll = flag == 1 ? ship.roll + d : ship.roll - d;
    }
}

// While controlLock is nonzero the stick is ignored, so both axes count as unpushed and only
// decay.
void Stage::flyShip(int player)
{
    actors::Actor& ship = ships[player];
    actors::ShipFields& f = ship.ship;
    const PlayerInput* inputs = playerStatuses[player].inputs;
    auto pressed = [inputs](int i) { return inputs[i].pressed == 1; };

    // Left wins over right, up over down; a diagonal push is 0.7071 on each axis.
    float sx = 0.0f;
    float sz = 0.0f;
    bool movedX = false;
    bool movedZ = false;
    if (f.controlLock == 0) {
        if (pressed(kInputLeft) || pressed(kInputRight)) {
            movedX = true;
            const float side = pressed(kInputLeft) ? -1.0f : 1.0f;
            if (pressed(kInputUp) || pressed(kInputDown)) {
                movedZ = true;
                sx = side * actors::kStickDiagonal;
                sz = pressed(kInputUp) ? -actors::kStickDiagonal : actors::kStickDiagonal;
            } else {
                sx = side;
            }
        } else if (pressed(kInputUp) || pressed(kInputDown)) {
            movedZ = true;
            sz = pressed(kInputUp) ? -1.0f : 1.0f;
        }
    }
    // Set while either axis is pushed; the appearing glide also sets it.
    f.movedFlag = movedX || movedZ ? 1 : 0;

    // A pushed axis gains acceleration each tick, and an unpushed one shrinks by damping. Both are
    // then held within -1 to 1. For example, acceleration 0.1 from rest with right held gives 0.1,
    // 0.2 and so on, reaching 1 after ten ticks.
    f.velocityX += sx * f.handling.acceleration;
    f.velocityZ += sz * f.handling.acceleration;
    if (!movedX)
        f.velocityX *= f.handling.damping;
    if (!movedZ)
        f.velocityZ *= f.handling.damping;
    f.velocityX = held(f.velocityX, -1.0f, 1.0f);
    f.velocityZ = held(f.velocityZ, -1.0f, 1.0f);

    float* view = f.viewPosition;
    // Depth moves and is clamped first, because the lateral limit below is computed from the new
    // depth. The view's y is never changed here.
    view[2] += f.handling.speedFactor * f.velocityZ * flightStepZ;
    view[0] += f.handling.speedFactor * f.velocityX * flightStepX;
    view[2] = held(view[2], -1.0f, 1.0f);
    // The box narrows toward the camera; its lateral middle follows the camera's aim.
    const float limit = 1.0f - view[2] * flightDepthFactor;
    // For example, flightDepthFactor 0.5 and depth 1 give a limit of 0.5, so x stays within aimX -
    // 0.5 to aimX + 0.5.
    if (aimX - limit > view[0])
        view[0] = aimX - limit;
    else if (aimX + limit < view[0])
        view[0] = aimX + limit;
}

// Each tick the ship moves by its type's kFall step. The turning ship spins about all three
// angles; the other types only roll.
void Stage::fallShip(actors::Actor& ship)
{
    actors::ShipFields& f = ship.ship;
    const FallStep& fall = kFall[ship.type];
    f.viewPosition[2] += fall.viewZ;
    f.viewPosition[1] += fall.viewY;
    if (ship.type == actors::kTurningShipType) {
        ship.pitch += actors::kTurningShipFallSpin;
        ship.worldYaw += actors::kTurningShipFallSpin;
        ship.roll += actors::kTurningShipFallSpin;
    } else {
        ship.roll += actors::kFallingShipSpin;
    }
}

}  // namespace stage
