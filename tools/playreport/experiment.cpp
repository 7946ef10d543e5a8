// vork_playreport: experiment.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Trigonom.h"
#include "host/EglPbufferContext.h"
#include "tools/autopilot/StageRun.h"
#include "tools/capture/HeadlessGame.h"

int main(int argc, char** argv)
{
    host::GlConfig config;
    config.width = 512;
    config.height = 384;
    config.doubleBuffer = false;
    config.depthBits = 16;
    config.alphaBits = 8;
    // It uses the same 512 by 384 single-buffered pbuffer setup as the play report, without a
    // title.
    const std::unique_ptr<host::GlContext> context = host::createEglPbufferContext(config);
    if (!context || !context->makeCurrent()) {
        std::fprintf(stderr, "no context\n");
        return 1;
    }
    engine::Trigonom::ensureLoaded();
    // These are the same seed and screen size that vork_playreport passes as kSeed, kWidth and
    // kHeight.
    capture::HeadlessGame headless(5000, 512, 384);
    std::string error;
    if (!headless.powerOn(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // The arguments are all positional: 1 stage, 2 rank, 3 dump interval, any 4th turns on the
    // actor-type listing, any 5th turns on the hit report, and 6 and 7 give the trace window. Each
    // missing argument keeps its default, and atoi turns text that is not a number into 0.
    const int stage = argc > 1 ? std::atoi(argv[1]) : 0;
    const int rank = argc > 2 ? std::atoi(argv[2]) : 0;
    autopilot::RunOptions options;
    options.stage = stage;
    options.rank = rank;
    // Every invocation starts its run with the engine's random position at 0.
    engine::setRandomPosition(0);
    // `run` and `s` both refer to the game's one stage. Everything printed below reads `s` live
    // after each `run.tick()`.
    autopilot::StageRun run(*headless.game().getStage(), options);
    // The timer starts after the game is powered on and the run is built, so the time reported at
    // the end covers only the ticking and printing.
    const auto t0 = std::chrono::steady_clock::now();
    const stage::Stage& s = *headless.game().getStage();
    if (argc > 4) {
        // This lists types 0 to 99 that have at least one part, with the radii of parts 0 and 1
        // and the explosion size, then the three ship radii.
        for (int t = 0; t < 100; ++t) {
            const actors::ActorType& type = s.actorTypes[t];
            if (type.partCount <= 0)
                continue;
            std::printf("type %d parts %d r0 %.1f r1 %.1f expl %.0f\n", t, type.partCount, type.partRadius[0],
                        type.partRadius[1], type.explosionSize);
        }
        std::printf("ship radii %.1f %.1f %.1f\n", s.shipRadii[0], s.shipRadii[1], s.shipRadii[2]);
    }
    const int dumpEvery = argc > 3 ? std::atoi(argv[3]) : 0;
    const bool why = argc > 5;
    // With both trace bounds left at -1, the window matches only a tick count of -1, so tracing
    // stays off unless both are given.
    const int traceFrom = argc > 6 ? std::atoi(argv[6]) : -1;
    const int traceTo = argc > 7 ? std::atoi(argv[7]) : -1;
    while (run.tick()) {
        // For each traced tick it prints the pilot's decision, then detail for threats of kind
        // Line only; other threat kinds count only towards `threats`.
        if (run.ticks() >= traceFrom && run.ticks() <= traceTo) {
            const autopilot::Decision& d = run.pilot().decision();
            std::printf("T %d dir %d hold %d danger %.1f cost %.1f threats %d view %.2f %.2f:", run.ticks(), d.direction, d.hold,
                        d.danger, d.cost, run.pilot().threatCount(), s.ships[0].ship.viewPosition[0], s.ships[0].ship.viewPosition[2]);
            for (int i = 0; i < run.pilot().threatCount(); ++i) {
                const autopilot::Threat& t = run.pilot().threat(i);
                if (t.kind == autopilot::ThreatKind::Line)
                    std::printf(" L(%.0f,%.0f u %.2f,%.2f len %.0f r %.0f %d-%d)", t.position.x, t.position.z, t.velocity.x,
                                t.velocity.z, t.length, t.radius, t.first, t.last);
            }
            std::printf("\n");
        }
        // The hit report fires on each tick where ship 0 is in state 2, its stateTimer is at least
        // 150 and part 0 has taken damage.
        if (why && s.ships[0].state == 2 && s.ships[0].ship.stateTimer >= 150 && s.ships[0].partDamage[0] > 0) {
            const actors::Actor& ship = s.ships[0];
            std::printf("HIT t %d dmg %d hp %d terrain %d viewx %.2f z %.2f box %.0f aimX %.2f", run.ticks(), ship.partDamage[0], ship.hitPoints,
                        s.hitMatrix.touches(ship.position.x, ship.position.y, ship.position.z) ? 1 : 0,
                        ship.ship.viewPosition[0], ship.ship.viewPosition[2], s.flightBoxX, s.aimX);
            for (int i = 0; i < s.shotHighWater; ++i) {
                const actors::Shot& sh = s.shots[i];
                if (sh.alive != 1 || sh.side != 1) continue;
                const float dx = sh.position.x - ship.worldPosition.x, dz = sh.position.z - ship.worldPosition.z;
                // Shots of side 1 are listed when within 60 units of the ship in x and z; height
                // is printed but not tested.
                if (dx * dx + dz * dz < 60 * 60)
                    std::printf(" shot%d(%.0f,%.0f,%.0f)", sh.type, dx, sh.position.y - ship.worldPosition.y, dz);
            }
            for (int i = 0; i < s.actorHighWater; ++i) {
                const actors::Actor& a = s.actors[i];
                if (a.alive != 1) continue;
                const float dx = a.worldPosition.x - ship.worldPosition.x, dz = a.worldPosition.z - ship.worldPosition.z;
                // Actors are searched over a wider 80-unit circle, again ignoring height.
                if (dx * dx + dz * dz < 80 * 80)
                    std::printf(" actor%d/%d(%.0f,%.0f,%.0f)", a.type, a.pattern, dx, a.worldPosition.y - ship.worldPosition.y, dz);
            }
            std::printf("  plan %d danger %.0f\n", run.pilot().decision().direction, run.pilot().decision().danger);
            // Shots of types 14 and 16 get a second line in course coordinates. Their z, and the
            // ship's, is shown less 2 * currentStep, the same offset the dump lines below use for
            // the ship.
            for (int i = 0; i < s.shotHighWater; ++i) {
                const actors::Shot& sh = s.shots[i];
                if (sh.alive != 1 || sh.side != 1 || (sh.type != 14 && sh.type != 16)) continue;
                const engine::Vector3 c = s.worldToCourse(sh.position);
                const engine::Vector3 w = s.worldToCourse(ship.worldPosition);
                std::printf("     beam%d age %d yaw %d heading %.0f at (%.0f %.0f %.0f) rel ship (%.0f %.0f %.0f) shipw (%.1f %.1f) ship.pos (%.1f %.1f) world d (%.1f %.1f %.1f)\n", sh.type, sh.age, sh.yaw, s.heading,
                            c.x, c.y, c.z - 2.0f * s.currentStep, c.x - ship.position.x, c.y - ship.position.y, c.z - ship.position.z,
                            w.x, w.z - 2.0f * s.currentStep, ship.position.x, ship.position.z - 2.0f * s.currentStep,
                            sh.position.x - ship.worldPosition.x, sh.position.y - ship.worldPosition.y, sh.position.z - ship.worldPosition.z);
            }
        }
        // This gives a single snapshot of the boss, taken on the tick its age is exactly 400.
        if (s.boss != nullptr && s.boss->age == 400) {
            const actors::Actor& a = *s.boss;
            const actors::Actor& ship = s.ships[0];
            std::printf("boss type %d hp %d dy %.0f dz %.0f\n", a.type, a.hitPoints, a.position.y - ship.position.y,
                        a.position.z - ship.position.z);
            for (int p = 0; p < s.actorTypes[a.type].partCount; ++p) {
                const engine::Vector3 c = s.worldToCourse(a.partPosition[p]);
                const float r = s.actorTypes[a.type].partRadius[p];
                // The printed band is (r * 0.5 + 8) * 1.5; a part of radius 20 shows band 27.
                std::printf("   part %d hp %d r %.0f rule %d band %.0f dy %.0f  dx %.0f\n", p, a.partHitPoints[p], r,
                            s.partTables[a.type].partRule[p], (r * 0.5f + 8.0f) * 1.5f, c.y - ship.position.y,
                            c.x - a.worldPosition.x);
            }
        }
        // A dump interval of 0 or less turns these dumps off; otherwise every multiple of it
        // prints the ship and the live actors from 200 units behind to 2500 ahead in z.
        if (dumpEvery > 0 && run.ticks() % dumpEvery == 0) {
            const actors::Actor& ship = s.ships[0];
            std::printf("-- t %d ship x %.0f y %.0f z %.0f view %.2f %.2f box %.0f %.0f shots %d word %x dir %d tgt %d\n", run.ticks(),
                        ship.position.x, ship.position.y, ship.position.z - 2.0f * s.currentStep, ship.ship.viewPosition[0],
                        ship.ship.viewPosition[2], s.flightBoxX, s.flightBoxZ, s.shotHighWater, run.lastWord(),
                        run.pilot().decision().direction, run.pilot().decision().targetSlot);
            for (int i = 0; i < s.actorHighWater; ++i) {
                const actors::Actor& a = s.actors[i];
                if (a.alive != 1)
                    continue;
                const float dz = a.position.z - ship.position.z;
                if (dz < -200 || dz > 2500)
                    continue;
                std::printf("   slot %d type %d pat %d hp %d age %d  dx %.0f dy %.0f dz %.0f\n", i, a.type, a.pattern,
                            a.hitPoints, a.age, a.position.x - ship.position.x, a.position.y - ship.position.y, dz);
                // Only actor types 50 to 89 also list their parts.
                if (a.type >= 50 && a.type < 90) {
                    for (int p = 0; p < s.actorTypes[a.type].partCount; ++p) {
                        const engine::Vector3 c = s.worldToCourse(a.partPosition[p]);
                        std::printf("      part %d hp %d r %.0f rule %d  dx %.0f dy %.0f dz %.0f\n", p, a.partHitPoints[p],
                                    s.actorTypes[a.type].partRadius[p], s.partTables[a.type].partRule[p],
                                    c.x - ship.position.x, c.y - ship.position.y, c.z - ship.position.z);
                    }
                }
            }
        }
        // A progress line prints every 320 ticks whatever the arguments; boss hit points show as
        // -1 while there is no boss.
        if (run.ticks() % 320 == 0)
            std::printf("t %d step %d steps %d hp %d lives %d score %d threats %d boss %d\n", run.ticks(), s.currentStep,
                        s.stepsThisTick, s.ships[0].hitPoints, s.playerStatuses[0].lives, s.playerStatuses[0].score,
                        run.pilot().threatCount(), s.boss ? s.boss->hitPoints : -1);
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    const autopilot::RunResult& r = run.result();
    // Seconds are ticks / 32.0, so 6400 ticks print as 200.0 s; the last figure is the loop's time
    // divided by ticks.
    std::printf("stage %d rank %d ended %d cleared %d ticks %d (%.1f s) dmg %d hits %d shots %d lost %d cont %d met %d destroyed %d items %d "
                "bombs %d score %d power %d boss met %d killed %d left %d busiest %d at %d  [%.1f ms, %.3f ms/tick]\n",
                stage, rank, r.ended, r.cleared, r.ticks, r.ticks / 32.0, r.damageTaken, r.hitsTaken, r.enemyShots, r.livesLost, r.continues, r.enemiesMet,
                r.enemiesDestroyed, r.itemsTaken, r.bombsUsed, r.score, r.finalPower, r.bossMet, r.bossDestroyed,
                r.bossTicksLeft, r.busiest, r.busiestTick, ms, ms / r.ticks);
    return 0;
}
