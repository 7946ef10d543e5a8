// Every pattern of the built data set flown through the game's own interpreter: each course's spawns on that
// stage's actor radii, then every pattern no spawn reached, each on a straight course with two ships flying, the
// camera coming on 8 steps a tick (held while a pattern holds the course), every part on the screen so that every
// fire program and child spawn runs. An enemy's flight (with everything it spawns) must end; a boss must outlast
// its time and, killed, end the stage. Run under the sanitizers this is the data set's memory-safety check.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/SoundVoiceAllocator.h"
#include "tests/actors/ActorCrowd.h"
#include "tests/tools/BuiltDataConsole.h"

namespace {

constexpr int kStepsPerTick = 8;
constexpr int kPathAhead = 3000;
constexpr int kEnemyBudget = 3000;      // ticks an enemy's flight may take
constexpr int kBossSurvival = 1500;     // ticks a boss must outlast
constexpr int kBossDeathBudget = 400;  // ticks from the killing to the stage's end
constexpr float kSpawnAhead = 1990.0f;

struct Flight {
    int type;
    int pattern;
    engine::Vector3 at;  // x and height; z is set ahead of the camera
    int yaw;
    std::string from;
};

class PatternRun : public toolstest::BuiltDataConsole {
protected:
    stage::Stage& world() { return *console->getStage(); }

    void resetWorld(int rank)
    {
        stage::Stage& s = world();
        s.clearActors();
        s.initShots();
        s.initEffects();
        actortest::layStraightCourse(s);
        s.hitMatrix.setDefault();
        s.spawnCount = 0;
        s.boss = nullptr;
        s.bossMode = 0;
        s.bossDestroyed = 0;
        s.bossQuarterDone = 0;
        s.stageEnd = 0;
        s.eventTimer = 0;
        s.courseHalt = 0;
        s.stepModifier = 0;
        s.rank = rank;
        s.playerFactor = rank % 4;
        s.course.bossTimeLimit = 60;
        actortest::flyTwoShips(s);
    }

    // One world tick on the straight course, as the course tick and the play screen would run it.
    void tick()
    {
        stage::Stage& s = world();
        int steps = kStepsPerTick;
        if (s.eventTimer > 0) {
            --s.eventTimer;
            steps = 0;
        }
        for (int k = s.currentStep + kPathAhead + 1; k <= s.currentStep + steps + kPathAhead; ++k)
            s.path[stage::pathIndex(k)] = {0.0f, 0.0f, 2.0f * static_cast<float>(k)};
        s.stepsThisTick = steps;
        s.currentStep += steps;
        s.coursePosition = {0.0f, 0.0f, 2.0f * static_cast<float>(s.currentStep)};
        s.scroll = {0.0f, 0.0f, 2.0f * static_cast<float>(steps)};
        s.activeLimitZ = s.coursePosition.z + 2000.0f;
        s.shotLimitZ = s.coursePosition.z + 2000.0f;
        if (s.boss != nullptr && s.bossMode == 0 && s.boss->age > 15)
            s.bossMode = 1;
        // The ships keep to the camera and take no damage here.
        actortest::placeTwoShips(s);
        for (int i = 0; i < s.actorHighWater; ++i) {
            actors::Actor& a = s.actors[i];
            for (int p = 0; p < actors::kPartCount; ++p)
                a.partOnScreen[p] = 1;
        }
        s.updateActors();
        s.updateShots();
        s.updateEffects();
        platform::clearSoundRequests();
        for (int i = 0; i < s.actorHighWater; ++i) {
            if (s.actors[i].alive == 1 && s.actors[i].pattern >= 0 && s.actors[i].pattern < actors::kPatternCount)
                visited_[s.actors[i].pattern] = true;
        }
    }

