// The world tick with the built data set, through the play screen's own world steps: the second stage set up as the
// play screen sets it up, two ships on scripted inputs (weaving, firing, charging, bombing) and the world run in the
// play screen's order for twenty seconds: course, players, actors, shots, effects; then the ships' and effects'
// submissions and the projection of the parts from the play camera. Under the sanitizers this is the ships'
// memory-safety run.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/SoundVoiceAllocator.h"
#include "screens/PlayCamera.h"
#include "screens/PlayWorld.h"
#include "tests/support/ScriptedFlight.h"
#include "tests/tools/BuiltDataConsole.h"

namespace {

constexpr int kStage = 1;  // a ground that is built, so the course advances
constexpr int kTicks = 640;
constexpr int kWidth = 512;
constexpr int kHeight = 384;

struct Flight {
    int playerShots = 0;   // most player shots alive after a tick
    int locked = 0;        // most lock-on entries in a tick
    int bombCamera = 0;    // the bomb camera's largest counter
    int score[2]{};
    int fewestLives[2]{3, 3};
    std::uint64_t checksum = 0;
};

class WorldTick : public toolstest::BuiltDataConsole {
protected:
    stage::Stage& world() { return *console->getStage(); }

    void decode(int t)
    {
        for (int p = 0; p < 2; ++p)
            world().playerStatuses[p].takeInputWord(testsupport::scriptedFlightWord(p, t));
    }

    // The parts' places on the screen, seen from the play camera.
    void projectFromPlayCamera()
    {
        stage::Stage& s = world();
        const screens::Camera view = screens::playCamera(s);
        s.projectActorParts(view.eye, view.direction, view.up, kWidth, kHeight);
    }

    Flight play()
    {
        stage::Stage& s = world();
        engine::setRandomPosition(77);
        platform::resetSoundVoiceState();
        s.loadStage(kStage);
        s.playerStatuses[0].start(0, 3, s.startCounter, s.startBombs);
        s.playerStatuses[1].start(2, 3, s.startCounter, s.startBombs);
        s.playerStatuses[0].powerLevel = 4;
        s.playerStatuses[1].powerLevel = 3;
        s.playerStatuses[1].subWeaponKind = 6;
        s.playerStatuses[1].subWeaponLevel = 2;
        screens::setUpPlayWorld(s, 0);
        platform::clearSoundRequests();
        for (int n = 0; n < 100000 && s.playStartStep > 0 && s.currentStep < s.playStartStep; ++n) {
            s.courseHalt = 0;
            s.updateCourse();
        }
        EXPECT_GE(s.currentStep, s.playStartStep);
        s.playStartStep = 0;

        Flight run;
        for (int t = 0; t < kTicks; ++t) {
            decode(t);
            screens::tickPlayWorld(s);
            platform::playRequestedSounds();
            platform::clearSoundRequests();

            s.clearRenderLists();
            s.drawPlayers();
            s.drawEffects();
            projectFromPlayCamera();

            int shots = 0;
            for (int i = 0; i < s.shotHighWater; ++i)
                shots += s.shots[i].alive == 1 && s.shots[i].side == 0;
            run.playerShots = std::max(run.playerShots, shots);
            run.locked = std::max(run.locked, s.targetCount);
            run.bombCamera = std::max(run.bombCamera, s.bombCameraCounter());
            for (int p = 0; p < 2; ++p) {
                const actors::Actor& ship = s.ships[p];
                EXPECT_TRUE(std::isfinite(ship.worldPosition.x) && std::isfinite(ship.worldPosition.y) &&
                            std::isfinite(ship.worldPosition.z))
                    << t;
                if (ship.state == static_cast<int>(actors::ShipState::Flying)) {
                    EXPECT_LE(std::fabs(ship.ship.viewPosition[2]), 1.0f) << t;
                }
                run.fewestLives[p] = std::min(run.fewestLives[p], s.playerStatuses[p].lives);
                // The play flow would move a player without lives to the continue countdown; here they fly on.
                if (s.playerStatuses[p].lives < 1)
                    s.playerStatuses[p].lives = 3;
                run.checksum = run.checksum * 1000003u + static_cast<std::uint64_t>(ship.position.x * 64.0f) +
                               static_cast<std::uint64_t>(s.playerStatuses[p].score);
            }
            run.checksum = run.checksum * 1000003u + static_cast<std::uint64_t>(s.shotHighWater) * 7u +
                           static_cast<std::uint64_t>(s.actorHighWater);
        }
        for (int p = 0; p < 2; ++p)
            run.score[p] = s.playerStatuses[p].score;
        return run;
    }
};

TEST_F(WorldTick, TwoShipsFlyTheSecondStageOnScriptedInputs)
{
    powerOn();
    ASSERT_EQ(console->gameState, console::GameState::Title);
    const Flight first = play();
    EXPECT_GT(first.playerShots, 20);
    EXPECT_GT(first.locked, 0);
    EXPECT_GT(first.bombCamera, 50);
    EXPECT_GT(first.score[0] + first.score[1], 0);
    // The same inputs from the same random position fly the same stage.
    const Flight second = play();
    EXPECT_EQ(second.checksum, first.checksum);
    EXPECT_EQ(second.score[0], first.score[0]);
    EXPECT_EQ(second.score[1], first.score[1]);
    EXPECT_FALSE(folder.exists("ERROR.TXT"));
}

}  // namespace
