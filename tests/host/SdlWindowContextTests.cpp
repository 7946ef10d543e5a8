// The desktop window on a display (ctest runs this program under Xvfb): the scaled presentation leaves the game's
// GL state alone, and the window's key events become set-1 bytes with Alt+Enter, focus loss and close handled.

#include "host/SdlWindowContext.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <gtest/gtest.h>
// After GoogleTest: Xlib's macros (None, Bool, Status) would break its headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "host/X11Window.h"

#include <cstdlib>
#include <vector>

namespace {

// pumpEvents takes a plain function, so bytes collect in this shared vector, which SetUp clears.
std::vector<std::uint8_t> received;
void receive(std::uint8_t byte) { received.push_back(byte); }

// Counts each event it is handed through the int its user pointer refers to.
void countEvents(const SDL_Event&, void* user) { ++*static_cast<int*>(user); }

class SdlWindow : public testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no display";
        // A 320 by 240 window whose drawing surface asks for at least 16 depth bits.
        host::GlConfig config;
        config.width = 320;
        config.height = 240;
        config.depthBits = 16;
        config.title = "window test";
        context = host::createSdlWindowContext(config);
        ASSERT_NE(context, nullptr) << SDL_GetError();
        // A busy Xvfb refuses a connection made just after the previous test's closed now and then; the window asks
        // again rather than settle for SDL's offscreen driver.
        ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
        received.clear();
        context->pumpEvents(receive);  // the window's own start-up events
        // Bytes from the first pump are dropped, so each test starts from an empty list.
        received.clear();
    }

    // Pushes a synthetic key event onto SDL's queue; mod sets the modifier state the window sees,
    // and repeat marks an auto-repeat.
    static void key(SDL_Scancode scancode, bool down, Uint16 mod = KMOD_NONE, bool repeat = false)
    {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat ? 1 : 0;
        event.key.keysym.scancode = scancode;
        event.key.keysym.mod = mod;
        SDL_PushEvent(&event);
    }

    // Each pump hands over one press, as EachPumpHandsOverOnePress shows, so twenty pumps drain
    // what a test queues.
    void pumpAll()
    {
        for (int i = 0; i < 20; ++i)
            context->pumpEvents(receive);
    }

    std::unique_ptr<host::GlContext> context;
};

TEST_F(SdlWindow, SwapLeavesNoStateAndNoErrorBehind)
{
    GLint viewport[4] = {};
    // The viewport starts at the window's 320 by 240 size.
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 320);
    EXPECT_EQ(viewport[3], 240);
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    EXPECT_GE(depthBits, 16) << "the game's drawing surface has a depth buffer";

    // Sets viewport, scissor, clear colour and colour mask to unusual values. After three swaps
    // each must read back unchanged, with the same framebuffer bound and no GL error.
    glViewport(10, 20, 100, 50);
    glEnable(GL_SCISSOR_TEST);
    glScissor(1, 2, 3, 4);
    glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
    glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_FALSE);
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    EXPECT_NE(framebuffer, 0) << "the game draws offscreen";

    for (int i = 0; i < 3; ++i)
        context->swap();

    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 10);
    EXPECT_EQ(viewport[3], 50);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    GLint scissor[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    EXPECT_EQ(scissor[2], 3);
    GLfloat clear[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_FLOAT_EQ(clear[1], 0.5f);
    GLboolean mask[4] = {};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    EXPECT_EQ(mask[1], GL_FALSE);
    GLint after = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &after);
    EXPECT_EQ(after, framebuffer);
}

TEST_F(SdlWindow, SwapKeepsTheGamesPendingError)
{
    // Popping the projection stack at its base raises GL_STACK_UNDERFLOW; the swap must leave that
    // error for the next glGetError, which returns it once.
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    context->swap();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_STACK_UNDERFLOW));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(SdlWindow, KeysBecomeScanCodeBytes)
{
    // Cursor Up is an extended key: E0 48 when pressed, E0 C8 when released; Return sends 1C, then
    // 9C.
    key(SDL_SCANCODE_UP, true);
    key(SDL_SCANCODE_UP, true, KMOD_NONE, true);  // auto-repeat sends the make again
    key(SDL_SCANCODE_UP, false);
    key(SDL_SCANCODE_RETURN, true);
    key(SDL_SCANCODE_RETURN, false);
    pumpAll();
    EXPECT_EQ(received, (std::vector<std::uint8_t>{0xE0, 0x48, 0xE0, 0x48, 0xE0, 0xC8, 0x1C, 0x9C}));
}

TEST_F(SdlWindow, EachPumpHandsOverOnePress)
{
    key(SDL_SCANCODE_LALT, true, KMOD_LALT);
    key(SDL_SCANCODE_F4, true, KMOD_LALT);
    key(SDL_SCANCODE_F4, false, KMOD_LALT);
    key(SDL_SCANCODE_LALT, false);
    // The first pump hands over the Alt press, the second the F4 press, and the third both
    // releases.
    context->pumpEvents(receive);
    EXPECT_EQ(received, (std::vector<std::uint8_t>{0x38}));
    context->pumpEvents(receive);
    EXPECT_EQ(received, (std::vector<std::uint8_t>{0x38, 0x3E})) << "F4 goes down while Alt is still down";
    context->pumpEvents(receive);
    EXPECT_EQ(received, (std::vector<std::uint8_t>{0x38, 0x3E, 0xBE, 0xB8}));
}

