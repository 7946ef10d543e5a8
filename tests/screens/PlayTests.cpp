// The play screen on the built data set: the fast-forward to the start step, the stage end, the boss time limit and
// the boss view, the course hold, the continue music, and the return to the title when nobody is left.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "tests/screens/ScreenFixture.h"

namespace {

using console::GameState;
using screenstest::kCoin;
using screenstest::kFire;
using screenstest::kStart;

class Play : public screenstest::ScreenFixture {
protected:
    // The frames until the state changes, the change's frame included.
    int framesToLeave(int limit = 2000)
    {
        int frames = 0;
        while (state() == GameState::Play && frames < limit) {
            step();
            ++frames;
        }
        return frames;
    }
    // The course's boss, spawned where the course stands; the course takes its view once it is 16 ticks old.
    actors::Actor* spawnBoss()
    {
        stage::Stage& s = world();
        const stage::ActorSpawn spawn = {50, s.currentStep + 200, {0.0f, 40.0f, 2.0f * (s.currentStep + 200)}, 0, 60};
        s.spawnActor(spawn);
        return s.boss;
    }
};

TEST_F(Play, TheFirstCourseRunsForwardToItsStartStepAndSkipsTheSpawnsItPassed)
{
    toPlay(0);
    const std::size_t sounds = sound.log.size();
    step();  // the set-up
    EXPECT_EQ(soundsSince(sounds), (std::vector<std::string>{"playMusic(1)"}));
    stage::Stage& s = world();
    EXPECT_EQ(s.playStartStep, 24000);
    // Two spawns in front of the list: one long passed, one just ahead of the start step.
    s.spawns[0] = {4, 5000, {0.0f, 20.0f, 10000.0f}, 0, 1};
    s.spawns[1] = {4, 24200, {0.0f, 20.0f, 48400.0f}, 0, 1};
    s.spawnNext = 0;
    step();
    EXPECT_GE(s.currentStep, 24000);
    EXPECT_EQ(s.playStartStep, 0);
    int alive = 0;
    for (int i = 0; i < s.actorHighWater; ++i)
        alive += s.actors[i].alive == 1 && s.actors[i].position.z < 24000.0f ? 1 : 0;
    EXPECT_EQ(alive, 0);
    EXPECT_GE(s.spawnNext, 2);
    const int reached = s.currentStep;
    step();
    EXPECT_LT(s.currentStep - reached, 100);
}

// A course that cannot move (speed 0) does not hang the fast-forward.
TEST_F(Play, TheFastForwardStopsWhenTheCourseCannotMove)
{
    toPlay(0);
    step();
    stage::Stage& s = world();
    std::fill(std::begin(s.pathSpeed), std::end(s.pathSpeed), 0);
    const int before = s.currentStep;
    step();
    EXPECT_EQ(s.currentStep, before);
    EXPECT_EQ(s.playStartStep, 0);
    EXPECT_EQ(state(), GameState::Play);
}

TEST_F(Play, AStageEndFadesOutToTheStageClear)
{
    for (const int course : {0, 6}) {
        toPlay(course);
        run(40);
        *world().mutableStageEnd() = 1;
        const std::size_t sounds = sound.log.size();
        const int frames = framesToLeave();
        // The frame that sees the stage end, then 9 more (32 on the last two courses).
        EXPECT_EQ(frames, course == 6 ? 33 : 10) << course;
        EXPECT_EQ(state(), GameState::StageClear) << course;
        EXPECT_EQ(world().stageEnd, 0);
        EXPECT_EQ(soundsSince(sounds).back(), "stopMusic");
    }
}

TEST_F(Play, TheFadeInRunsTenFramesOnTheMainCoursesAndThirtyOnTheLastTwo)
{
    for (const int course : {1, 7}) {
        toPlay(course);
        std::vector<int> fades;
        for (int f = 1; f <= 33; ++f) {
            step();
            fades.push_back(fade());
        }
        if (course == 1) {
            EXPECT_EQ(std::vector<int>(fades.begin(), fades.begin() + 13),
                      (std::vector<int>{100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0, -1, -1}));
        } else {
            EXPECT_EQ(fades[0], 100);
            EXPECT_EQ(fades[15], 50);
            EXPECT_EQ(fades[30], 0);
            EXPECT_EQ(fades[31], -1);
        }
    }
}

// The last player's game over ends 61 frames after it began; the screen then fades out to the title.
TEST_F(Play, WhenNobodyIsLeftTheScreenReturnsToTheTitle)
{
    toPlay(0);
    run(20);
    player(0).state = stage::kPlayerGameOver;
    player(0).stateTimer = 0;
    int frame = 0;
    std::size_t sounds = 0;
    while (state() == GameState::Play && frame < 200) {
        if (frame == 69)
            sounds = sound.log.size();
        step();
        ++frame;
        if (frame == 60 || frame == 61) {
            EXPECT_EQ(player(0).state, frame == 60 ? stage::kPlayerGameOver : stage::kPlayerIdle) << frame;
        }
    }
    EXPECT_EQ(frame, 70);
    EXPECT_EQ(state(), GameState::Title);
    EXPECT_EQ(soundsSince(sounds), (std::vector<std::string>{"stopMusic"}));
    EXPECT_EQ(console->playScreen.owner[0], -1);
}

TEST_F(Play, TheCourseStandsStillWhileNobodyFliesExceptInTheBossView)
{
    toPlay(1);
    run(20);
    player(0).lives = 0;
    step();
    EXPECT_EQ(player(0).state, stage::kPlayerContinue);
    // The frame that leaves flying still counts as flying; the hold comes with the next.
    EXPECT_EQ(world().courseHalt, 0);
    step();
    EXPECT_EQ(world().courseHalt, 1);
    const int held = world().currentStep;
    run(5);
    EXPECT_EQ(world().currentStep, held);
    EXPECT_TRUE(shows("CONTINUE? 20"));

    actors::Actor* boss = spawnBoss();
    ASSERT_NE(boss, nullptr);
    const std::size_t sounds = sound.log.size();
    run(20);
    EXPECT_EQ(world().viewKind, 2);
    EXPECT_EQ(world().courseHalt, 0);
    EXPECT_GT(world().currentStep, held);
    // The boss view's banner brings the boss music.
    const std::vector<std::string> played = soundsSince(sounds);
    EXPECT_NE(std::find(played.begin(), played.end(), "playMusic(13)"), played.end());
}

// A continue made while no ship is in play starts the continue music; the next frame, with the ship back, the
// start sound and the course's music from its beginning (courses 6 and 7 play 1 and 2).
TEST_F(Play, TheContinueMusicGivesWayToTheCourseMusicOnTheNextFrame)
{
    for (const int course : {2, 6}) {
        toPlay(course, 2);
        run(20);
        player(0).lives = 0;
        run(40);
        ASSERT_EQ(player(0).state, stage::kPlayerContinue);
        std::size_t sounds = sound.log.size();
        step(kStart);
        EXPECT_EQ(player(0).state, stage::kPlayerFlying);
        EXPECT_EQ(console->credits, 0);
        EXPECT_EQ(soundsSince(sounds), (std::vector<std::string>{"playSound(56,0)", "playMusic(10)"}));
        sounds = sound.log.size();
        step();
        const std::string music = "playMusic(" + std::to_string(course == 6 ? 1 : course + 1) + ")";
        EXPECT_EQ(soundsSince(sounds), (std::vector<std::string>{"playSound(56,0)", music})) << course;
        EXPECT_EQ(console->playScreen.continueMusic, 0);
    }
}

TEST_F(Play, TheBossTimeLimitEndsTheStageOnItsLastTick)
{
    toPlay(1);
    run(20);
    world().course.bossTimeLimit = 60;
    actors::Actor* boss = spawnBoss();
    ASSERT_NE(boss, nullptr);
    run(20);
    ASSERT_EQ(world().bossMode, 1);
    EXPECT_TRUE(shows("TIME 59"));
    boss->age = 1918;  // the tick makes it 1919
    step();
    EXPECT_EQ(console->playScreen.fade.fadeOut, 0);
    EXPECT_TRUE(shows("TIME 0"));
    step();
    EXPECT_EQ(boss->age, 1920);
    EXPECT_EQ(console->playScreen.fade.fadeOut, 1);
    EXPECT_EQ(console->playScreen.nextState, static_cast<int>(GameState::StageClear));
}

// A boss killed after its limit is aged 10000: the limit no longer fires and the death sequence ends the stage.
TEST_F(Play, ABossAgedPastItsLimitDoesNotEndTheStage)
{
    toPlay(1);
    run(20);
    world().course.bossTimeLimit = 60;
    actors::Actor* boss = spawnBoss();
    run(20);
    boss->age = 9999;
    run(3);
    EXPECT_EQ(console->playScreen.fade.fadeOut, 0);
    EXPECT_TRUE(shows("TIME 0"));
}

}  // namespace
