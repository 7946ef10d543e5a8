#include "platform/ConsoleScene.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "platform/Application.h"
#include "platform/Display.h"
#include "platform/ErrorContext.h"
#include "platform/InputMap.h"
#include "platform/Interrupts.h"
#include "platform/ProgramSettings.h"
#include "platform/ServiceSequences.h"

namespace platform {

int ConsoleScene::swapPlayers = 0;

std::int32_t volumeAttenuationFor(int volume)
{
    if (volume < 20)
        return -10000;
    if (volume < 40)
        return -1500;
    if (volume < 60)
        return -1000;
    if (volume < 80)
        return -500;
    return 0;
}

void terminateOnGlError(unsigned int error)
{
    // GLU has no text for a code it does not know: the number stands in for it.
    const auto* text = reinterpret_cast<const char*>(gluErrorString(error));
    if (text)
        terminateError("%s", text);
    terminateError("OpenGL error 0x%04X", error);
}

int scaledFramePeriod(int period, int speedMode)
{
    switch (speedMode) {
    case 1:
        return period * 3 / 2;
    case 2:
        return period * 2;
    case 3:
        return period * 3;
    default:
        return period;
    }
}

ConsoleScene::ConsoleScene(int sceneMode, int screenWidth, int screenHeight, const Machine& machine)
    : Scene(kConsoleSceneId), mode(sceneMode), width(screenWidth), height(screenHeight), machine_(machine)
{
    if (machine_.createConsole)
        console = machine_.createConsole();
    if (!console)
        terminateError("not enough memory to allocate console");
}

ConsoleScene::~ConsoleScene() = default;

void ConsoleScene::enter()
{
    console->initBy(mode, width, height);
    console->setVolumeAttenuation(volumeAttenuationFor(programSettings().soundVolume));
    if (machine_.drivers.soundReady)
        machine_.drivers.soundReady();
    coinPending = 0;
    clearCoinsStep = 0;
    resolutionStep = 0;
    for (MenuStartKey& key : startKeys_)
        key.reset();
}

void ConsoleScene::resize(int, int)
{
    console->resetViewport();
}

void ConsoleScene::frame()
{
    buildInputWords();
    const int result = console->processFrame(playerInput);
    pace();
    Display* display = application() ? application()->display : nullptr;
    if (!console->skipDraw() && display)
        display->swapBuffers();
    if (result == 0 && application())
        application()->quit();
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR)
        terminateOnGlError(error);
}

void ConsoleScene::buildInputWords()
{
    if (console->gameState() == kGameStatePowerOn) {
        // A coin that comes during the loading waits for player 1's first word after it.
        playerInput[0] = 0;
        playerInput[1] = 0;
        return;
    }
    if (mode == 0 || mode == 1)
        return;
    const PlayerInputWord previousPlayer1 = playerInput[0];
    const int cabinetOf[2] = {swapPlayers ? 1 : 0, swapPlayers ? 0 : 1};
    const bool menuOpen = console->operatorMenuOpen() != 0;
    for (int player = 0; player < 2; ++player) {
        PlayerInputWord word = 0;
        for (const InputMapRow& row : kStickAndButtons)
            if (isKeyDown(row.cabinet[cabinetOf[player]]) || isKeyDown(row.key[player]))
                word |= row.mask;
        if (player == 0) {
            // The Enter key gives the coin bit for as long as it is held (the game counts the edge). A counted coin
            // gives it for one word, and only after a word without it, so each coin makes an edge of its own.
            if (!swapPlayers && isKeyDown(kKeyEnter)) {
                word |= kInputCoin;
            } else if ((previousPlayer1 & kInputCoin) == 0 && coinPending.load() > 0) {
                coinPending.fetch_sub(1);
                word |= kInputCoin;
            }
        }
        for (const InputMapRow& row : kStartAndTest) {
            bool keyGives = isKeyDown(row.key[player]) != 0;
            if (row.mask == kInputStart)
                keyGives = startKeys_[player].follow(keyGives, isKeyDown(kBombRow.key[player]) != 0, menuOpen);
            if (isKeyDown(row.cabinet[cabinetOf[player]]) || keyGives)
                word |= row.mask;
        }
        playerInput[player] = word;
    }
    followServiceSequences();
}

void ConsoleScene::followServiceSequences()
{
    if (!console->operatorMenuOpen()) {
        clearCoinsStep = 0;
        resolutionStep = 0;
        return;
    }
    if (followClearCoinsSequence(clearCoinsStep))
        console->clearTotalCoins();
    const ResolutionChoice choice = followResolutionSequence(resolutionStep);
    if (choice == ResolutionChoice::None)
        return;
    programSettings().lowResolution = choice == ResolutionChoice::Low ? 1 : 0;
    writeOperatorSettings();
}

void ConsoleScene::writeOperatorSettings()
{
    const ConsoleSettings settings = console->settings();
    const std::int32_t values[5] = {settings.difficulty, settings.coinType, settings.demoSound, settings.totalCoins,
                                    programSettings().lowResolution};
    // The EEPROM record: five 32-bit values, each as two 16-bit words, low word first.
    std::uint16_t words[kOperatorSettingsBytes / 2];
    for (int i = 0; i < 5; ++i) {
        const auto value = static_cast<std::uint32_t>(values[i]);
        words[2 * i] = static_cast<std::uint16_t>(value & 0xFFFF);
        words[2 * i + 1] = static_cast<std::uint16_t>(value >> 16);
    }
    if (machine_.drivers.eepromWrite)
        machine_.drivers.eepromWrite(words, kOperatorSettingsBytes);
}

void ConsoleScene::pace()
{
    std::uint32_t now = milliseconds();
    const int period = scaledFramePeriod(console->framePeriod(), console->speedMode());
    int& frameWaited = console->frameWaited();
    frameWaited = 0;
    Display* display = application() ? application()->display : nullptr;
    // Signed differences of the 32-bit clock stay right across its wrap. A drawn frame that will wait hands its
    // drawing to the rasteriser first, so that it is drawn during the wait; a skipped frame drew nothing.
    if (static_cast<std::int32_t>(now - lastFrameTime) < period && display && !console->skipDraw())
        display->flush();
    while (static_cast<std::int32_t>(now - lastFrameTime) < period) {
        if (display)
            display->waitForTick();
        now = milliseconds();
        frameWaited = 1;
    }
    lastFrameTime = now;
}

}  // namespace platform
