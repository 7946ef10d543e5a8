#pragma once
// The operator menu: total coins, a live view of both players' controls, the three settings, the grid, colour-bar
// and sound tests, and QUIT. Opened and closed by the dispatcher on the menu player's test switch; driven by that
// player's lever and start button. Settings change in the Console at once; the rank base and the prices follow,
// and the settings are written, only when the menu closes.

#include <cstdint>

#include "console/CabinetPorts.h"
#include "console/CabinetState.h"
#include "console/Canvas2d.h"
#include "console/OperatorMenuTexts.h"
#include "console/PlayerControls.h"

namespace console {

class OperatorMenu {
public:
    enum SubScreen : std::int32_t { kMenuScreen, kGridScreen, kColorScreen, kSoundScreen };

    struct Ports {
        Canvas2d& canvas;
        SoundOutput& sound;
        SettingsStore& store;
    };

    // A test edge while the menu is open: the menu closes on its next frame on the menu screen.
    void requestQuit() { quitRequest_ = 1; }

    void frame(CabinetState& cabinet, std::int32_t& rankBase, const PlayerControls (&players)[2], bool lowResolution,
               const Ports& ports);

    std::int32_t subScreen() const { return subScreen_; }
    std::int32_t quitRequest() const { return quitRequest_; }
    std::int32_t soundNumber() const { return soundNumber_; }
    void reset() { *this = OperatorMenu{}; }

private:
    void menuScreen(CabinetState& cabinet, std::int32_t& rankBase, const PlayerControls& controls,
                    bool lowResolution, const Ports& ports);
    void drawMenu(const CabinetState& cabinet, const PlayerControls (&players)[2], const MenuLayout& layout,
                  Canvas2d& canvas) const;
    void drawControls(const PlayerControls& controls, int offsetX, const MenuLayout& layout, Canvas2d& canvas) const;
    void drawGrid(Canvas2d& canvas) const;
    void drawColorBars(Canvas2d& canvas) const;
    void soundScreen(const PlayerControls& controls, const Ports& ports);

    std::int32_t quitRequest_ = 0;
    std::int32_t subScreen_ = kMenuScreen;
    std::int32_t soundNumber_ = 0;
    std::int32_t savedMusic_ = 0;
};

}  // namespace console
