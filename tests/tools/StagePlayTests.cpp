// The data set played by the automatic pilot: every stage at rank 0 is cleared (the stage end comes, with no more
// continues than the allowance, and the boss destroyed), and the play report in docs/ shows these very runs.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Trigonom.h"

#include "tests/tools/BuiltDataConsole.h"
#include "tools/autopilot/PlayReport.h"

namespace {

class StagePlay : public toolstest::BuiltDataConsole {
protected:
    autopilot::RunResult play(int stage)
    {
        autopilot::StageRun run(*console->getStage(), autopilot::reportRun(stage, 0));
        return run.run();
    }

    static void expectCleared(int stage, const autopilot::RunResult& r)
    {
        EXPECT_TRUE(r.ended) << "stage " << stage << " did not end in " << r.ticks << " ticks";
        EXPECT_TRUE(r.cleared) << "stage " << stage << " took " << r.continues << " continues";
        EXPECT_TRUE(r.bossDestroyed) << "stage " << stage;
        EXPECT_GT(r.enemiesDestroyed, 0) << "stage " << stage;
    }
};

TEST_F(StagePlay, TheFirstStageIsClearedByThePilot)
{
    powerOn();
    ASSERT_EQ(console->gameState, console::GameState::Title);
    expectCleared(0, play(0));
    EXPECT_FALSE(folder.exists("ERROR.TXT"));
}

TEST_F(StagePlay, EveryStageIsClearedByThePilotAtRankZeroAsThePlayReportShows)
{
    powerOn();
    ASSERT_EQ(console->gameState, console::GameState::Title);
    std::ifstream file(VORK_PLAY_REPORT);
    ASSERT_TRUE(file) << VORK_PLAY_REPORT;
    std::stringstream report;
    report << file.rdbuf();
    for (const int stage : autopilot::kStageOrder) {
        const autopilot::RunResult r = play(stage);
        expectCleared(stage, r);
        const std::string row = autopilot::reportRow(stage, 0, r);
        EXPECT_NE(report.str().find(row), std::string::npos)
            << "docs/play-report.md lacks this row; scripts/play-report.sh makes the report anew:\n" << row;
    }
    EXPECT_FALSE(folder.exists("ERROR.TXT"));
}

// The rank is held through the game's own rule, on every tick and whatever the pilot's power; the first stage keeps
// its own limit.
TEST_F(StagePlay, TheRankIsHeldAllStageLongWithinTheFirstStagesLimit)
{
    powerOn();
    stage::Stage& world = *console->getStage();
    const struct {
        int stage;
        int rank;
        int held;
    } cases[] = {{1, 3, 3}, {1, 0, 0}, {6, 4, 4}, {0, 4, stage::kFirstStageHighestRank}};
    for (const auto& c : cases) {
        autopilot::StageRun run(world, autopilot::reportRun(c.stage, c.rank));
        for (int t = 0; t < 400 && run.tick(); ++t)
            ASSERT_EQ(world.rank, c.held) << "stage " << c.stage << " rank " << c.rank << " tick " << t;
    }
}

// The pilot only reads the world: it draws nothing from the game's random table, and the same run gives the same
// words and the same result.
TEST_F(StagePlay, ThePilotOnlyReadsTheWorldSoARunRepeats)
{
    powerOn();
    stage::Stage& world = *console->getStage();
    constexpr int kTicks = 600;
    std::vector<std::uint32_t> words[2];
    autopilot::RunResult results[2];
    for (int pass = 0; pass < 2; ++pass) {
        autopilot::StageRun run(world, autopilot::reportRun(1, 2));
        for (int t = 0; t < kTicks && run.tick(); ++t)
            words[pass].push_back(run.lastWord());
        results[pass] = run.result();
    }
    EXPECT_EQ(words[0], words[1]);
    EXPECT_EQ(results[0].score, results[1].score);
    EXPECT_EQ(results[0].damageTaken, results[1].damageTaken);

    autopilot::Autopilot pilot;
    const std::uint32_t before = engine::randomPosition();
    for (int t = 0; t < 50; ++t)
        pilot.inputWord(world, 0);
    EXPECT_EQ(engine::randomPosition(), before);
}

TEST(PlayReport, TheTableHeadAndARowReadAsTheReportPrintsThem)
{
    EXPECT_EQ(autopilot::reportHead(),
              "| Order | Stage | Rank | Result | Time | Lives lost | Continues | Damage taken | Hits | Enemy shots "
              "| Enemies met | Destroyed | Items | Score | Boss |\n"
              "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    autopilot::RunResult r;
    r.ended = true;
    r.cleared = true;
    r.ticks = 3 * 60 * 32 + 5 * 32 + 31;
    r.livesLost = 2;
    r.continues = 1;
    r.damageTaken = 190;
    r.hitsTaken = 7;
    r.enemyShots = 4000;
    r.enemiesMet = 150;
    r.enemiesDestroyed = 120;
    r.itemsTaken = 9;
    r.score = 296000;
    r.bossMet = true;
    r.bossDestroyed = true;
    r.bossTicksLeft = 41 * 32 + 10;
    EXPECT_EQ(autopilot::reportRow(6, 3, r),
              "| 3 | 6 | 3 | cleared | 3:05 | 2 | 1 | 190 | 7 | 4000 | 150 | 120 | 9 | 296000 | destroyed, 41 s left |\n");
    r.bossDestroyed = false;
    r.cleared = false;
    EXPECT_EQ(autopilot::reportRow(5, 0, r),
              "| 8 | 5 | 0 | too many continues | 3:05 | 2 | 1 | 190 | 7 | 4000 | 150 | 120 | 9 | 296000 | not destroyed |\n");
    r.ended = false;
    r.bossMet = false;
    EXPECT_EQ(autopilot::reportRow(0, 1, r),
              "| 1 | 0 | 1 | not ended | 3:05 | 2 | 1 | 190 | 7 | 4000 | 150 | 120 | 9 | 296000 | not met |\n");
}

// Only the runs that were played count, stages in the game's order, and a stage or rank with none is left out.
TEST(PlayReport, TheTotalsSumTheRunsByStageAndByRank)
{
    autopilot::ReportRuns runs;
    const struct {
        int stage;
        int rank;
        int lives;
        int damage;
    } played[] = {{6, 0, 0, 40}, {6, 4, 2, 300}, {1, 4, 1, 150}, {1, 0, 0, 10}};
    for (const auto& p : played) {
        runs.results[p.stage][p.rank].livesLost = p.lives;
        runs.results[p.stage][p.rank].damageTaken = p.damage;
        runs.played[p.stage][p.rank] = true;
    }
    runs.results[2][2].damageTaken = 999;  // not played
    EXPECT_EQ(autopilot::reportTotals(runs), "| Order | Stage | Runs | Lives lost | Damage taken |\n"
                                             "|---|---|---|---|---|\n"
                                             "| 2 | 1 | 2 | 1 | 160 |\n"
                                             "| 3 | 6 | 2 | 2 | 340 |\n"
                                             "\n"
                                             "| Rank | Runs | Lives lost | Damage taken |\n"
                                             "|---|---|---|---|\n"
                                             "| 0 | 2 | 0 | 50 |\n"
                                             "| 4 | 2 | 3 | 450 |\n");
}

}  // namespace
