#include "tools/capture/HeadlessGame.h"

#include "engine/Trigonom.h"

namespace capture {

namespace {

constexpr int kMaxPowerOnFrames = 1000;  // the loader takes a dozen; more means it is stuck

// The engine takes a plain function as its seed source, so the seed of the running game waits here.
std::uint32_t headlessSeed = 0;
std::uint32_t fixedSeed() { return headlessSeed; }

}  // namespace

HeadlessGame::HeadlessGame(std::uint32_t seed, int width, int height)
{
    headlessSeed = seed;
    engine::setRandomSeedSource(fixedSeed);
    game_ = std::make_unique<console::Console>(console::ConsolePorts{&console::openGlCalls(), &settings_, &sound_});
    // The program's own scene mode and screen.
    game_->initBy(-1, width, height);
}

// The clock is the seed source again once the game goes, however it goes.
HeadlessGame::~HeadlessGame() { engine::setRandomSeedSource(nullptr); }

bool powerOn(console::Console& game, std::string& error)
{
    const console::PlayerInputWord none[2] = {0, 0};
    for (int frame = 0; game.getGameState() == console::GameState::PowerOn; ++frame) {
        if (frame == kMaxPowerOnFrames) {
            error = "the power-on did not reach the title";
            return false;
        }
        game.processFrame(none);
    }
    return true;
}

}  // namespace capture
