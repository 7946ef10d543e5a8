// vork_playreport: every stage of the data set played by the automatic pilot at every rank, headless, as a Markdown
// table (the table of docs/play-report.md).

#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Trigonom.h"
#include "host/DataPath.h"
#include "host/EglPbufferContext.h"
#include "tools/autopilot/PlayReport.h"
#include "tools/capture/HeadlessGame.h"

namespace {

constexpr int kWidth = 512;  // the program's high-resolution screen
constexpr int kHeight = 384;
// The seed passed to HeadlessGame, so every report starts from the same game.
constexpr std::uint32_t kSeed = 5000;
constexpr float kCauseReach = 60.0f;  // how near a shot or a part is looked for when the ship is hit

// The defaults play every stage in autopilot::kStageOrder, at every rank, with aircraft 0 and no
// hit listing.
struct Options {
    std::vector<int> stages{std::begin(autopilot::kStageOrder), std::end(autopilot::kStageOrder)};
    int firstRank = 0;
    int lastRank = actors::kRankCount - 1;
    int ship = 0;
    bool hits = false;
    std::string dataFolder;
};

const char* usage()
{
    return "usage: vork_playreport [--stages 0,1,6,...] [--ranks A-B] [--ship 0..2] [--hits] [--data FOLDER]\n"
           "Plays each stage with the automatic pilot at each rank (held there) and prints the play report as a\n"
           "Markdown table; --hits also lists every hit the ship takes and what stood near it.\n";
}

// The whole text must be a number: "12x" and "" are both rejected, since the parse must end
// exactly at the end of the text.
bool parseInt(std::string_view text, int& value)
{
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    return r.ec == std::errc{} && r.ptr == text.data() + text.size();
}

// --hits is the only option without a value. Every other option needs a following value, and an
// unknown option, a missing value or a bad value makes the whole parse fail.
bool parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--hits") {
            options.hits = true;
            continue;
        }
        if (i + 1 >= argc)
            return false;
        const std::string_view value = argv[++i];
        if (option == "--stages") {
            options.stages.clear();
            // Each comma-separated piece must be a stage in range. Because the loop also runs at
            // `at == size`, a trailing comma as in "0,6," leaves an empty last piece and is
            // rejected. Repeated stages are kept and played again.
            for (std::size_t at = 0; at <= value.size();) {
                const std::size_t comma = std::min(value.find(',', at), value.size());
                int stage = 0;
                if (!parseInt(value.substr(at, comma - at), stage) || stage < 0 || stage >= stage::kStageCount)
                    return false;
                options.stages.push_back(stage);
                at = comma + 1;
            }
        } else if (option == "--ranks") {
            // "2" gives ranks 2 to 2, "1-3" gives 1 to 3, and "3-1" or ranks out of range are
            // rejected.
            const std::size_t dash = value.find('-');
            if (!parseInt(value.substr(0, dash), options.firstRank))
                return false;
            options.lastRank = options.firstRank;
            if (dash != std::string_view::npos && !parseInt(value.substr(dash + 1), options.lastRank))
                return false;
            if (options.firstRank < 0 || options.lastRank >= actors::kRankCount || options.firstRank > options.lastRank)
                return false;
        } else if (option == "--ship") {
            if (!parseInt(value, options.ship) || options.ship < 0 || options.ship >= actors::kShipCount)
                return false;
        } else if (option == "--data") {
            options.dataFolder = value;
        } else {
            return false;
        }
    }
    return true;
}

// The enemy shots, the enemies' parts and the terrain about the ship when it takes a hit.
void describeHit(const stage::Stage& s, int tick)
{
    // Only ship 0 is described; the damage and hit points are read on the tick the hit is seen.
    const actors::Actor& ship = s.ships[0];
    std::printf("  tick %d: %d damage, %d hit points before;", tick, ship.partDamage[0], ship.hitPoints);
    if (s.hitMatrix.touches(ship.position.x, ship.position.y, ship.position.z))
        std::printf(" terrain");
    // The test uses horizontal distance only, strictly under kCauseReach; an enemy shot 59 units
    // away at any height counts.
    auto near = [&](const engine::Vector3& at) {
        const float dx = at.x - ship.worldPosition.x;
        const float dz = at.z - ship.worldPosition.z;
        return dx * dx + dz * dz < kCauseReach * kCauseReach;
    };
    for (int i = 0; i < s.shotHighWater; ++i) {
        const actors::Shot& shot = s.shots[i];
        if (shot.alive == 1 && shot.side == static_cast<int>(actors::ShotSide::Enemy) && near(shot.position))
            std::printf(" shot %d", shot.type);
    }
    for (int i = 0; i < s.actorHighWater; ++i) {
        const actors::Actor& actor = s.actors[i];
        // Actor types from kFirstItemType on are left out, so pick-ups are never named as a cause.
        if (actor.alive == 1 && actor.type < actors::kFirstItemType && near(actor.worldPosition))
            std::printf(" actor %d (pattern %d)", actor.type, actor.pattern);
    }
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    // Bad arguments print the usage to stderr and exit with 2 before any context is made.
    if (!parse(argc, argv, options)) {
        std::fputs(usage(), stderr);
        return 2;
    }
    host::GlConfig config;
    config.width = kWidth;
    config.height = kHeight;
    config.doubleBuffer = false;
    config.depthBits = 16;
    config.alphaBits = 8;
    config.title = "VORK 3D play report";
    const std::unique_ptr<host::GlContext> context = host::createEglPbufferContext(config);
    if (!context || !context->makeCurrent()) {
        std::fputs("vork_playreport: no headless OpenGL context (EGL surfaceless platform)\n", stderr);
        return 1;
    }
    // The data folder is set before powerOn, so the game loads from it; with no --data the default
    // folder stays.
    if (!options.dataFolder.empty())
        host::setDataFolder(options.dataFolder);
    engine::Trigonom::ensureLoaded();
    capture::HeadlessGame headless(kSeed, kWidth, kHeight);
    std::string error;
    if (!headless.powerOn(error)) {
        std::fprintf(stderr, "vork_playreport: %s\n", error.c_str());
        return 1;
    }
    // One stage object serves every run; each StageRun is built over it in turn, one after the
    // other.
    stage::Stage& world = *headless.game().getStage();

    autopilot::ReportRuns runs;
    std::fputs(autopilot::reportHead().c_str(), stdout);
    for (const int stage : options.stages) {
        for (int rank = options.firstRank; rank <= options.lastRank; ++rank) {
            autopilot::RunOptions run = autopilot::reportRun(stage, rank);
            run.shipType = options.ship;
            autopilot::StageRun play(world, run);
            while (play.tick()) {
                const actors::Actor& ship = world.ships[0];
                // While --hits is on, every tick that meets these three conditions prints a line,
                // so a hit that lasts several ticks can print several lines.
                if (options.hits && ship.state == static_cast<int>(actors::ShipState::Flying) &&
                    ship.ship.stateTimer >= 150 && ship.partDamage[0] > 0)
                    describeHit(world, play.ticks());
            }
            // Each row is printed and flushed as soon as its run ends, so a long report shows
            // progress.
            std::fputs(autopilot::reportRow(stage, rank, play.result()).c_str(), stdout);
            std::fflush(stdout);
            // Only stage and rank pairs that were played are marked, so the totals cover just
            // those.
            runs.results[stage][rank] = play.result();
            runs.played[stage][rank] = true;
        }
    }
    // The totals are printed only after every requested run has finished.
    std::printf("\nTotals over the ranks by stage, and over the stages by rank:\n\n%s", autopilot::reportTotals(runs).c_str());
    return 0;
}