    // The actor type that flies each pattern: the spawns' types carried along every restart and, for child
    // spawns, the type the child's pattern names.
    std::vector<int> ownerTypes(std::vector<int> owners)
    {
        using actors::PatternCommand;
        stage::Stage& s = world();
        for (bool changed = true; changed;) {
            changed = false;
            const auto give = [&](int pattern, int type) {
                if (pattern > 0 && pattern < actors::kPatternCount && owners[pattern] < 0 && type >= 0) {
                    owners[pattern] = type;
                    changed = true;
                }
            };
            for (int p = 0; p < actors::kPatternCount; ++p) {
                if (owners[p] < 0)
                    continue;
                const actors::Pattern& pattern = s.patterns[p];
                for (int k = 0; k < pattern.stateCount(); ++k) {
                    const actors::PatternPointState& st = s.pointStates[pattern.stateStart + k];
                    const auto code = static_cast<PatternCommand>(st.command);
                    if (code == PatternCommand::RandomPattern) {
                        for (int v : {st.paramA, st.paramB, st.paramC})
                            give(v, owners[p]);
                    } else if (code >= PatternCommand::BranchX && code <= PatternCommand::BranchAngle) {
                        for (int v : {st.paramB, st.paramC, st.paramD})
                            give(v, owners[p]);
                    } else if (code == PatternCommand::BranchHitPoints || code == PatternCommand::BranchAge ||
                               code == PatternCommand::BranchPartAlive) {
                        for (int v : {st.paramB, st.paramC})
                            give(v, owners[p]);
                    } else if (code == PatternCommand::SpawnChild && st.paramA >= 0 &&
                               st.paramA < actors::kPatternCount) {
                        give(st.paramA, s.patterns[st.paramA].childType);
                    }
                }
            }
        }
        return owners;
    }

    bool anyAlive()
    {
        stage::Stage& s = world();
        for (int i = 0; i < s.actorHighWater; ++i)
            if (s.actors[i].alive == 1)
                return true;
        return false;
    }

    void fly(const Flight& f)
    {
        stage::Stage& s = world();
        resetWorld(flights_ % actors::kRankCount);
        ++flights_;
        s.spawnActor({f.type, s.currentStep + 995, {f.at.x, f.at.y, s.coursePosition.z + kSpawnAhead}, f.yaw, f.pattern});
        ASSERT_TRUE(anyAlive()) << f.from;
        visited_[f.pattern] = true;
        const bool boss = f.type >= actors::kFirstBossType && f.type < actors::kFirstItemType;
        if (!boss) {
            int ticks = 0;
            while (anyAlive() && ticks < kEnemyBudget) {
                tick();
                ++ticks;
            }
            EXPECT_FALSE(anyAlive()) << f.from << ": type " << f.type << " pattern " << f.pattern
                                     << " still flies after " << kEnemyBudget << " ticks";
            return;
        }
        // The boss is worn down a tenth of what each part has left every 100 ticks, so its phases by hit points
        // come round; it must still be there at the end.
        for (int t = 1; t <= kBossSurvival; ++t) {
            tick();
            if (t % 100 == 0 && s.boss != nullptr) {
                for (int p = 0; p < actors::kPartCount; ++p) {
                    if (s.boss->partHitPoints[p] > 0)
                        s.boss->partDamage[p] += s.boss->partHitPoints[p] / 10 + 1;
                }
            }
        }
        ASSERT_NE(s.boss, nullptr) << f.from << ": the boss of pattern " << f.pattern << " left before it was killed";
        ++bosses_;
        // Killed as the shots would: its parts first, then its core.
        int ticks = 0;
        while (s.stageEnd == 0 && ticks < kBossDeathBudget) {
            if (s.boss != nullptr && s.boss->hitPoints > 0)
                s.killAllActors();
            tick();
            ++ticks;
        }
        EXPECT_EQ(s.stageEnd, 1) << f.from << ": the boss of pattern " << f.pattern << " killed did not end the stage";
    }

