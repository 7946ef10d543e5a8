// What the traces read from the screens' records after a frame, against what that frame drew: the fade quad's
// opacity and the players' countdowns, frame by frame through the attract cycle and through a game that visits
// every screen, the mode select included.

#include <gtest/gtest.h>

#include <string>

#include "screens/ScreenPeek.h"
#include "tests/screens/ScreenFixture.h"

namespace {

using console::GameState;
using screenstest::kCoin;
using screenstest::kFire;
using screenstest::kStart;

class ScreenPeek : public screenstest::ScreenFixture {
protected:
    // One frame, then the peeks checked against the frame's overlay; counts the frames with a fade and a countdown.
    void checkedStep(std::uint32_t word1 = 0, std::uint32_t word2 = 0)
    {
        step(word1, word2);
        ++frames_;
        const bool logo = state() == GameState::Title &&
                          (console->subState == screens::title::kFirstLogo ||
                           console->subState == screens::title::kSecondLogo);
        // The logo pictures lie on a quad of their own, black at first, which is no fade.
        if (!logo) {
            const int shown = screens::shownFade(*console);
            ASSERT_EQ(shown, fade()) << "frame " << frames_ << " state " << static_cast<int>(state()) << " sub "
                                     << console->subState;
            fades_ += shown >= 0 ? 1 : 0;
        }
        int peeked = 0;
        for (int p = 0; p < 2; ++p) {
            const int seconds = screens::shownCountdown(*console, p);
            if (seconds < 0)
                continue;
            const std::string n = "(" + std::to_string(seconds) + ")";
            ASSERT_TRUE(shows("SELECT! " + n) || shows("CONTINUE? " + n)) << "frame " << frames_ << " player " << p;
            ++peeked;
        }
        // And no countdown is shown that the peeks missed.
        ASSERT_EQ(peeked, countdownTexts()) << "frame " << frames_;
        countdowns_ += peeked;
    }
    int countdownTexts() const
    {
        int n = 0;
        for (const screenstest::OverlayOp& op : overlay())
            n += op.font >= 0 && (op.text.starts_with("SELECT! (") || op.text.starts_with("CONTINUE? (")) ? 1 : 0;
        return n;
    }
    void checkedRun(int frames, std::uint32_t word1 = 0)
    {
        for (int i = 0; i < frames && !HasFatalFailure(); ++i)
            checkedStep(word1);
    }
    void checkedRunWhile(GameState s, std::uint32_t word1 = 0, int limit = 3000)
    {
        for (int i = 0; i < limit && state() == s && !HasFatalFailure(); ++i)
            checkedStep(word1);
    }

    // The stage intro about to be set up introduces `course`; fire held skips it into play.
    void introduce(int course)
    {
        console->stageIndex = course;
        checkedRunWhile(GameState::StageIntro, kFire);
    }
    // The stage ends: the play fades out and the stage clear runs to its end.
    void endStage()
    {
        *world().mutableStageEnd() = 1;
        checkedRunWhile(GameState::Play);
        checkedRunWhile(GameState::StageClear);
    }

    int frames_ = 0;
    int fades_ = 0;
    int countdowns_ = 0;
};

TEST_F(ScreenPeek, TheAttractCycleShowsWhatTheTraceReads)
{
    toTitle();
    // Two titles and both kinds of demo.
    checkedRun(2 * (674 + 452) + 20);
    EXPECT_GT(fades_, 60);
}

TEST_F(ScreenPeek, AGameThroughEveryScreenShowsWhatTheTraceReads)
{
    toTitle();
    checkedRun(5);
    checkedStep(kCoin);
    checkedRun(30);
    checkedStep(kStart);
    checkedRunWhile(GameState::Title);
    ASSERT_EQ(state(), GameState::AircraftSelect);
    checkedRun(13);
    checkedStep(kFire);
    checkedRunWhile(GameState::AircraftSelect);
    ASSERT_EQ(state(), GameState::StageIntro);
    // Course 7 first, whose play fades over 30 frames.
    introduce(7);
    ASSERT_EQ(state(), GameState::Play);
    checkedRun(60);
    // Player 2 joins with a coin and chooses; player 1 loses the last life and counts down a while.
    checkedStep(kCoin);
    checkedStep(0, kStart);
    checkedRun(40);
    player(0).lives = 0;
    checkedRun(100);
    ASSERT_GE(screens::shownCountdown(*console, 0), 0);
    // A player the game does not have shows nothing.
    EXPECT_EQ(screens::shownCountdown(*console, -1), screens::kNothingShown);
    EXPECT_EQ(screens::shownCountdown(*console, 2), screens::kNothingShown);
    endStage();
    ASSERT_EQ(state(), GameState::StageIntro);
    // Then the last course, whose end leads through its stage clear to the ending.
    introduce(5);
    ASSERT_EQ(state(), GameState::Play);
    checkedRun(30);
    endStage();
    ASSERT_EQ(state(), GameState::Ending);
    checkedRun(400, kFire);
    // The mode select, entered by hand, with a confirm by a joined player.
    console->gameState = GameState::ModeSelect;
    console->subState = 0;
    player(0).state = stage::kPlayerChoosing;
    checkedRun(15);
    checkedRunWhile(GameState::ModeSelect, kFire);
    EXPECT_EQ(state(), GameState::AircraftSelect);
    EXPECT_GT(fades_, 80);
    EXPECT_GT(countdowns_, 100);
}

}  // namespace
