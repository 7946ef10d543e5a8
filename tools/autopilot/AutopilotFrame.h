#pragma once
// The pilot's frame of reference and the flight of one plan, shared by the pilot's files. The frame is the course's
// at the camera's step: x lateral, y height, z ahead of the camera's course point. It moves with the course, so a
// shot carried with the course stands still in it and the ship's place in it depends only on its place in the box.

#include <cstdint>

#include "engine/Vector.h"
#include "platform/InputMap.h"
#include "stage/Stage.h"
#include "tools/autopilot/Autopilot.h"

namespace autopilot {

struct Autopilot::Frame {
    engine::Vector3 origin;  // the course position in the world
    int heading = 0;
    float courseZ = 0.0f;    // 2 x the current step
    int steps = 0;           // course steps a tick
    engine::Vector3 scroll;  // the course's movement in the world last tick
    float boxX = 0.0f;
    float boxZ = 0.0f;
    float depthFactor = 0.0f;
    float stepX = 0.0f;  // box units a tick at full stick
    float stepZ = 0.0f;
    float yawFactor = 0.0f;  // lateral yaw per box width
    float relativeYaw = 0.0f;  // the camera's yaw from the heading
    float yawGoal = 0.0f;      // where the camera's yaw eases to, from the heading, when the box stays put
    bool yawFollowsAim = true;
    float aimX = 0.0f;
    float shipRadius = 0.0f;
    float shotSpeed = 0.0f;  // the main gun's shot, for the lead
    int ticksFlying = 0;     // the ship's ticks of invulnerability used up (150 ends it)
    int hitPoints = 0;

    float headingCos = 1.0f;  // the frame's turn from the world's axes
    float headingSin = 0.0f;

    // A world point in the frame.
    engine::Vector3 local(const engine::Vector3& world) const;
    // A world movement in the frame's axes.
    engine::Vector3 localMove(const engine::Vector3& world) const;
    // The height of the course at the camera's step `ticks` from now.
    float courseHeight(const stage::Stage& world, int ticks) const;
    // How far a frame offset from a hit box's centre lies outside the box, in box sizes (below 1 inside): the boxes
    // of the hit tests stand square to the world's axes, not the frame's, so a box reaches farther along the frame's
    // diagonals where the course runs at a slant.
    float boxDistance(float dx, float dy, float dz, float radius, float heightScale) const;
    // Whether the terrain matrix holds ground at a frame point `ticks` from now.
    bool terrainAt(const stage::Stage& world, float x, float y, float z, int ticks) const;
};

// Where a plan takes the ship: its place in the frame on each tick of the horizon (index 1 the next tick), and its
// box position at the end.
struct Autopilot::Flight {
    engine::Vector3 at[kHorizon + 1];
    float viewX = 0.0f;
    float viewZ = 0.0f;
    float limit = 1.0f;  // the lateral half-width of the box at the end
    float aimX = 0.0f;
};

// An enemy or a boss still flying, as a player tells one from the ships, the escorts and the items.
bool isShootable(const actors::Actor& actor);
// The parts of an actor that are drawn and can be hit.
int hittableParts(const stage::Stage& world, const actors::Actor& actor);

// Calls visit(slot, part, at, radius) for each part the guns can hurt, at its place in the frame (a one-part actor
// at its own place): the parts with hit points, not armour, of every shootable actor.
template <typename Visit>
void Autopilot::forEachTargetPart(const stage::Stage& world, const Frame& frame, Visit visit)
{
    for (int i = 0; i < world.actorHighWater; ++i) {
        const actors::Actor& actor = world.actors[i];
        if (!isShootable(actor))
            continue;
        const actors::ActorType& type = world.actorTypes[actor.type];
        const actors::ActorPartTable& table = world.partTables[actor.type];
        const int parts = hittableParts(world, actor);
        for (int p = 0; p < parts; ++p) {
            if (actor.partHitPoints[p] <= 0 || table.partRule[p] == static_cast<int>(actors::PartRule::Armoured))
                continue;
            visit(i, p, frame.local(parts == 1 ? actor.worldPosition : actor.partPosition[p]), type.partRadius[p]);
        }
    }
}

// The stick of each direction: x lateral, z in depth (negative is up, away from the camera).
struct Stick {
    float x;
    float z;
    std::uint32_t bits;
};

inline constexpr float kShotHeightScale = 1.5f;  // the hit boxes reach half as far again up and down
inline constexpr float kDiagonal = 0.7071f;
inline constexpr std::uint32_t kBitLeft = platform::kInputLeft;
inline constexpr std::uint32_t kBitUp = platform::kInputUp;
inline constexpr std::uint32_t kBitRight = platform::kInputRight;
inline constexpr std::uint32_t kBitDown = platform::kInputDown;
inline constexpr std::uint32_t kBitFire = platform::kInputFire;
inline constexpr std::uint32_t kBitBomb = platform::kInputBomb;

inline constexpr Stick kSticks[kDirections] = {
    {0.0f, 0.0f, 0u},
    {-1.0f, 0.0f, kBitLeft},
    {-kDiagonal, -kDiagonal, kBitLeft | kBitUp},
    {0.0f, -1.0f, kBitUp},
    {kDiagonal, -kDiagonal, kBitRight | kBitUp},
    {1.0f, 0.0f, kBitRight},
    {kDiagonal, kDiagonal, kBitRight | kBitDown},
    {0.0f, 1.0f, kBitDown},
    {-kDiagonal, kDiagonal, kBitLeft | kBitDown},
};

}  // namespace autopilot