    bool visited_[actors::kPatternCount] = {};
    int flights_ = 0;
    int bosses_ = 0;
};

TEST_F(PatternRun, EveryCourseSpawnAndEveryPatternFliesToItsEnd)
{
    ASSERT_EQ(powerOn(), 14);
    stage::Stage& s = world();
    int standIn = -1;
    std::vector<int> spawnTypes(actors::kPatternCount, -1);
    for (int k = 0; k < stage::kStageCount; ++k) {
        s.loadStage(k);
        // The course's spawns, copied: loading the next stage replaces them.
        std::vector<Flight> flights;
        for (int i = 0; i < s.course.spawnCount; ++i) {
            const stage::ActorSpawn& spawn = s.course.spawns[i];
            flights.push_back({spawn.actorType, spawn.pattern, {spawn.position.x, 0.0f, 0.0f}, spawn.yaw,
                               "course " + std::to_string(k + 1) + " spawn " + std::to_string(i)});
            if (standIn < 0 && spawn.actorType >= 3 && spawn.actorType < actors::kFirstBossType)
                standIn = spawn.actorType;
            if (spawn.pattern >= 0 && spawn.pattern < actors::kPatternCount && spawnTypes[spawn.pattern] < 0)
                spawnTypes[spawn.pattern] = spawn.actorType;
        }
        for (const Flight& f : flights) {
            fly(f);
            if (HasFatalFailure())
                return;
        }
    }
    ASSERT_GE(standIn, 0);
    // The patterns no flight reached, each flown by the type that comes to it: through a course spawn, a restart
    // or a child spawn; otherwise by an enemy of the courses.
    const std::vector<int> owners = ownerTypes(spawnTypes);
    for (int p = 0; p < actors::kPatternCount; ++p) {
        if (visited_[p] || s.patterns[p].pointCount <= 0)
            continue;
        const int type = owners[p] >= 0 ? owners[p] : standIn;
        fly({type, p, {0.0f, 0.0f, 0.0f}, 0, "pattern " + std::to_string(p) + " alone"});
        if (HasFatalFailure())
            return;
    }
    int patterns = 0;
    for (int p = 0; p < actors::kPatternCount; ++p) {
        if (s.patterns[p].pointCount > 0) {
            ++patterns;
            EXPECT_TRUE(visited_[p]) << p;
        }
    }
    EXPECT_GE(bosses_, stage::kStageCount);
    RecordProperty("Flights", flights_);
    RecordProperty("Patterns", patterns);
}

TEST_F(PatternRun, TheDataSetsEffectsLiveSoundAndFlashByTheirTypes)
{
    ASSERT_EQ(powerOn(), 14);
    stage::Stage& s = world();
    resetWorld(0);
    int used = 0;
    for (int type = 0; type < actors::kEffectTypeCount; ++type) {
        const actors::EffectType kind = s.effectTypes[type];
        if (kind.life <= 0 && kind.sound <= 0)
            continue;
        ++used;
        s.initEffects();
        s.screenFlash = 0.0f;
        const int sound = kind.sound > 0 && kind.sound < platform::kEffectSoundCount ? kind.sound : 0;
        const int requested = platform::soundVoiceState().requests[sound];
        // At the camera: a flashing type lights the screen a quarter.
        s.createEffect(type, {0.0f, 0.0f, s.coursePosition.z - s.cameraDistance}, 0, 1.0f, 0, nullptr);
        EXPECT_EQ(platform::soundVoiceState().requests[sound] - requested, sound > 0 ? 1 : 0) << type;
        EXPECT_EQ(s.screenFlash, kind.flash == 1 && kind.life > 0 ? 0.25f : 0.0f) << type;
        int ticks = 0;
        while (s.effectHighWater > 0 && ticks <= kind.life) {
            s.updateEffects();
            ++ticks;
        }
        EXPECT_EQ(ticks, kind.life > 0 ? kind.life + 1 : 0) << type;
        std::printf("effect %2d: life %3d, sound %2d, flash %d\n", type, kind.life, kind.sound, kind.flash);
    }
    EXPECT_GT(used, 20);
}

}  // namespace
