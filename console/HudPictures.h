#pragma once
// The ten fixed pictures of the HUD: logo, fade, scrolling band, mode panels, framed number, aircraft icon,
// rotating emblem and two banner strips, from the panel texture and the Stage's texture slots 0, 22, 23 and 24.

#include <cstdint>

#include "console/HudText.h"
#include "platform/ErrorContext.h"

namespace console {

inline constexpr int kPictureCodes = 10;

enum PictureCode : int {
    kPictureLogo, kPictureFade, kPictureBand, kPicturePanels, kPicturePanelsDim, kPictureNumber,
    kPictureAircraft, kPictureEmblem, kPictureBanner, kPictureDemoBanner,
};

struct PictureTextures {
    GLuint panel;
    GLuint slot0;
    GLuint slot22;
    GLuint slot23;
    GLuint slot24;
};

// Turns a corner of the emblem by an angle in tenths of a degree (the engine's table rotation).
using Rotate2D = void (*)(float& x, float& y, int angle);

// Draws picture `code` with `value` at (x, y); any code outside 0..9 ends the program with "invalid code in write()".
void drawPicture(const HudView& view, const PictureTextures& textures, bool lowResolution, int x, int y, int code,
                 int value, Rotate2D rotate, const platform::ErrorContext& errors);

}  // namespace console
