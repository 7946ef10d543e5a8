#pragma once
// A desktop window: an SDL2 window with an OpenGL compatibility context. The game draws into an offscreen
// framebuffer of the mode's size; each swap scales it, aspect-correct and centred, to the size the window has at that
// moment. The window's key events become set-1 scan-code bytes; Alt+Enter toggles full screen (asked of the window
// manager, or without one done by covering the display) and never reaches the game (Enter is the coin key); losing
// the focus releases every held key; closing the window presses Alt+F4.

#include "host/GlContext.h"

union SDL_Event;

namespace host {

// Null when there is no display or no suitable OpenGL context.
std::unique_ptr<GlContext> createSdlWindowContext(const GlConfig& config);

// SDL turns SIGINT and SIGTERM into a quit event, which only a window's pump would see: a headless run could then
// not be stopped. Called before any part of SDL starts, this leaves both signals their default action.
void keepDefaultSignalHandlers();

// Listeners see every SDL event the window pumps, before the keyboard feed does (the emulated I/O card takes its
// cabinet-panel keys and game controllers from them). Up to kMaxSdlEventListeners.
inline constexpr int kMaxSdlEventListeners = 4;
using SdlEventListener = void (*)(const SDL_Event& event, void* user);
void addSdlEventListener(SdlEventListener listener, void* user);
void removeSdlEventListener(SdlEventListener listener, void* user);

}  // namespace host
