// The players' flow on the play screen: a second player joining and choosing, the continue countdown with a coin and
// without, the bomb's skip, the name entry into the ranking and the game over.

#include <gtest/gtest.h>

#include <cstring>

#include "tests/screens/ScreenFixture.h"

namespace {

using console::GameState;
using screenstest::kBomb;
using screenstest::kCoin;
using screenstest::kFire;
using screenstest::kLeft;
using screenstest::kRight;
using screenstest::kStart;

class PlayerFlow : public screenstest::ScreenFixture {
protected:
    // Player 1 flying aircraft 0 on course 1, twenty frames into the stage.
    void inPlay(int credits = 1)
    {
        toPlay(1, credits + 1);
        console::setDefaultRanking(console->ranking);
        run(20);
    }
    // A press and its release: an edge in the first frame.
    void tap(std::uint32_t word1, std::uint32_t word2 = 0)
    {
        step(word1, word2);
        step();
    }
    // Player 1 out of lives: the countdown begins on the next frame.
    void loseLastLife()
    {
        player(0).lives = 0;
        step();
        ASSERT_EQ(player(0).state, stage::kPlayerContinue);
    }
    const screens::PlayScreen& play() const { return console->playScreen; }
};

TEST_F(PlayerFlow, ASecondPlayerJoinsChoosesAndStartsAfterTheChoosingTime)
{
    inPlay(1);
    while (!shows("PRESS START"))
        step();
    const int joins = countSound("playSound(56,0)");
    step(0, kStart);
    EXPECT_EQ(player(1).state, stage::kPlayerChoosing);
    EXPECT_EQ(player(1).shipType, 1);
    EXPECT_EQ(console->credits, 0);
    EXPECT_EQ(countSound("playSound(56,0)"), joins + 1);
    EXPECT_EQ(play().owner[1], 1);
    step();
    EXPECT_TRUE(shows("SELECT! (4)"));
    const int moves = countSound("playSound(50,0)");
    step(0, kRight);
    EXPECT_EQ(player(1).shipType, 2);
    tap(0, kLeft);
    tap(0, kLeft);  // aircraft 0 is player 1's: no move, the sound all the same
    EXPECT_EQ(player(1).shipType, 1);
    EXPECT_EQ(countSound("playSound(50,0)"), moves + 3);
    // Joined on frame J, now J + 6: it starts on frame J + 151 by itself.
    run(144);
    EXPECT_EQ(player(1).state, stage::kPlayerChoosing);
    step();
    EXPECT_EQ(player(1).state, stage::kPlayerFlying);
    EXPECT_EQ(player(1).lives, 3);
    EXPECT_EQ(play().lastAircraft[1], 1);
    EXPECT_EQ(world().ships[1].type, 1);
    EXPECT_EQ(sound.log.back(), "clearSoundRequests");
    EXPECT_EQ(countSound("playSound(51,0)"), 2);  // the select's confirm and this start
}

TEST_F(PlayerFlow, WithoutACoinTheCountdownEndsInTheGameOver)
{
    inPlay(0);
    loseLastLife();
    step(kStart);  // no credit: refused
    EXPECT_EQ(player(0).state, stage::kPlayerContinue);
    EXPECT_TRUE(shows("CONTINUE? (20)"));
    int frames = 1;
    while (player(0).state == stage::kPlayerContinue && frames < 1000) {
        step();
        ++frames;
    }
    EXPECT_EQ(frames, 629);
    EXPECT_EQ(player(0).state, stage::kPlayerGameOver);  // the default ranking's lowest is 5000
    step();
    EXPECT_TRUE(shows("GAME OVER"));
}

TEST_F(PlayerFlow, ACoinRestartsTheCountdownAndPaysTheContinue)
{
    inPlay(0);
    loseLastLife();
    run(300);
    EXPECT_EQ(player(0).stateTimer, 300);
    step(kCoin);
    EXPECT_EQ(console->credits, 1);
    step();
    EXPECT_EQ(player(0).stateTimer, 1);
    EXPECT_TRUE(shows("CONTINUE? (20)"));
    EXPECT_TRUE(shows("CONTINUE? 20"));
    step(kStart);
    EXPECT_EQ(player(0).state, stage::kPlayerFlying);
    EXPECT_EQ(player(0).lives, 3);
    EXPECT_EQ(console->credits, 0);
    EXPECT_EQ(console->coinRemainder, 0);
}

// Each player remembers the credits and coins its own countdown last saw: one coin while both count down restarts
// both countdowns, whichever player looks first.
TEST_F(PlayerFlow, OneCoinRestartsBothPlayersCountdowns)
{
    inPlay(1);
    while (!shows("PRESS START"))
        step();
    step(0, kStart);
    tap(0, kFire);
    ASSERT_EQ(player(1).state, stage::kPlayerFlying);
    ASSERT_EQ(console->credits, 0);
    loseLastLife();
    run(40);
    player(1).lives = 0;
    step();
    run(100);
    ASSERT_EQ(player(1).state, stage::kPlayerContinue);
    EXPECT_EQ(player(0).stateTimer, 141);
    EXPECT_EQ(player(1).stateTimer, 100);
    step(kCoin);
    step();
    EXPECT_EQ(player(0).stateTimer, 1);
    EXPECT_EQ(player(1).stateTimer, 1);
    EXPECT_TRUE(shows("CONTINUE? (20)"));
}

// Bomb edges skip a shown second each; the countdown ends even when a skip jumps over its last frame.
TEST_F(PlayerFlow, TheBombSkipsSecondsAndTheCountdownStillEnds)
{
    inPlay(0);
    loseLastLife();
    while (player(0).stateTimer < 600)
        step();
    for (int i = 0; i < 4 && player(0).state == stage::kPlayerContinue; ++i) {
        step(kBomb);
        step();
    }
    EXPECT_EQ(player(0).state, stage::kPlayerGameOver);
}

TEST_F(PlayerFlow, AQualifyingScoreEntersItsNameIntoTheRanking)
{
    const std::string stored = folder.read("TopTen.dat");
    inPlay(0);
    player(0).score = 123456;
    loseLastLife();
    while (player(0).state == stage::kPlayerContinue)
        step();
    ASSERT_EQ(player(0).state, stage::kPlayerNameEntry);
    EXPECT_EQ(play().rankPosition[0], 0);
    step();
    EXPECT_TRUE(shows("1ST"));
    EXPECT_TRUE(shows("NAME"));
    EXPECT_TRUE(shows("A"));
    tap(kFire);   // A, and the next place starts at A
    tap(kRight);  // B
    tap(kFire);
    tap(kRight);  // C
    step(kFire);  // the third letter: stored on the next frame
    EXPECT_EQ(player(0).state, stage::kPlayerNameEntry);
    EXPECT_EQ(play().nameCursor[0], 3);
    step();
    EXPECT_EQ(player(0).state, stage::kPlayerGameOver);
    const console::RankingEntry& entry = console->ranking[0];
    EXPECT_STREQ(entry.name, "ABC");
    EXPECT_EQ(entry.score, 123450);
    EXPECT_EQ(entry.aircraft, 0);
    EXPECT_EQ(entry.stage, 1);
    EXPECT_EQ(console->ranking[1].score, 50000);
    // The ranking lives in memory only: its file is as it was.
    EXPECT_EQ(folder.read("TopTen.dat"), stored);
}

TEST_F(PlayerFlow, BackAndBlankLettersAreStoredAsBlanks)
{
    inPlay(0);
    player(0).score = 60000;
    loseLastLife();
    while (player(0).state == stage::kPlayerContinue)
        step();
    tap(kLeft);   // A -> ^
    tap(kFire);   // back at the first letter: it becomes _ and stays
    EXPECT_EQ(play().nameCursor[0], 0);
    EXPECT_EQ(play().nameLetters[0][0], '_');
    tap(kFire);   // _ entered, the next starts as _
    EXPECT_EQ(play().nameLetters[0][1], '_');
    tap(kRight);  // _ -> ^
    tap(kRight);  // ^ -> A
    tap(kFire);
    tap(kLeft);   // A -> ^
    tap(kLeft);   // ^ -> _
    tap(kFire);
    EXPECT_STREQ(console->ranking[0].name, " A ");
    EXPECT_EQ(console->ranking[0].score, 60000);
}

// Two players in name entry at once: each insertion finds its place again.
TEST_F(PlayerFlow, TwoPlayersEnteringNamesTogetherAreBothPlaced)
{
    inPlay(1);
    tap(0, kStart);
    tap(0, kFire);
    ASSERT_EQ(player(1).state, stage::kPlayerFlying);
    player(0).score = 42000;
    player(1).score = 47000;
    player(0).lives = 0;
    player(1).lives = 0;
    while (player(0).state == stage::kPlayerContinue || player(1).state == stage::kPlayerContinue ||
           player(0).state == stage::kPlayerFlying)
        step();
    ASSERT_EQ(player(0).state, stage::kPlayerNameEntry);
    ASSERT_EQ(player(1).state, stage::kPlayerNameEntry);
    while (player(0).state == stage::kPlayerNameEntry || player(1).state == stage::kPlayerNameEntry)
        step();
    // 47000 goes in below 50000, then 42000 below 45000, moved down one by the first.
    EXPECT_EQ(console->ranking[1].score, 47000);
    EXPECT_EQ(console->ranking[3].score, 42000);
    int found = 0;
    for (const console::RankingEntry& e : console->ranking)
        found += (e.score == 47000 && e.aircraft == 1) + (e.score == 42000 && e.aircraft == 0);
    EXPECT_EQ(found, 2);
    EXPECT_EQ(console->ranking[9].score, 15000);  // 10000 and 5000 fell off
}

TEST_F(PlayerFlow, TheGameOverFreesTheAircraftAfterSixtyFrames)
{
    inPlay(1);
    player(0).state = stage::kPlayerGameOver;
    player(0).stateTimer = 0;
    // Player 2 joins during player 1's game over and is given aircraft 1, player 1 still holding 0.
    step(0, kStart);
    EXPECT_EQ(player(1).shipType, 1);
    run(59);
    EXPECT_EQ(player(0).state, stage::kPlayerGameOver);
    EXPECT_EQ(play().owner[0], 0);
    step();
    EXPECT_EQ(player(0).state, stage::kPlayerIdle);
    EXPECT_EQ(play().owner[0], -1);
}

}  // namespace
