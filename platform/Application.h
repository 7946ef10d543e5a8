#pragma once
// The application: the one object that owns the display and runs the event loop. The timer interrupt calls its
// tick 60 times a second while it runs.

#include <atomic>

#include "platform/Interrupts.h"

namespace platform {

class Display;

inline constexpr int kKeyLeftAlt = 0x38;
inline constexpr int kKeyRightAlt = 0x138;
inline constexpr int kKeyF4 = 0x3E;

class Application : public TimerClient {
public:
    explicit Application(const char* applicationTitle);
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs the current scene until Alt+F4 or a quit request.
    void run();
    void quit() { quitRequested = 1; }
    // The base version stops the application's ticks.
    virtual void tick() { running = 0; }

    std::atomic<int> running{1};
    const char* title;
    Display* display = nullptr;
    int quitRequested = 0;

    bool timerRunning() const override { return running.load() != 0; }
    void timerTick() override { tick(); }
};

// The one application; null before it is built and after it is gone.
Application* application();

}  // namespace platform