TEST_F(SdlWindow, AltEnterNeverReachesTheGame)
{
    // Return's press, repeat and release under Alt are all held back; only Alt's own make and
    // break, 38 and B8, arrive.
    key(SDL_SCANCODE_LALT, true, KMOD_LALT);
    key(SDL_SCANCODE_RETURN, true, KMOD_LALT);
    key(SDL_SCANCODE_RETURN, true, KMOD_LALT, true);
    key(SDL_SCANCODE_RETURN, false, KMOD_LALT);
    key(SDL_SCANCODE_LALT, false);
    pumpAll();
    EXPECT_EQ(received, (std::vector<std::uint8_t>{0x38, 0xB8}));
}

TEST_F(SdlWindow, FocusLossReleasesHeldKeys)
{
    // Losing focus sends a break for each held key, in the order the keys went down: 9E for A,
    // then E0 CD for Right.
    key(SDL_SCANCODE_A, true);
    key(SDL_SCANCODE_RIGHT, true);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    pumpAll();
    EXPECT_EQ(received, (std::vector<std::uint8_t>{0x1E, 0xE0, 0x4D, 0x9E, 0xE0, 0xCD}));
}

TEST_F(SdlWindow, CloseIsAltF4AndListenersSeeEveryEvent)
{
    int calls = 0;
    // The listener stays registered for one pump only; the SDL_QUIT in that pump becomes an Alt+F4
    // press, 38 then 3E.
    host::addSdlEventListener(countEvents, &calls);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    context->pumpEvents(receive);
    host::removeSdlEventListener(countEvents, &calls);
    EXPECT_EQ(received, (std::vector<std::uint8_t>{0x38, 0x3E}));
    EXPECT_GE(calls, 1);
    SDL_PushEvent(&quit);
    // pumpEvents accepts a null receiver.
    context->pumpEvents(nullptr);
    EXPECT_GE(calls, 1);
}

// Xvfb runs no window manager: full screen is the window covering the display, and leaving it puts the window back.
TEST_F(SdlWindow, WithoutAWindowManagerAltEnterCoversTheDisplayAndGivesTheWindowBack)
{
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    int width = 0;
    int height = 0;
    // Reads the window's size; should this fail, the message names the video driver in use.
    ASSERT_TRUE(host::x11WindowSize(window, width, height)) << "an X11 window, on " << SDL_GetCurrentVideoDriver();
    ASSERT_TRUE(host::x11WithoutWindowManager(window));
    const int windowedWidth = width;
    const int windowedHeight = height;
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
    // The size comparison below needs a window that starts smaller than the display.
    ASSERT_FALSE(windowedWidth == display.w && windowedHeight == display.h) << "the window starts smaller";

    // The first Alt+Enter must cover the whole display and the second must restore the windowed
    // size; a swap after each must still raise no GL error.
    for (int toggle = 1; toggle <= 2; ++toggle) {
        key(SDL_SCANCODE_LALT, true, KMOD_LALT);
        key(SDL_SCANCODE_RETURN, true, KMOD_LALT);
        key(SDL_SCANCODE_RETURN, false, KMOD_LALT);
        key(SDL_SCANCODE_LALT, false);
        pumpAll();
        ASSERT_TRUE(host::x11WindowSize(window, width, height));
        if (toggle == 1) {
            EXPECT_EQ(width, display.w);
            EXPECT_EQ(height, display.h);
        } else {
            EXPECT_EQ(width, windowedWidth);
            EXPECT_EQ(height, windowedHeight);
        }
        context->swap();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    // Alt's make and break reach the game on both toggles, and Return never does.
    EXPECT_EQ(received, (std::vector<std::uint8_t>{0x38, 0xB8, 0x38, 0xB8}));
}

// A window manager announces itself on the root window with a window of its own that names itself; one that has gone
// leaves the root naming a window that no longer exists.
TEST_F(SdlWindow, AWindowManagerIsSeenByItsAnnouncement)
{
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    int width = 0;
    int height = 0;
    ASSERT_TRUE(host::x11WindowSize(window, width, height)) << "an X11 window, on " << SDL_GetCurrentVideoDriver();
    // A separate X connection sets properties the way a window manager would.
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const Window root = DefaultRootWindow(display);
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Window manager = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    // Points the _NET_SUPPORTING_WM_CHECK property on window on at window named, then syncs so the
    // change is on the server before the next check.
    const auto announce = [&](Window on, Window named) {
        XChangeProperty(display, on, check, XA_WINDOW, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&named),
                        1);
        XSync(display, False);
    };
    // The root naming the manager is not enough while the manager's window does not also name
    // itself.
    announce(root, manager);
    EXPECT_TRUE(host::x11WithoutWindowManager(window)) << "its window does not confirm it";
    announce(manager, manager);
    EXPECT_FALSE(host::x11WithoutWindowManager(window));
    // Destroying the window leaves the root naming a window that no longer exists.
    XDestroyWindow(display, manager);
    XSync(display, False);
    EXPECT_TRUE(host::x11WithoutWindowManager(window)) << "the manager has gone";
    // With the property deleted from the root, nothing is announced at all.
    XDeleteProperty(display, root, check);
    XCloseDisplay(display);
    EXPECT_TRUE(host::x11WithoutWindowManager(window));
}

}  // namespace
