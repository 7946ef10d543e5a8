#pragma once
// What every screen shares: inputs and joining, the coin and credit texts, blinking, the clear, the camera, the
// showcase ships and the music.

#include <cstdint>

#include "console/Console.h"
#include "screens/ScreenStates.h"
#include "stage/PlayerStatus.h"

namespace screens {

inline constexpr int kScreenTextSize = 64;

struct ScreenText {
    char chars[kScreenTextSize];
    const char* c_str() const { return chars; }
};

// An input pressed in this very frame (pressed 1, held 0), and an input held down.
bool edge(const stage::PlayerStatus& status, int input);
bool pressed(const stage::PlayerStatus& status, int input);

// Shown on frames whose counter / 20 is even.
bool blinkShown(std::int32_t frameCounter);

// The small layouts and font 0 with the low-resolution screen, else the large ones and font 1.
bool lowResolution();
int screenFont();

// A start edge of an idle player while there are credits.
bool wantsToJoin(const console::Console& console, const stage::PlayerStatus& status);
// Joins: choosing, one credit taken, the start sound.
void join(console::Console& console, stage::PlayerStatus& status);

ScreenText coinText(std::int32_t startPrice, std::int32_t coinRemainder);
ScreenText creditText(std::int32_t startPrice, std::int32_t credits, std::int32_t coinRemainder);
// Blinking: "PRESS START" with credits, else the coin text; in the coin colour.
void drawCoinText(console::Console& console, std::int32_t frameCounter, int x, int y);
void drawCreditText(console::Console& console, int x, int y);
// The places of the title and the aircraft select; the blinking text only when asked.
void drawTitleTexts(console::Console& console, std::int32_t frameCounter, bool withCoinText);

// The texture reload of a drawn frame (the Console never asks for it): the screen's two sets, then the course's.
void reloadTextures(console::Console& console, int firstSet, int secondSet);
// The clear of a 3-D screen, and the black quad of a fade (none for kNoFade).
void clearScreen(console::Console& console, const engine::Color& color);
void drawFade(console::Console& console, int opacity);

// A view vector (0, 0, distance) turned in the y-z plane by `pitch` and then about the vertical by `yaw`.
engine::Vector3 turnedView(float distance, int pitch, int yaw);
// The eye behind `target` by `view`, raised by `height`, looking along the view; up is (0, 1, 0).
Camera lookAlong(const engine::Vector3& target, const engine::Vector3& view, float height);
// The stage and what the screen submitted, seen from the camera.
void drawWorld(console::Console& console, const Camera& camera);

// The play screen's and the demo's world: the clear, the 3-D projection and every ship, actor, shot and effect
// submitted; then, seen from the camera, the lockable parts projected, the stage drawn and the 2-D projection set.
void submitWorld(console::Console& console);
void drawSeenWorld(console::Console& console, const Camera& camera);

// The fade that runs, if one does: the fade-in's quad, else the fade-out's.
void drawFades(console::Console& console, const Fade& fade, int inFrames, int outFrames);

// The players of a stage's screens: those still choosing are started with their aircraft; those flying get their
// ship on show; a flying player holding fire; the flying players' ships drawn.
void startChoosingPlayers(stage::Stage& stage);
void showFlyingPlayers(stage::Stage& stage);
bool flyingPlayerFires(const stage::Stage& stage);
void drawFlyingPlayers(stage::Stage& stage);

// The play screen's run forward to `Stage::playStartStep` (the first two courses start far along their path): the
// course alone, its hold cleared before each tick, then the start step cleared; the spawns passed are not created.
void runToStartStep(stage::Stage& stage);

void initShowcaseShips(stage::Stage& stage);
void updateShowcaseShips(stage::Stage& stage);
void drawShowcaseShips(stage::Stage& stage);

// Music 1..6 for courses 0..5; course 6 plays 1 and course 7 plays 2.
int courseMusic(int course);
int bossMusic(int course);
// Every 60 frames: music that has stopped starts again.
void checkMusic(console::Console& console, std::int32_t frameCounter);
void playSound(console::Console& console, int sound);

}  // namespace screens
