#pragma once
// The one game object: the operator settings and prices, credits and coins, the game state and its sub-state, the
// operator menu, the HUD panel texture, viewport and projection, the ranking, the staff-roll text, the demo recording
// and the frame counters, around the world (`Stage`). Built once, zero-initialised, never copied, never freed while
// the program runs; about 9.5 MB, so it lives on the heap.

#include <cstdint>
#include <cstdio>

#include "console/CabinetPorts.h"
#include "console/CabinetState.h"
#include "console/Canvas2d.h"
#include "console/ConsoleAutoPlayInput.h"
#include "console/ConsoleConstants.h"
#include "console/ConsoleGl.h"
#include "console/ConsolePorts.h"
#include "console/GameState.h"
#include "console/HudText.h"
#include "console/LoaderChecks.h"
#include "console/OperatorMenu.h"
#include "console/PowerOnLog.h"
#include "console/RankingEntry.h"
#include "engine/Texture.h"
#include "platform/ConsoleFrameTarget.h"
#include "platform/ErrorContext.h"
#include "screens/ScreenStates.h"
#include "screens/DemoScreen.h"
#include "stage/Stage.h"

namespace console {

using platform::PlayerInputWord;

class Console;

// The handler of one game state: runs its frame and returns the state to run next.
using GameStateHandler = GameState (*)(Console& console);

class Console : public CabinetState {
public:
    Console();
    explicit Console(const ConsolePorts& ports);
    virtual ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    void initBy(int mode, int width, int height);
    void reinitialize();
    void setViewport(int x, int y, int width, int height);
    void resetViewport();
    void changeProjectionBy(int type);

    // One frame: inputs, the state's handler (unless the operator menu is open), counters, the menu, coins.
    int processFrame(const PlayerInputWord words[2]);

    // The game-state handlers. The power-on loader is the Console's own; the screens define the others.
    GameState processPowerOn();
    GameState processTitle();
    GameState processDemo();
    GameState processModeSelect();
    GameState processAircraftSelect();
    GameState processStageIntro();
    GameState processPlay();
    GameState processStageClear();
    GameState processEnding();
    // Replaces the handler of one state (a test's stand-in; nullptr: the state runs nothing).
    void setGameStateHandler(GameState state, GameStateHandler handler);

    // HUD text and pictures (y from the top of the viewport, in the current colour).
    template <typename... Args>
    void print(int x, int y, int font, const char* format, Args... args);
    // Prints `text` as it is, for texts from files: a '%' in them is shown, never taken as a format.
    void printText(int x, int y, int font, const char* text);
    int textWidth(const char* text, int font) const;
    void drawRect(int x0, int y0, int x1, int y1);
    void fillRect(int x0, int y0, int x1, int y1);
    void drawLine(int x0, int y0, int x1, int y1);
    void write(int x, int y, int code, int value);
    // The viewport as the HUD's drawing sees it, for the screens' own textured primitives.
    HudView hudView();

    std::int32_t* mutableVolumeAttenuation() { return &volumeAttenuation; }
    std::int32_t getOperatorMenuOpen() const { return operatorMenuOpen; }
    GameState getGameState() const { return gameState; }
    std::int32_t getSkipDraw() const { return skipDraw; }
    std::int32_t getSpeedMode() const { return speedMode; }
    std::int32_t getFramePeriod() const { return framePeriod; }
    stage::Stage* getStage() { return &stage; }
    std::int32_t* mutableTotalCoins() { return &totalCoins; }
    std::int32_t getTotalCoins() const { return totalCoins; }
    std::int32_t getDemoSound() const { return demoSound; }
    std::int32_t getCoinType() const { return coinType; }
    std::int32_t getDifficulty() const { return difficulty; }

    // The loader's log, the menu and the ports, for the screens and for tests.
    const PowerOnLog& powerOnLog() const { return log_; }
    const OperatorMenu& operatorMenu() const { return menu_; }
    const ConsolePorts& ports() const { return ports_; }

    std::int32_t mode{};
    std::int32_t viewportX{};
    std::int32_t viewportY{};
    std::int32_t viewportWidth{};
    std::int32_t viewportHeight{};
    std::int32_t titleTimeoutRequest{};
    engine::Texture panel;
    std::int32_t projection{};
    stage::Stage stage;
    Ranking ranking{};
    char rollText[kRollLines][kRollLineSize]{};
    std::int32_t ticksPerSecond{};
    std::int32_t framePeriod{};
    std::int32_t speedMode{};
    std::int32_t skipDraw{};
    GameState gameState{};
    std::int32_t subState{};
    std::int32_t gameMode{};
    std::int32_t stageIndex{};
    std::int32_t reloadTextures{};
    std::int32_t volumeAttenuation{};
    std::int32_t frameCounter{};
    ConsoleAutoPlayInput autoPlay{};
    std::int32_t recording{};

    // What the screens carry from frame to frame.
    screens::TitleScreen titleScreen{};
    screens::AircraftSelectScreen aircraftSelectScreen{};
    screens::StageIntroScreen stageIntroScreen{};
    screens::PlayScreen playScreen{};
    screens::StageClearScreen stageClearScreen{};
    screens::DemoScreen demoScreen{};
    screens::ModeSelectScreen modeSelectScreen{};

    screens::EndingScreen endingScreen{};

    static const platform::ErrorContext errorContext;

private:
    void loadRanking();
    void drawPowerOnLog();
    bool loaderStep(int step);
    void openLoaderFile(const char* name);
    void closeLoaderFile();
    void readLoaderBytes(void* bytes, std::size_t size);
    std::int32_t readLoaderInt();
    template <typename Parse>
    void readRecords(int count, int recordBytes, Parse parse);
    void placeShapeLevels(const StoredShape (&stored)[kShapeCount]);
    void loadPitchTable();
    void loadRollText();
    void loadSounds();
    void loadShapes();
    void loadActors();
    void checkActorRecords();
    void runMenuFrame();

    ConsolePorts ports_{};
    GameStateHandler handlers_[kGameStateCount]{};
    OperatorMenu menu_{};
    CoinEdges coinEdges_{};
    PowerOnLog log_{};
    std::FILE* loaderFile_{};
    const char* loaderFileName_{};
    std::int32_t objectGroupMode_{};
    char printBuffer_[kPrintBufferSize]{};
};

template <typename... Args>
void Console::print(int x, int y, int font, const char* format, Args... args)
{
    // Bounded: a text longer than the buffer is cut, never written past it.
    platform::detail::formatInto(printBuffer_, sizeof printBuffer_, format, args...);
    printText(x, y, font, printBuffer_);
}

}  // namespace console
