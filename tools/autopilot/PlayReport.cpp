/*
 * Turns finished stage runs into the Markdown text of the play report, with no state kept between
 * calls. reportHead gives the column names and the rule under them; reportRow formats one
 * RunResult into a row whose columns follow the head's order. reportTotals reads a ReportRuns grid
 * and sums lives lost and damage taken, first per stage in the game's play order, then per rank.
 * The helpers clock and outcome turn a tick count and the run's end flags into the row's text.
 */
#include "tools/autopilot/PlayReport.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace autopilot {

namespace {

std::string clock(int ticks)
{
    // Whole seconds, truncated: at 32 ticks a second, 4000 ticks are 125 s, shown as "2:05".
    const int seconds = ticks / kTicksPerSecond;
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

const char* outcome(const RunResult& r)
{
    // A run stopped by the tick limit never set ended, whatever its continues.
    if (!r.ended)
        return "not ended";
    // An ended run that is not cleared used more continues than kContinueAllowance.
    return r.cleared ? "cleared" : "too many continues";
}

}  // namespace

RunOptions reportRun(int stage, int rank)
{
    RunOptions options;
    options.stage = stage;
    options.rank = rank;
    return options;
}

std::string reportHead()
{
    return "| Order | Stage | Rank | Result | Time | Lives lost | Continues | Damage taken | Hits | Enemy shots "
           "| Enemies met | Destroyed | Items | Score | Boss |\n"
           "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
}

std::string reportRow(int stage, int rank, const RunResult& r)
{
    // The stage's one-based place in kStageOrder: stage 6 sits at index 2, so its order is 3. A
    // stage not in the list gives the end iterator, so order 9.
    const auto at = std::find(std::begin(kStageOrder), std::end(kStageOrder), stage);
    const int order = static_cast<int>(at - std::begin(kStageOrder)) + 1;
    char boss[48];
    // Destroyed bosses show the seconds left of the boss time limit, truncated; otherwise the
    // column tells only whether the boss was met.
    if (r.bossDestroyed)
        std::snprintf(boss, sizeof boss, "destroyed, %d s left", r.bossTicksLeft / kTicksPerSecond);
    else
        std::snprintf(boss, sizeof boss, "%s", r.bossMet ? "not destroyed" : "not met");
    char row[256];
    std::snprintf(row, sizeof row, "| %d | %d | %d | %s | %s | %d | %d | %d | %d | %d | %d | %d | %d | %d | %s |\n",
                  order, stage, rank, outcome(r), clock(r.ticks).c_str(), r.livesLost, r.continues, r.damageTaken,
                  r.hitsTaken, r.enemyShots, r.enemiesMet,
                  r.enemiesDestroyed, r.itemsTaken, r.score, boss);
    return row;
}

std::string reportTotals(const ReportRuns& runs)
{
    struct Sum {
        int played = 0;
        int lives = 0;
        int damage = 0;
        void add(const ReportRuns& all, int stage, int rank)
        {
            // Cells never played keep their zeroed results and are skipped, so they add no run to
            // the count.
            if (!all.played[stage][rank])
                return;
            ++played;
            lives += all.results[stage][rank].livesLost;
            damage += all.results[stage][rank].damageTaken;
        }
    };
    std::string text = "| Order | Stage | Runs | Lives lost | Damage taken |\n|---|---|---|---|---|\n";
    char row[96];
    int order = 0;
    for (const int stage : kStageOrder) {
        ++order;
        Sum sum;
        for (int rank = 0; rank < actors::kRankCount; ++rank)
            sum.add(runs, stage, rank);
        // A stage or rank with no played run gets no row at all.
        if (sum.played == 0)
            continue;
        std::snprintf(row, sizeof row, "| %d | %d | %d | %d | %d |\n", order, stage, sum.played, sum.lives, sum.damage);
        text += row;
    }
    text += "\n| Rank | Runs | Lives lost | Damage taken |\n|---|---|---|---|\n";
    for (int rank = 0; rank < actors::kRankCount; ++rank) {
        Sum sum;
        for (int stage = 0; stage < stage::kStageCount; ++stage)
            sum.add(runs, stage, rank);
        if (sum.played == 0)
            continue;
        std::snprintf(row, sizeof row, "| %d | %d | %d | %d |\n", rank, sum.played, sum.lives, sum.damage);
        text += row;
    }
    return text;
}

}  // namespace autopilot
