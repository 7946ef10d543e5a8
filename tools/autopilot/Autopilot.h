#pragma once
// The automatic pilot: it looks at the world as a player sees it (its ship in the flight box, the enemies and their
// parts, the enemy shots, the terrain ahead, the items) and gives the input word a player would press this frame.
// Every frame it tries each of a few stick plans (a direction held for a while, then let go), flies the ship along
// each one with the ship's own handling and scores it: the damage the shots, bodies and terrain would do, how well
// the guns would bear on the chosen target, the items it would pass, the room left in the box. The best plan's
// first direction is the stick. The fire button is tapped (a shot on every press), held to charge where a line of
// parts stands in front of the ship, and a bomb goes off when a hit cannot be dodged or the screen is crowded.
//
// It only reads the world, draws nothing from the game's random table, and keeps its own small memory (the
// enemies' last positions, the target, the button timing), so the same world gives the same words.

#include <cstdint>

#include "actors/Actor.h"
#include "actors/ActorConstants.h"
#include "engine/Vector.h"

namespace stage {
class Stage;
}

namespace autopilot {

// The stick plans: a direction (or none) held for some ticks of the horizon, then released.
inline constexpr int kDirections = 9;  // none, then the eight directions
inline constexpr int kHoldChoices = 4;
inline constexpr int kHoldTicks[kHoldChoices] = {2, 5, 10, 20};
inline constexpr int kHorizon = 28;        // ticks every plan is flown ahead
// The pilot's reaction time: a stick move it decides on reaches the ship this many frames later, as a player's would.
inline constexpr int kReactionFrames = 8;
// The pilot taps the fire button as a player mashes it: pressed for half of this many frames, then let go.
inline constexpr int kTapFrames = 6;
inline constexpr int kCorridorTicks = 40;  // ticks of terrain looked at ahead of a plan's end
inline constexpr int kThreatCapacity = 768;

// Something that can hurt the ship, in the pilot's frame: course coordinates relative to the camera's step (x
// lateral, y height, z ahead), moving with the course.
enum class ThreatKind : int {
    Body,    // a box moving at `velocity` a tick, slowed by `decay` each tick: shots and enemies' parts
    Line,    // a beam from `position` along `direction` for `length`, its start moving at `velocity`
    Lobbed,  // a homing mortar: it lands where its `aim` point has followed the ship to
};

struct Threat {
    ThreatKind kind;
    engine::Vector3 position;
    engine::Vector3 velocity;
    engine::Vector3 direction;  // a beam's, a unit vector across and along
    engine::Vector3 aim;
    float decay;
    float length;
    float radius;       // the hit box's half-size with the ship's radius
    float heightScale;  // the hit box's vertical half-size over its radius
    float damage;
    int first;  // the ticks (1 the next) in which it can hit
    int last;
    int age;    // a mortar's age
};

// The chosen plan, for inspection.
struct Decision {
    int direction = 0;   // 0 none, 1..8 the stick directions (see AutopilotFrame.h), from kReactionFrames on
    int hold = 0;        // ticks the direction is held
    float danger = 0.0f; // damage the plan still expects
    float cost = 0.0f;
    int targetSlot = -1;  // the actor aimed at, -1 none
    int targetPart = 0;
    bool charging = false;
    bool bombed = false;
};

class Autopilot {
public:
    // The word for `player`'s ship this frame (bits in the order of the player input word).
    std::uint32_t inputWord(const stage::Stage& world, int player);

    const Decision& decision() const { return decision_; }
    int threatCount() const { return threatCount_; }
    const Threat& threat(int i) const { return threats_[i]; }

private:
    struct Frame;
    struct Flight;

    // Calls visit(slot, part, at, radius) for each part the guns can hurt, at its place in the frame.
    template <typename Visit>
    static void forEachTargetPart(const stage::Stage& world, const Frame& frame, Visit visit);
    void gatherThreats(const stage::Stage& world, const Frame& frame, const actors::Actor& ship);
    void rememberActors(const stage::Stage& world, const Frame& frame);
    void chooseTarget(const stage::Stage& world, const Frame& frame, const engine::Vector3& ship);
    void chooseItem(const stage::Stage& world, const Frame& frame, const engine::Vector3& ship);
    void flyPlan(const stage::Stage& world, const Frame& frame, const actors::Actor& ship, int direction, int hold,
                 Flight& flight) const;
    // The damage a threat does to the ship along the plan's flight, and how near (in hit boxes) it comes.
    float threatDamage(const Threat& threat, const Frame& frame, const Flight& flight, float& closest) const;
    // The plan's cost; `danger` the damage it expects.
    float planCost(const stage::Stage& world, const Frame& frame, const Flight& flight, int direction,
                   float& danger) const;
    float aimMiss(const stage::Stage& world, const Frame& frame, const engine::Vector3& from) const;
    std::uint32_t buttons(const stage::Stage& world, const Frame& frame, const actors::Actor& ship, int player,
                          float danger);
    int partsInLine(const stage::Stage& world, const Frame& frame, const engine::Vector3& ship) const;

    Threat threats_[kThreatCapacity]{};
    int threatCount_ = 0;
    // Each enemy slot's serial and place last tick, for its movement.
    std::int32_t seenSerial_[actors::kActorCapacity]{};
    engine::Vector3 seenPosition_[actors::kActorCapacity]{};
    engine::Vector3 seenVelocity_[actors::kActorCapacity]{};
    bool seen_[actors::kActorCapacity]{};

    Decision decision_{};
    // The stick directions already decided for this frame and the next ones, oldest first.
    int committed_[kReactionFrames]{};
    int lastDirection_ = 0;
    std::int32_t targetSerial_ = -1;
    int targetSlot_ = -1;
    int targetPart_ = 0;
    engine::Vector3 targetAt_{};  // in the pilot's frame
    int itemSlot_ = -1;
    int frames_ = 0;
    int chargeFrames_ = 0;   // frames the fire button has been held for a charge; 0 while tapping
    int tapFrame_ = 0;       // where the tapping stands in its period
    int bombWait_ = 0;       // frames before the pilot considers another bomb
};

}  // namespace autopilot
