#pragma once
// The ships' test world: the actors' straight course with the course camera's flight box (the box of a 512 x 384
// view at the start pitch), every effect type living 5 ticks, ship radii of 5, and the players' input words decoded
// each tick as the frame's decoder does (pressed: held + 1; released: held -1).

#include <cstdint>
#include <initializer_list>

#include "actors/ActorMath.h"
#include "tests/actors/ActorWorld.h"

namespace actortest {

inline constexpr float kBoxX = 74.558449f;
inline constexpr float kBoxZ = 60.0f;
inline constexpr float kDepthFactor = 0.42955482f;

// Input bits of a player's word.
inline constexpr std::uint32_t kLeft = 1u << stage::kInputLeft;
inline constexpr std::uint32_t kUp = 1u << stage::kInputUp;
inline constexpr std::uint32_t kRight = 1u << stage::kInputRight;
inline constexpr std::uint32_t kDown = 1u << stage::kInputDown;
inline constexpr std::uint32_t kFire = 1u << stage::kInputFire;
inline constexpr std::uint32_t kBomb = 1u << stage::kInputBomb;

class ShipWorld : public ActorWorld {
protected:
    void SetUp() override
    {
        ActorWorld::SetUp();
        stage::Stage& s = *stage;
        defineUsualActors();
        s.flightBoxX = kBoxX;
        s.flightBoxY = kBoxX;
        s.flightBoxZ = kBoxZ;
        s.flightStepX = stage::kFlightStepXY;
        s.flightStepY = stage::kFlightStepXY;
        s.flightStepZ = stage::kFlightStepZ;
        s.flightDepthFactor = kDepthFactor;
        s.lateralYawFactor = stage::kCourseLateralYawFactor;
        s.aimX = 0.0f;
        s.cameraReference = {0.0f, 0.0f, kCameraZ};
        for (int t = 0; t < actors::kShipCount; ++t)
            s.shipRadii[t] = 5.0f;
        s.playerStatuses[0].reset();
        s.playerStatuses[1].reset();
        s.playingShipCount = 0;
        words_[0] = words_[1] = 0;
    }

    // The player joins with a ship of `type`, set up in play mode (appearing).
    actors::Actor& join(int player, int type)
    {
        stage::Stage& s = *stage;
        s.playerStatuses[player].start(type, 3, 0, 3);
        s.playingPlayers[s.playingShipCount++] = player;
        s.initPlayer(player, type, 1);
        return s.ships[player];
    }

    // A ship past its appearance and its blinking start, in the middle of the flight box: it takes damage from the
    // next tick on.
    actors::Actor& flying(int player, int type, int power = 0)
    {
        actors::Actor& ship = join(player, type);
        ship.state = static_cast<int>(actors::ShipState::Flying);
        ship.ship.stateTimer = actors::kSettledFlightTimer;
        for (float& v : ship.ship.viewPosition)
            v = 0.0f;
        stage->playerStatuses[player].powerLevel = power;
        return ship;
    }

    void press(int player, std::uint32_t word) { words_[player] = word; }

    // One tick of the players with this tick's words.
    void tick()
    {
        for (int p = 0; p < 2; ++p) {
            stage::PlayerInput* pairs = stage->playerStatuses[p].inputs;
            for (int bit = 0; bit < stage::kPlayerInputCount; ++bit) {
                if ((words_[p] >> bit) & 1u) {
                    pairs[bit].pressed = 1;
                    pairs[bit].held += 1;
                } else {
                    pairs[bit].pressed = 0;
                    pairs[bit].held = -1;
                }
            }
        }
        stage->updatePlayers();
    }

    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            tick();
    }

    // Empties the shot and effect pools, so that what the next tick makes can be counted.
    void clearPools()
    {
        stage->initShots();
        stage->initEffects();
    }

    const actors::ShipFields& fields(int player) const { return stage->ships[player].ship; }
    float view(int player, int axis) const { return stage->ships[player].ship.viewPosition[axis]; }

private:
    std::uint32_t words_[2]{};
};

}  // namespace actortest
