#include "tools/autopilot/StageRun.h"

#include <algorithm>
#include <cmath>

#include "actors/ActorConstants.h"
#include "engine/Trigonom.h"
#include "platform/SoundVoiceAllocator.h"
#include "screens/PlayCamera.h"
#include "screens/PlayWorld.h"
#include "screens/ScreenConventions.h"
#include "screens/ScreenConstants.h"

namespace autopilot {

namespace {

constexpr int kGameMode = 0;
constexpr int kPilotPlayer = 0;
constexpr int kIdlePlayer = 1;
constexpr int kStrongPower = 2;  // above it, one player raises the rank by one
constexpr int kLastEnemyType = actors::kFirstBossType - 1;
// An item that goes this near a ship (in pick-up reaches) was taken by it: nothing else frees one near the ships.
constexpr float kItemReachShare = 1.5f;

bool isEnemy(const actors::Actor& actor) { return actor.type >= actors::kShipCount && actor.type <= kLastEnemyType; }

}  // namespace

StageRun::StageRun(stage::Stage& world, const RunOptions& options) : world_(world), options_(options)
{
    stage::Stage& s = world_;
    engine::setRandomPosition(options.randomPosition);
    s.rankBase = options.rankBase;
    // As the stage intro loads the stage, then the play screen's set-up.
    s.loadTextureSet(screens::kPlayTextureSet);
    s.loadStage(options.stage);
    s.loadStageExtraTexture(options.stage);
    s.playerStatuses[kPilotPlayer].start(options.shipType, s.startLives, s.startCounter, s.startBombs);
    s.playerStatuses[kIdlePlayer].reset();
    screens::setUpPlayWorld(s, kGameMode);
    platform::clearSoundRequests();

    lastLives_ = s.playerStatuses[kPilotPlayer].lives;
    lastBombs_ = s.playerStatuses[kPilotPlayer].bombs;
}

// The rank is held through the game's own rule: the rank base is set so that the pilot's power brings the rank to
// the one asked for, and the rank does not climb with time. The rule only steps now and then, so the rank starts
// where the rule will keep it.
void StageRun::holdRank()
{
    if (options_.rank == kDynamicRank)
        return;
    stage::Stage& s = world_;
    const bool strong = s.playerStatuses[kPilotPlayer].powerLevel > kStrongPower;
    s.rankBase = options_.rank - (strong ? 1 : 0);
    s.rankTicks = 0;
    s.rank = s.stageIndex == 0 ? std::min(options_.rank, stage::kFirstStageHighestRank) : options_.rank;
}

bool StageRun::tick()
{
    if (over_)
        return false;
    if (result_.ticks >= options_.tickLimit) {
        over_ = true;
        return false;
    }
    stage::Stage& s = world_;
    // The frame shell hands the input words over before the screen runs; the play screen's first running tick runs
    // the course to its start step.
    lastWord_ = options_.pilotFlies ? pilot_.inputWord(s, kPilotPlayer) : 0u;
    s.playerStatuses[kPilotPlayer].takeInputWord(lastWord_);
    s.playerStatuses[kIdlePlayer].takeInputWord(0);
    screens::runToStartStep(s);
    holdRank();
    screens::tickPlayWorld(s);

    followPlayer();
    // The course holds while nobody flies, except in the boss view; the pilot's player always flies again at once.
    const bool someoneFlying = s.playerStatuses[kPilotPlayer].state == stage::kPlayerFlying;
    s.courseHalt = !someoneFlying && s.viewKind != stage::kBossView ? 1 : 0;

    platform::playRequestedSounds();
    platform::clearSoundRequests();

    countActors();
    ++result_.ticks;

    // The play screen's draw makes the frame's render records and puts the enemies' parts on the screen.
    screens::recordWorld(s);
    view_ = screens::playCamera(s);
    s.projectActorParts(view_.eye, view_.direction, view_.up, options_.width, options_.height);

    if (screens::bossTimeIsUp(s, kTicksPerSecond))
        s.stageEnd = 1;
    if (s.stageEnd == 1) {
        result_.ended = true;
        result_.cleared = result_.continues <= kContinueAllowance;
        over_ = true;
    }
    const stage::PlayerStatus& status = s.playerStatuses[kPilotPlayer];
    result_.score = status.score;
    result_.finalPower = status.powerLevel;
    return !over_;
}

const RunResult& StageRun::run()
{
    while (tick()) {
    }
    return result_;
}

// The lives and bombs the player spent, and the continue the play flow would offer when the lives run out.
void StageRun::followPlayer()
{
    stage::Stage& s = world_;
    stage::PlayerStatus& status = s.playerStatuses[kPilotPlayer];
    // The damage of this tick's hits waits in the ship's accumulator; the next tick takes it off a ship that is
    // past its blinking.
    const actors::Actor& ship = s.ships[kPilotPlayer];
    if (ship.state == static_cast<int>(actors::ShipState::Flying) && ship.ship.stateTimer >= actors::kInvulnerableTicks &&
        ship.partDamage[0] > 0) {
        result_.damageTaken += ship.partDamage[0];
        ++result_.hitsTaken;
    }
    if (status.lives < lastLives_)
        result_.livesLost += lastLives_ - status.lives;
    if (status.bombs == lastBombs_ - 1)
        ++result_.bombsUsed;
    if (status.lives < 1) {
        ++result_.continues;
        status.lives = s.startLives;
    }
    lastLives_ = status.lives;
    lastBombs_ = status.bombs;
}

void StageRun::countActors()
{
    stage::Stage& s = world_;
    const float reach = 2.0f * static_cast<float>(s.currentStep) + stage::kActiveReach;
    const actors::Actor& ship = s.ships[kPilotPlayer];
    int busy = 0;
    for (int i = 0; i < actors::kActorCapacity; ++i) {
        const actors::Actor& actor = s.actors[i];
        SlotWatch& watch = slots_[i];
        const bool here = i < s.actorHighWater && actor.alive == 1;
        if (watch.watched && (!here || actor.serial != watch.serial)) {
            if (watch.item) {
                // An item goes when a ship takes it, or far from the ships when it is left behind.
                if (std::fabs(watch.at.x - ship.worldPosition.x) < watch.reach &&
                    std::fabs(watch.at.y - ship.worldPosition.y) < watch.reach &&
                    std::fabs(watch.at.z - ship.worldPosition.z) < watch.reach)
                    ++result_.itemsTaken;
            } else if (actor.serial == watch.serial && actor.hitPoints <= 0 && !watch.dead && watch.met) {
                // The enemy left its slot this tick: destroyed when it went with no hit points left.
                ++result_.enemiesDestroyed;
            }
            watch = {};
        }
        if (!here)
            continue;
        if (actor.type >= actors::kFirstItemType) {
            const float pick = s.actorTypes[actor.type].explosionSize * 2.0f + s.shipRadius(ship);
            watch = {actor.serial, true, true, false, false, actor.worldPosition, kItemReachShare * pick};
            continue;
        }
        if (actor.type >= actors::kFirstBossType) {
            result_.bossMet = true;
            if (actor.hitPoints > 0)
                bossAge_ = actor.age;
            continue;
        }
        if (!isEnemy(actor))
            continue;
        if (!watch.watched)
            watch = {actor.serial, true, false, false, false, {}, 0.0f};
        if (!watch.met && actor.position.z <= reach) {
            watch.met = true;
            ++result_.enemiesMet;
        }
        if (actor.hitPoints > 0)
            ++busy;
        else if (!watch.dead && watch.met) {
            watch.dead = true;
            ++result_.enemiesDestroyed;
        }
    }
    if (s.bossDestroyed == 1 && !result_.bossDestroyed) {
        result_.bossDestroyed = true;
        result_.bossTicksLeft = s.course.bossTimeLimit * kTicksPerSecond - bossAge_;
    }
    for (int i = 0; i < s.shotHighWater; ++i) {
        const actors::Shot& shot = s.shots[i];
        if (shot.alive != 1 || shot.side != static_cast<int>(actors::ShotSide::Enemy))
            continue;
        ++busy;
        // A shot's first tick ends at age 1.
        result_.enemyShots += shot.age == 1 ? 1 : 0;
    }
    if (busy > result_.busiest) {
        result_.busiest = busy;
        result_.busiestTick = result_.ticks;
    }
}

}  // namespace autopilot
