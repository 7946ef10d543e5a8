// The enemies' fire programs: volleys, streams, charged beams, missiles, scattered bursts and the wide beam. A fire
// command sets the program; it runs once per tick of the actor, fireTimer counting its ticks, until it ends itself.

#include <cmath>

#include "actors/ActorMath.h"
#include "engine/Trigonom.h"
#include "platform/SoundVoiceAllocator.h"
#include "stage/Stage.h"

namespace stage {

using actors::plus;
using actors::turned;

namespace {

// The enemy side as the int that createShot takes first.
constexpr int kEnemy = static_cast<int>(actors::ShotSide::Enemy);

}  // namespace

// The muzzle lies partRadius ahead along the part's yaw, measured from partBase in x and z but
// from partPosition in height.
engine::Vector3 Stage::partMuzzle(const actors::Actor& actor, int p) const
{
    const engine::Vector3 ahead =
        turned({0.0f, 0.0f, actorTypes[actor.type].partRadius[p]}, actor.partYaw[p]);
    return plus(ahead, {actor.partBase[p].x, actor.partPosition[p].y, actor.partBase[p].z});
}

// Aims part p at its picked player's target and records the firing yaw in partFireYaw. When own is
// 1 the part fires straight along its own yaw; the chosen target is returned either way.
const actors::TargetEntry& Stage::aimPart(actors::Actor& actor, int p, int own, engine::Vector3& muzzle)
{
    const actors::TargetEntry& target = playingTarget(pickedTarget(actor.partTargetPlayer[p]));
    const engine::Vector3 m = worldToCourse(actor.partBase[p]);
    const int courseYaw = static_cast<int>(heading);
    // The angle to the target is worked out in course coordinates, with both points converted to
    // them.
    int a = engine::coarseAtan2(target.position.z - m.z, target.position.x - m.x);
    const int d = engine::angleDiff(actor.partYaw[p] - courseYaw, a);
    // An aimLimit of 0 or below leaves the aim unclamped.
    if (actor.aimLimit > 0) {
        // The aim stays within the limit of the part's own course yaw.
        const int limit = actor.aimLimit * actors::kAimLimitPerDigit;
        if (d < -limit)
            a = a - d - limit;
        if (d > limit)
            a = a - d + limit;
    }
    muzzle = partMuzzle(actor, p);
    // Adding the course yaw turns the course-space aim back into a world yaw.
    actor.partFireYaw[p] = own == 1 ? actor.partYaw[p] : courseYaw + a;
    return target;
}

void Stage::runFireProgram(actors::Actor& actor)
{
    const int program = actor.fireProgram;
    const int t = actor.fireTimer;
    const actors::ActorPartTable& table = partTables[actor.type];
    const int parts = actorTypes[actor.type].usedParts();
    // Programs fall into groups of kProgramsPerGroup. A part with fire group 0 fires in every
    // group; any other part fires only in its own group (group + 1).
    const int group = (program - 1) / actors::kProgramsPerGroup;
    const int anchored = actorAnchored(actor);
    // Volleys (1 to 10) and bursts (31 to 34) fire only from parts on screen.
    const bool onScreenOnly = (program >= 1 && program <= 10) || (program >= 31 && program <= 34);
    const auto fires = [&](int p) {
        return (table.partFireGroup[p] == 0 || table.partFireGroup[p] == group + 1) && actor.partHitPoints[p] > 0 &&
               (!onScreenOnly || actor.partOnScreen[p] == 1);
    };
    // Streams and bursts: one shot a tick per part until the end tick.
    const auto stream = [&](int end, int first, int shotType, int spread) {
        if (t >= end) {
            actor.fireProgram = 0;
            return;
        }
        for (int p = 0; p < parts; ++p) {
            if (!fires(p))
                continue;
            engine::Vector3 muzzle;
            // own = program - first, so the second program of each pair (12, 27, 29, 32, 34) fires
            // along the part's yaw, and the first aims at the target.
            aimPart(actor, p, program - first, muzzle);
            int yaw = actor.partFireYaw[p];
            if (spread > 0) {
                const int draw = engine::randomGlobal(spread);
                // Subtracting half the spread centres the random draw on the aimed yaw.
                yaw += draw - spread / 2;
            }
            createShot(kEnemy, shotType, &actor, nullptr, muzzle, yaw, 0, anchored);
        }
    };

    if (program >= 1 && program <= 10) {
        const bool wide = program >= 6;
        // Programs 1 to 5 fire n + 1 narrow shots and 6 to 10 fire n + 1 wide ones. Program 8
        // gives n = 2 and spacing 20: shots side by side at -20, 0 and 20, with yaws 50 apart from
        // -50 to +50 around the firing yaw.
        const int n = wide ? program - 6 : program - 1;
        const int spacing = wide ? 20 : 10;
        for (int p = 0; p < parts; ++p) {
            if (!fires(p))
                continue;
            engine::Vector3 muzzle;
            aimPart(actor, p, 0, muzzle);
            for (int j = 0; j <= n; ++j) {
                const float side = static_cast<float>(-(spacing / 2) * n + spacing * j);
                const engine::Vector3 at = plus(muzzle, turned({side, 0.0f, 0.0f}, actor.partYaw[p]));
                createShot(kEnemy, wide ? actors::kWideVolleyShot : actors::kVolleyShot, &actor, nullptr, at,
                           actor.partFireYaw[p] - 25 * n + 50 * j, 0, anchored);
            }
        }
        // A volley lasts one tick.
        actor.fireProgram = 0;
    } else if (program == 11 || program == 12) {
        stream(10, 11, actors::kStreamShot, 0);
    } else if (program >= 16 && program <= 19) {
        if (t >= actors::kBeamEndTick) {
            actor.fireProgram = 0;
            return;
        }
        // Programs 16 and 17 build the beam from the first segment type, and 18 and 19 from the
        // last; within each pair the second number fires along the part's yaw.
        const bool second = program >= 18;
        for (int p = 0; p < parts; ++p) {
            if (fires(p))
                fireChargedBeam(actor, p, program - (second ? 18 : 16),
                                second ? actors::kLastBeamSegmentType : actors::kFirstBeamSegmentType);
        }
    } else if (program == 21 || program == 22) {
        for (int p = 0; p < parts; ++p) {
            if (!fires(p))
                continue;
            engine::Vector3 muzzle;
            const actors::TargetEntry& target = aimPart(actor, p, 0, muzzle);
            // Program 21 plays the missile sound and always passes 1 as the anchoring flag;
            // program 22 uses the actor's own flag. Both pass the target instead of a yaw.
            if (program == 21) {
                platform::requestSound(actors::kMissileSound);
                createShot(kEnemy, actors::kLobbedMissileShot, &actor, &target, muzzle, 0, 0, 1);
            } else {
                createShot(kEnemy, actors::kAnchoredLobbedMissileShot, &actor, &target, muzzle, 0, 0, anchored);
            }
        }
        actor.fireProgram = 0;
    } else if (program == 26 || program == 27) {
        stream(90, 26, actors::kFlameShot, 0);
    } else if (program == 28 || program == 29) {
        stream(150, 28, actors::kLongFlameShot, 0);
    } else if (program == 31 || program == 32) {
        // Bursts: 31 and 32 last four ticks with a spread of 130, while 33 and 34 last ten ticks
        // with a spread of 450.
        stream(4, 31, actors::kBurstShot, 130);
    } else if (program == 33 || program == 34) {
        stream(10, 33, actors::kWideBurstShot, 450);
    } else if (program == 36 || program == 37) {
        if (t >= actors::kWideBeamEndTick) {
            actor.fireProgram = 0;
            return;
        }
        for (int p = 0; p < parts; ++p) {
            if (fires(p))
                fireWideBeam(actor, p);
        }
    }
}

namespace {

// The pitch that points a beam from the muzzle down (or up) at the target, both in course coordinates.
std::int32_t beamPitch(const engine::Vector3& muzzle, const engine::Vector3& target)
{
    const double angle = std::atan2(static_cast<double>(muzzle.y - target.y), static_cast<double>(muzzle.z - target.z));
    // The angle comes out scaled by 1800 / kBeamPi, so a half-turn of kBeamPi maps to 1800,
    // truncated.
    return actors::truncToInt(angle * 1800.0 / actors::kBeamPi);
}

}  // namespace

void Stage::fireChargedBeam(actors::Actor& actor, int p, int own, int beamType)
{
    const int t = actor.fireTimer;
    const int anchored = actorAnchored(actor);
    engine::Vector3 muzzle;
    // During the charge, tick 0 aims and creates the charge shot. A charge effect that follows the
    // part's position appears every fourth tick.
    if (t < actors::kChargeTicks) {
        if (t == 0) {
            aimPart(actor, p, own, muzzle);
            createShot(kEnemy, actors::kChargeShot, &actor, nullptr, muzzle, actor.partFireYaw[p], 0, anchored);
        } else {
            muzzle = partMuzzle(actor, p);
        }
        if (t % 4 == 0)
            createEffect(actors::kChargeEffect, muzzle, actor.partYaw[p], 3.0f, anchored, &actor.partPosition[p]);
        return;
    }
    muzzle = partMuzzle(actor, p);
    // The pitch is fixed once, on the tick the charge ends. Every later tick adds a flash and
    // kBeamShots shots along that pitch and the firing yaw.
    if (t == actors::kChargeTicks) {
        const engine::Vector3 m = worldToCourse(muzzle);
        const engine::Vector3& target = playingTarget(pickedTarget(actor.partTargetPlayer[p])).position;
        // A target farther along the course than the muzzle: nothing this tick; later ticks keep the old pitch.
        if (target.z > m.z)
            return;
        actor.partBeamPitch[p] = beamPitch(m, target);
        platform::requestSound(actors::kBeamSound);
    }
    const int yaw = actor.partFireYaw[p];
    createEffect(actors::kBeamFlashEffect, muzzle, yaw, 0.0f, anchored, nullptr);
    for (int j = 0; j < actors::kBeamShots; ++j) {
        // Each shot's offset is pitched in the YZ plane first, then turned to the yaw, giving j
        // spacings along the tilted beam.
        const engine::Vector3 along = turned(
            turned({0.0f, 0.0f, actors::kBeamShotSpacing * static_cast<float>(j)}, actor.partBeamPitch[p], engine::kAxisYZ),
            yaw);
        createShot(kEnemy, beamType, &actor, nullptr, plus(muzzle, along), yaw, actor.partBeamPitch[p], anchored);
    }
}

void Stage::fireWideBeam(actors::Actor& actor, int p)
{
    const int t = actor.fireTimer;
    const int anchored = actorAnchored(actor);
    engine::Vector3 muzzle;
    if (t < actors::kChargeTicks) {
        if (t == 0)
            aimPart(actor, p, actor.fireProgram - 36, muzzle);
        else
            muzzle = partMuzzle(actor, p);
        if (t % 4 == 0)
            createEffect(actors::kWideChargeEffect, muzzle, actor.partYaw[p], 1.0f, anchored, &actor.partPosition[p]);
        return;
    }
    muzzle = partMuzzle(actor, p);
    // Unlike the charged beam, this one takes its pitch whatever the target's position, and plays
    // no sound.
    if (t == actors::kChargeTicks) {
        const engine::Vector3 m = worldToCourse(muzzle);
        actor.partBeamPitch[p] = beamPitch(m, playingTarget(pickedTarget(actor.partTargetPlayer[p])).position);
    }
    // Program 37 follows the turning part.
    const int yaw = actor.fireProgram == 36 ? actor.partFireYaw[p] : actor.partYaw[p];
    createEffect(actors::kWideBeamFlashEffect, muzzle, yaw, 0.0f, anchored, nullptr);
    // Two shots each tick: one at the muzzle and one a spacing further along the beam.
    for (const float ahead : {0.0f, actors::kWideBeamShotSpacing}) {
        const engine::Vector3 along =
            turned(turned({0.0f, 0.0f, ahead}, actor.partBeamPitch[p], engine::kAxisYZ), yaw);
        createShot(kEnemy, actors::kWideBeamShot, &actor, nullptr, plus(muzzle, along), yaw, actor.partBeamPitch[p],
                   anchored);
    }
}

}  // namespace stage
