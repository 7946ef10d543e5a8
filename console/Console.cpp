/*
 * Sets up and resets the console. Construction fills the per-state handler table, and initBy
 * restores the operator settings and prices, fixes the GL state, loads the panel texture and
 * ranking, and puts the game at power-on. setViewport rebuilds the perspective projection and the
 * stage's field-of-view tangents. changeProjectionBy switches between that perspective and a 2-D
 * overlay by pushing and popping the projection matrix. `projection` records which one is current,
 * so each push stays paired with one pop.
 */
#include "console/Console.h"

#include <GL/gl.h>

#include <cmath>

#include "console/GameStateTable.h"
#include "console/PriceTable.h"
#include "engine/Trigonom.h"
#include "host/DataPath.h"

namespace console {

namespace {

constexpr double kHalfFieldOfViewRadians = 0.39269909;  // 22.5 degrees
constexpr std::int32_t kFramePeriod = 31;
constexpr const char* kPanelFileName = "Panel.dat";

}  // namespace

const platform::ErrorContext Console::errorContext{"class Console"};

Console::Console() : Console(boardPorts()) {}

Console::Console(const ConsolePorts& ports) : CabinetState{}, panel(), stage(), ports_(ports)
{
    // Every state gets the default from gameStateHandler; setGameStateHandler can later replace
    // any slot.
    for (int s = 0; s < kGameStateCount; ++s)
        handlers_[s] = gameStateHandler(static_cast<GameState>(s));
}

Console::~Console()
{
    // A loader file that is still open when the console is destroyed is closed here.
    if (loaderFile_ != nullptr)
        std::fclose(loaderFile_);
}

void Console::setGameStateHandler(GameState state, GameStateHandler handler)
{
    const auto index = static_cast<int>(state);
    // A state outside the table is ignored without any error.
    if (index >= 0 && index < kGameStateCount)
        handlers_[index] = handler;
}

void Console::initBy(int consoleMode, int width, int height)
{
    mode = consoleMode;
    viewportWidth = width;
    viewportHeight = height;
    frameCounter = 0;
    speedMode = 0;
    skipDraw = 0;
    // Only a negative mode reseeds the random generator.
    if (consoleMode < 0)
        engine::seedRandom();

    titleTimeoutRequest = 0;
    difficulty = kDefaultDifficulty;
    coinType = kDefaultCoinType;
    demoSound = kDefaultDemoSound;
    totalCoins = 0;
    // The defaults just set form the starting image. readSettings may overwrite it,
    // applyStoredSettings copies the result back, and only then does setPrices derive the prices
    // from the final settings.
    SettingsImage stored = {difficulty, coinType, demoSound, totalCoins};
    ports_.settings->readSettings(stored);
    applyStoredSettings(*this, stored);
    setPrices(*this);

    ConsoleGl& gl = *ports_.gl;
    gl.hint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    gl.texEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    gl.blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl.hint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    gl.hint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    gl.depthFunc(GL_LEQUAL);
    gl.fogi(GL_FOG_MODE, GL_EXP);
    gl.hint(GL_FOG_HINT, GL_NICEST);
    gl.disable(GL_TEXTURE_2D);
    // Blending stays on for the whole run.
    gl.enable(GL_BLEND);
    gl.disable(GL_POINT_SMOOTH);
    gl.disable(GL_LINE_SMOOTH);
    gl.disable(GL_POLYGON_SMOOTH);
    gl.enable(GL_DEPTH_TEST);
    gl.disable(GL_LIGHTING);
    gl.disable(GL_LIGHT0);
    gl.disable(GL_FOG);

    panel.initBy(kPanelFileName, 0, 0);
    // The value -1 matches neither 0 nor 1, so the setViewport call below pops nothing and leaves
    // the projection at 0, the perspective.
    projection = -1;
    resetViewport();
    // Sets the rank base to 1: the stored difficulty reaches it only when the operator menu closes.
    stage.initialize();
    loadRanking();

    ticksPerSecond = stage::kTicksPerSecond;
    framePeriod = kFramePeriod;
    credits = 0;
    coinRemainder = 0;
    gameState = GameState::PowerOn;
    subState = 0;
    operatorMenuOpen = 0;
    menuCursor = 0;
    // A positive mode picks the menu player; zero or negative picks player 0.
    menuPlayer = consoleMode > 0 ? consoleMode : 0;
    menu_.reset();
    coinEdges_.reset();
    log_.reset();
    gameMode = 0;
    stageIndex = 0;
    reloadTextures = 0;
    recording = 0;
}

void Console::reinitialize()
{
    // This pops any pushed 2-D matrix first. initBy sets projection to -1, so a matrix still
    // pushed at that point would never be popped.
    changeProjectionBy(0);
    initBy(mode, viewportWidth, viewportHeight);
}

void Console::loadRanking()
{
    std::FILE* file = host::openDataFile(kRankingFileName, "rb");
    // Without a ranking file the default ranking is used and nothing is read.
    if (file == nullptr) {
        setDefaultRanking(ranking);
        return;
    }
    readRanking(file, ranking);
    std::fclose(file);
}

void Console::setViewport(int x, int y, int width, int height)
{
    viewportX = x;
    viewportY = y;
    viewportWidth = width;
    viewportHeight = height;
    ConsoleGl& gl = *ports_.gl;
    gl.viewport(x, y, width, height);
    gl.matrixMode(GL_PROJECTION);
    // In 2-D the ortho matrix sits on top; popping it lets loadIdentity replace the saved
    // perspective underneath.
    if (projection == 1)
        gl.popMatrix();
    gl.loadIdentity();
    gl.perspective(kFieldOfViewY, static_cast<double>(width) / height, kNearPlane, kFarPlane);
    gl.enable(GL_DEPTH_TEST);
    gl.matrixMode(GL_MODELVIEW);
    if (projection == 1) {
        // Back to 2-D over the new viewport, with the fresh perspective saved beneath it.
        projection = 0;
        changeProjectionBy(1);
    } else {
        projection = 0;
    }
    // For example, at 640x480, fovTanY = tan(22.5°) ≈ 0.4142 and fovTanX ≈ 0.4142 × 640/480 ≈
    // 0.5523.
    stage.fovTanY = static_cast<float>(std::tan(kHalfFieldOfViewRadians));
    stage.fovTanX = stage.fovTanY * static_cast<float>(width) / static_cast<float>(height);
}

void Console::resetViewport() { setViewport(0, 0, viewportWidth, viewportHeight); }

void Console::changeProjectionBy(int type)
{
    // Asking for the current type does nothing, which keeps each push matched by one pop.
    if (type == projection)
        return;
    ConsoleGl& gl = *ports_.gl;
    gl.matrixMode(GL_PROJECTION);
    if (type == 0) {
        gl.popMatrix();
        gl.enable(GL_DEPTH_TEST);
    } else if (type == 1) {
        gl.pushMatrix();
        gl.loadIdentity();
        // The ortho matrix maps one unit to one pixel, with its origin at the viewport's
        // bottom-left corner.
        gl.ortho2D(0.0, viewportWidth, 0.0, viewportHeight);
        gl.disable(GL_DEPTH_TEST);
    } else {
        // Any type other than 0 or 1 ends the program.
        errorContext.terminate("invalid projection type(%d) in changeProjectionBy()", type);
    }
    gl.matrixMode(GL_MODELVIEW);
    projection = type;
}

}  // namespace console
