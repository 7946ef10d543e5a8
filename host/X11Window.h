#pragma once
// What the X server knows about a window and SDL may not. SDL takes a window to have the size it asked for; without a
// window manager, a full-screen request is never carried out and that size is never reached. These ask the server.

struct SDL_Window;

namespace host {

// The window's size in pixels as the X server has it now; false when the window is not an X11 window.
bool x11WindowSize(SDL_Window* window, int& width, int& height);

// True when the window is an X11 window and no window manager serves its screen: none has announced itself as the
// EWMH asks (_NET_SUPPORTING_WM_CHECK on the root window naming a window that names itself), or the one that did
// has gone.
bool x11WithoutWindowManager(SDL_Window* window);

}  // namespace host
