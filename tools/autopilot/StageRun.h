#pragma once
// One stage of the data set played by the automatic pilot, headless, through the play screen's own world steps: the
// stage loaded as the stage intro loads it, the play set-up, the run to the start step, the world's tick, the boss
// time limit and the frame's render records from the play camera (the enemies' fire needs to know what is on the
// screen). The pilot's input word reaches player 1's pairs as the frame shell hands it over. Of the players' flow it
// keeps the course hold and the stage end; a player whose lives run out continues at once, and the run counts the
// continue. Drawing the picture is left to the caller.

#include <cstdint>

#include "screens/ScreenStates.h"
#include "stage/Stage.h"
#include "tools/autopilot/Autopilot.h"

namespace autopilot {

inline constexpr int kDynamicRank = -1;
inline constexpr int kTicksPerSecond = 32;
// A run that has not reached the stage end after this long has failed: no stage of the data set takes ten minutes.
inline constexpr int kRunTickLimit = 10 * 60 * kTicksPerSecond;
// Continues a player may use and still have cleared the stage: three credits' worth of lives in all.
inline constexpr int kContinueAllowance = 2;

struct RunOptions {
    int stage = 0;
    // 0..4: the rank is held there (the first stage's own limit of 1 still applies); kDynamicRank: the game's own
    // rule from the rank base.
    int rank = kDynamicRank;
    int rankBase = 1;
    int shipType = 0;
    // False: the stick and the buttons are left alone, for pictures of a stage as it flies by.
    bool pilotFlies = true;
    // The game's random position at the start, so that a run repeats whatever ran before it.
    std::uint32_t randomPosition = 0;
    int tickLimit = kRunTickLimit;
    // The screen the frame's render records and the enemies' screen points are made for.
    int width = 512;
    int height = 384;
};

struct RunResult {
    bool ended = false;    // the stage end came within the tick limit
    bool cleared = false;  // ended, using no more than the continue allowance
    int ticks = 0;         // running ticks from the first one to the stage end
    int livesLost = 0;
    int damageTaken = 0;   // hit points the ship lost to shots, bodies and terrain while it could be hurt
    int hitsTaken = 0;     // ticks on which it lost some
    int enemyShots = 0;    // shots the enemies fired
    int continues = 0;
    int enemiesMet = 0;    // enemies (not bosses or items) that came within the active reach ahead of the camera
    int enemiesDestroyed = 0;
    int itemsTaken = 0;
    int bombsUsed = 0;
    int score = 0;
    int finalPower = 0;
    bool bossMet = false;
    bool bossDestroyed = false;
    int bossTicksLeft = 0;  // of the boss time limit when the boss was destroyed
    int busiestTick = 0;    // the tick with the most enemies and enemy shots in play, and how many
    int busiest = 0;
};

class StageRun {
public:
    // Loads the stage into the powered-on `world` and sets it up as the play screen does, player 1 flying the ship
    // type of the options with the start lives.
    StageRun(stage::Stage& world, const RunOptions& options);

    // One running frame; false once the stage has ended or the tick limit is reached (the frame then ran nothing).
    bool tick();
    // Ticks until the run is over; the result.
    const RunResult& run();

    const RunResult& result() const { return result_; }
    int ticks() const { return result_.ticks; }
    // The play camera of the last frame.
    const screens::Camera& view() const { return view_; }
    // The word the pilot gave in the last frame.
    std::uint32_t lastWord() const { return lastWord_; }
    const Autopilot& pilot() const { return pilot_; }

private:
    void holdRank();
    void countActors();
    void followPlayer();

    struct SlotWatch {
        std::int32_t serial;
        bool watched;  // an enemy or an item seen alive in this slot
        bool item;
        bool met;
        bool dead;
        engine::Vector3 at;  // the item's last place in the world
        float reach;         // how near a ship takes it
    };

    stage::Stage& world_;
    RunOptions options_;
    Autopilot pilot_;
    RunResult result_;
    std::uint32_t lastWord_ = 0;
    screens::Camera view_{};
    int lastLives_ = 0;
    int lastBombs_ = 0;
    int bossAge_ = 0;
    bool over_ = false;
    SlotWatch slots_[actors::kActorCapacity]{};
};

}  // namespace autopilot
