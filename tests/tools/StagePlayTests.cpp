// The data set played by the automatic pilot: every stage at rank 0 is cleared (the stage end comes, with no more
// continues than the allowance, and the boss destroyed), and the play report in docs/ shows these very runs.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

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

}  // namespace
