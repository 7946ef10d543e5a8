#include "console/GameStateTable.h"

#include "console/Console.h"

namespace console {

namespace {

GameState powerOn(Console& console) { return console.processPowerOn(); }
GameState title(Console& console) { return console.processTitle(); }
GameState aircraftSelect(Console& console) { return console.processAircraftSelect(); }
GameState stageIntro(Console& console) { return console.processStageIntro(); }
GameState play(Console& console) { return console.processPlay(); }
GameState stageClear(Console& console) { return console.processStageClear(); }
GameState demo(Console& console) { return console.processDemo(); }
GameState modeSelect(Console& console) { return console.processModeSelect(); }

GameState ending(Console& console) { return console.processEnding(); }

// Each screen's entry joins the table with the screen itself; a state without one runs nothing.
constexpr GameStateHandler kHandlers[kGameStateCount] = {
    powerOn,         // PowerOn
    title,           // Title
    demo,            // Demo
    modeSelect,      // ModeSelect
    aircraftSelect,  // AircraftSelect
    stageIntro,      // StageIntro
    play,            // Play
    stageClear,      // StageClear
    ending,          // Ending
};

}  // namespace

GameStateHandler gameStateHandler(GameState state)
{
    const auto index = static_cast<int>(state);
    return index >= 0 && index < kGameStateCount ? kHandlers[index] : nullptr;
}

}  // namespace console
