#include "platform/Display.h"

#include <cstdio>

#include "host/Exit.h"
#include "platform/Application.h"
#include "platform/Interrupts.h"
#include "platform/Scene.h"

namespace platform {

ScreenMode chooseScreenMode(int width, int height)
{
    for (const ScreenMode& mode : kScreenModes)
        if (mode.width >= width && mode.height >= height)
            return mode;
    return kScreenModes.back();
}

int contextAttributes(int flags, std::array<int, kMaxContextAttributes>& list)
{
    int count = 0;
    const auto pair = [&](int bit, int attribute) {
        if (flags & bit) {
            list[static_cast<std::size_t>(count++)] = attribute;
            list[static_cast<std::size_t>(count++)] = 1;
        }
    };
    if (flags & kDisplayDoubleBuffer)
        list[static_cast<std::size_t>(count++)] = kAttributeDoubleBuffer;
    pair(kDisplayDepthBuffer, kAttributeDepthSize);
    pair(kDisplayAlphaBuffer, kAttributeAlphaSize);
    pair(kDisplayAccumulationBuffer, kAttributeAccumulationSize);
    pair(kDisplayStencilBuffer, kAttributeStencilSize);
    list[static_cast<std::size_t>(count++)] = 0;
    return count;
}

Display::Display(int, int, int requestedWidth, int requestedHeight, int contextFlags, const Machine& machine)
    : width(requestedWidth), height(requestedHeight), flags(contextFlags), machine_(machine)
{
    createContext();
    makeCurrent();
    if (Application* app = application())
        app->display = this;
    installKeyboardHook();
    installTimerHook(machine_.timer);
    if (machine_.drivers.initInputs)
        machine_.drivers.initInputs();
}

Display::~Display()
{
    removeTimerHook(machine_.timer);
    removeKeyboardHook();
    if (Application* app = application(); app && app->display == this)
        app->display = nullptr;
    context_.reset();
}

void Display::createContext()
{
    std::array<int, kMaxContextAttributes> attributes{};
    const int count = contextAttributes(flags, attributes);
    const ScreenMode mode = chooseScreenMode(width, height);
    width = mode.width;
    height = mode.height;
    std::printf("%d x %d\n", width, height);
    std::fflush(stdout);

    host::GlConfig config;
    config.width = width;
    config.height = height;
    config.doubleBuffer = false;
    for (int i = 0; i + 1 < count; ++i) {
        const int attribute = attributes[static_cast<std::size_t>(i)];
        if (attribute == kAttributeDoubleBuffer) {
            config.doubleBuffer = true;
            continue;
        }
        const int value = attributes[static_cast<std::size_t>(++i)];
        if (attribute == kAttributeDepthSize)
            config.depthBits = value > 0 ? kDepthBufferBits : 0;
        else if (attribute == kAttributeAlphaSize)
            config.alphaBits = value > 0 ? 8 : 0;
        else if (attribute == kAttributeStencilSize)
            config.stencilBits = value > 0 ? 8 : 0;
        else if (attribute == kAttributeAccumulationSize)
            config.accumBits = value > 0 ? 16 : 0;
    }
    if (Application* app = application())
        config.title = app->title;

    if (machine_.createContext)
        context_ = machine_.createContext(config);
    if (!context_) {
        std::printf("Error creating context\n");
        std::fflush(stdout);
        host::exitProgram(kContextFailureExitCode);
    }
}

void Display::switchTo(int id)
{
    Scene* next = SceneRegistry::find(id);
    if (scene)
        scene->leave();
    scene = next;
    if (scene) {
        scene->enter();
        scene->resize(width, height);
        scene->frame();
    }
}

void Display::makeCurrent()
{
    context_->makeCurrent();
}

void Display::swapBuffers()
{
    context_->swap();
    // Every frame is drawn whole before the next one starts, on every context. A context that shows nothing (the
    // headless pbuffer) hands nothing over at its swap, so without this, frames that overran the period would pile up
    // in the rasteriser, each holding its scene's memory. A finish rather than a flush keeps the driver's queue at this
    // one frame whatever the rasteriser does, and the frame's interval then counts all of its drawing. A frame that
    // fitted the period was drawn during its wait, so the finish returns at once.
    context_->finish();
}

void Display::pumpEvents()
{
    context_->pumpEvents(keyboardVector());
}

void Display::flush()
{
    context_->flush();
}

void Display::waitForTick()
{
    if (machine_.timer)
        machine_.timer->waitForTick();
}

}  // namespace platform
