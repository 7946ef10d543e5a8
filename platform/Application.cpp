/*
 * Keeps a process-wide pointer to the live Application and runs its event loop: the current scene
 * is sized and drawn once, then each pass pumps the display's events and either hands one queued
 * key to the scene or lets an active scene idle.
 */
#include "platform/Application.h"

#include "platform/Display.h"
#include "platform/Scene.h"

namespace platform {

namespace {
std::atomic<Application*> theApplication{nullptr};
}

Application* application()
{
    return theApplication.load();
}

Application::Application(const char* applicationTitle) : title(applicationTitle)
{
    theApplication = this;
}

Application::~Application()
{
    Application* self = this;
    // Clears the pointer only if it still names this object, so a later Application built before
    // this one is destroyed stays registered.
    theApplication.compare_exchange_strong(self, nullptr);
}

void Application::run()
{
    if (Scene* scene = display ? display->scene : nullptr) {
        scene->resize(display->width, display->height);
        scene->frame();
    }
    while (!quitRequested) {
        if (display)
            display->pumpEvents();
        Scene* scene = display ? display->scene : nullptr;
        if (keyAvailable()) {
            const int code = popKey();
            // Alt+F4 is read from the key states whenever any key is taken, so either order of the two ends.
            if ((isKeyDown(kKeyLeftAlt) || isKeyDown(kKeyRightAlt)) && isKeyDown(kKeyF4))
                return;
            if (scene)
                scene->key(code);
        } else if (scene && scene->active) {
            scene->idle();
        }
    }
}

}  // namespace platform
