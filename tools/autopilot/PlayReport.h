#pragma once
// The play report: every stage of the data set played by the pilot, one table row a stage and rank, in Markdown.

#include <string>

#include "tools/autopilot/StageRun.h"

namespace autopilot {

// The stages in the order the game plays them.
inline constexpr int kStageOrder[] = {0, 1, 6, 2, 3, 7, 4, 5};

// The options of the report's run of a stage at a rank, which the tests play too.
RunOptions reportRun(int stage, int rank);

// The table's head: the column names and the Markdown rule under them.
std::string reportHead();
// One row: the stage's place in the play order and its index, the rank, then the run.
std::string reportRow(int stage, int rank, const RunResult& result);

// The runs of the report by stage and rank; `played` marks those that ran.
struct ReportRuns {
    RunResult results[stage::kStageCount][actors::kRankCount]{};
    bool played[stage::kStageCount][actors::kRankCount]{};
};
// Two small tables of the lives lost and the damage taken, summed over the ranks for each stage in the game's order
// and over the stages for each rank: how the difficulty rises.
std::string reportTotals(const ReportRuns& runs);

}  // namespace autopilot
