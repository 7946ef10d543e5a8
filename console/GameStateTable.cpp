#include "console/GameStateTable.h"

#include "console/Console.h"

namespace console {

namespace {

GameState powerOn(Console& console) { return console.processPowerOn(); }

// Each screen's entry joins the table with the screen itself; a state without one runs nothing.
constexpr GameStateHandler kHandlers[kGameStateCount] = {
    powerOn,  // PowerOn
    nullptr,  // Title
    nullptr,  // Demo
    nullptr,  // ModeSelect
    nullptr,  // AircraftSelect
    nullptr,  // StageIntro
    nullptr,  // Play
    nullptr,  // StageClear
    nullptr,  // Ending
};

}  // namespace

GameStateHandler gameStateHandler(GameState state)
{
    const auto index = static_cast<int>(state);
    return index >= 0 && index < kGameStateCount ? kHandlers[index] : nullptr;
}

}  // namespace console
