// The stage intro and the stage clear on the built data set: their timelines, the typed title, the players started,
// the aim with nobody flying, the course order through the clear, the boss finished with its bonus, and the clear's
// camera on every course.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/screens/ScreenFixture.h"

namespace {

using console::GameState;
using screenstest::kFire;

bool finite(const engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class StageScreens : public screenstest::ScreenFixture {
protected:
    // The stage clear of `course` entered straight from the title's world, the boss not destroyed.
    void toClear(int course)
    {
        toTitle();
        world().loadStage(course);
        world().initCourse(0);
        console->stageIndex = course;
        console->gameState = GameState::StageClear;
        console->subState = 0;
    }
    // A boss destroyed in its view on course 0; stops on the stage clear's first frame.
    actors::Actor* bossDestroyedOnCourse0()
    {
        toPlay(0);
        run(20);
        stage::Stage& s = world();
        s.spawnActor({50, s.currentStep + 200, {0.0f, 40.0f, 2.0f * (s.currentStep + 200)}, 0, 60});
        actors::Actor* boss = s.boss;
        run(20);
        EXPECT_EQ(s.bossMode, 1);
        int frames = 0;
        while (state() == GameState::Play && frames < 400) {
            // The core part keeps the boss alive until the rest is gone: a second blow finishes it.
            if (s.boss != nullptr && s.boss->hitPoints > 0)
                s.killAllActors();
            step();
            ++frames;
        }
        EXPECT_EQ(state(), GameState::StageClear);
        EXPECT_EQ(s.bossDestroyed, 1);
        return boss;
    }
};

// (course, fire held) -> the frame that returns Play, and the frames of the intro's cue.
TEST_F(StageScreens, IntroTimelines)
{
    const struct {
        int course;
        bool fire;
        int leave;
        std::vector<int> cues;
        bool music;
    } cases[] = {{0, false, 232, {82}, true}, {0, true, 22, {}, true}, {6, false, 2, {}, false}};
    for (const auto& c : cases) {
        toIntro(c.course);
        const std::size_t sounds = sound.log.size();
        std::vector<int> cues;
        int frame = 0;
        while (state() == GameState::StageIntro && frame < 400) {
            const int before = countSound("playSound(52,0)");
            step(c.fire ? kFire : 0);
            ++frame;
            if (countSound("playSound(52,0)") > before)
                cues.push_back(frame);
            if (frame == 1) {
                EXPECT_EQ(fade(), 100) << c.course;
            }
        }
        EXPECT_EQ(frame, c.leave) << c.course << c.fire;
        EXPECT_EQ(cues, c.cues) << c.course << c.fire;
        const std::vector<std::string> played = soundsSince(sounds);
        EXPECT_EQ(std::find(played.begin(), played.end(), "playMusic(11)") != played.end(), c.music) << c.course;
        EXPECT_EQ(std::find(played.begin(), played.end(), "stopMusic"), played.end());
        EXPECT_EQ(world().courseIndex(), c.course);
    }
}

TEST_F(StageScreens, TheIntroTypesTheStageTitleAfterTheNumberSlidesIn)
{
    toIntro(0);
    int frame = 0;
    for (; frame < 43; ++frame)
        step();
    EXPECT_EQ(console->stageIntroScreen.slideIndex, 0);
    // The typing counts during the fade-in (11 frames) and again once the number stands: two letters so far.
    EXPECT_EQ(console->stageIntroScreen.typingCounter, 11);
    EXPECT_TRUE(shows("TH_"));
    for (; frame < 200; ++frame)
        step();
    const int x = 256 - 16 * 11 / 2;
    const std::vector<std::string> placed = texts();
    EXPECT_NE(std::find(placed.begin(), placed.end(), "THE RIVER VALLEY@" + std::to_string(x) + ",192"), placed.end());
}

// With nobody flying (a player carried over in the countdown) the intro keeps aiming at the course.
TEST_F(StageScreens, TheIntroWithNobodyFlyingKeepsAFiniteAim)
{
    toIntro(2);
    player(0).state = stage::kPlayerContinue;
    step();
    const engine::Vector3 aim = console->stageIntroScreen.aim;
    for (int f = 0; f < 30; ++f) {
        step();
        ASSERT_TRUE(finite(console->stageIntroScreen.aim)) << f;
        ASSERT_TRUE(finite(console->stageIntroScreen.eye)) << f;
    }
    EXPECT_EQ(console->stageIntroScreen.aim.z, aim.z);
}

TEST_F(StageScreens, TheClearLeadsToTheNextCourseInOrder)
{
    const int next[8] = {1, 6, 3, 7, 5, -1, 2, 4};
    for (int c = 0; c < 8; ++c) {
        toClear(c);
        const std::size_t sounds = sound.log.size();
        step();
        EXPECT_EQ(console->subState, 2) << c;
        EXPECT_TRUE(finite(console->stageClearScreen.eye)) << c;
        step();
        const std::vector<std::string> music =
            c < 6 ? std::vector<std::string>{"playMusic(8)", "stopMusic"} : std::vector<std::string>{"stopMusic"};
        EXPECT_EQ(soundsSince(sounds), music) << c;
        if (next[c] < 0) {
            EXPECT_EQ(state(), GameState::Ending);
            EXPECT_EQ(console->stageIndex, c);
        } else {
            EXPECT_EQ(state(), GameState::StageIntro) << c;
            EXPECT_EQ(console->stageIndex, next[c]) << c;
        }
    }
}

// The clear starts a player still choosing and leaves a player in the countdown as it is.
TEST_F(StageScreens, TheClearStartsChoosingPlayersAndKeepsTheCountdown)
{
    toClear(2);
    player(0).state = stage::kPlayerChoosing;
    player(0).shipType = 2;
    player(1).state = stage::kPlayerContinue;
    player(1).stateTimer = 100;
    step();
    EXPECT_EQ(player(0).state, stage::kPlayerFlying);
    EXPECT_EQ(player(0).lives, 3);
    EXPECT_EQ(player(1).state, stage::kPlayerContinue);
    EXPECT_EQ(player(1).stateTimer, 100);
}

// A destroyed boss: the emblem falls two a frame to 0 on frame 35, the boss's death finishes on frame 58 and pays
// its bonus to the flying player, and the screen leaves on frame 202 (113 with fire held).
TEST_F(StageScreens, TheClearSequenceFinishesTheBossAndPaysTheBonus)
{
    for (const bool fire : {false, true}) {
        actors::Actor* boss = bossDestroyedOnCourse0();
        ASSERT_NE(boss, nullptr);
        const int slot = static_cast<int>(boss - world().actors);
        const std::int32_t bonus = world().partTables[50].partScore[0];
        const std::size_t sounds = sound.log.size();
        int frame = 0;
        int emblemZero = 0;
        std::int64_t pointsBefore = 0;
        while (state() == GameState::StageClear && frame < 400) {
            if (frame == 58)
                pointsBefore = static_cast<std::int64_t>(player(0).score) + player(0).pendingPoints;
            step(fire ? kFire : 0);
            ++frame;
            if (emblemZero == 0 && console->stageClearScreen.emblem == 0)
                emblemZero = frame;
            if (frame == 1) {
                EXPECT_EQ(console->subState, 1);
                EXPECT_EQ(soundsSince(sounds), (std::vector<std::string>{"playMusic(8)"}));
            }
            if (frame == 58) {
                EXPECT_EQ(world().actors[slot].alive, 1);
                EXPECT_EQ(world().actors[slot].state, world().actors[slot].age);
            }
            if (frame == 59) {
                EXPECT_EQ(world().actors[slot].alive, 0);
                EXPECT_GE(static_cast<std::int64_t>(player(0).score) + player(0).pendingPoints, pointsBefore + bonus);
            }
        }
        EXPECT_EQ(frame, fire ? 113 : 202);
        EXPECT_EQ(emblemZero, 35);
        EXPECT_EQ(state(), GameState::StageIntro);
        EXPECT_EQ(console->stageIndex, 1);
        EXPECT_GT(bonus, 0);
    }
}

// The clear's camera stands where the course table puts it, turned by the heading, and stays there.
TEST_F(StageScreens, TheClearCameraIsPlacedOnceByTheCourse)
{
    bossDestroyedOnCourse0();
    const stage::Stage& s = world();
    engine::Vector3 offset{100.0f, 50.0f, static_cast<float>(s.stepsThisTick) * 180.0f};
    engine::rotateByAxis(offset, engine::kAxisZX, static_cast<int>(s.heading));
    const engine::Vector3 course = s.coursePosition;
    step();
    const screens::StageClearScreen& clear = console->stageClearScreen;
    EXPECT_EQ(clear.cameraPlaced, 1);
    EXPECT_EQ(clear.eye.x, course.x + offset.x);
    EXPECT_EQ(clear.eye.y, course.y + offset.y);
    EXPECT_EQ(clear.eye.z, course.z + offset.z);
    const engine::Vector3 placed = clear.eye;
    run(5);
    EXPECT_EQ(clear.eye.x, placed.x);
    EXPECT_EQ(clear.eye.z, placed.z);
    EXPECT_TRUE(finite(clear.direction));
}

}  // namespace
