/*
 * Opens an SDL playback device whose callback pulls frames from an AudioSource, and falls back to
 * NullAudioSink when SDL audio cannot start. The returned SdlAudioOutput owns the device. Its
 * destructor closes the device and quits the audio subsystem, pairing the init done when it was
 * opened.
 */
#include "host/SdlAudioOutput.h"

#include <SDL.h>

#include <cstdio>

#include "host/NullAudioSink.h"

namespace host {

namespace {

class SdlAudioOutput final : public AudioOutput {
public:
    SdlAudioOutput(SDL_AudioDeviceID device) : device_(device) {}
    ~SdlAudioOutput() override
    {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    bool audible() const override { return true; }

private:
    SDL_AudioDeviceID device_;
};

void renderCallback(void* user, Uint8* stream, int length)
{
    // SDL passes the length in bytes. Dividing by the bytes per frame (two per sample times
    // kAudioChannels) gives frames: for stereo, 4096 bytes are 1024 frames. This runs on SDL's
    // audio thread.
    const int frames = length / static_cast<int>(sizeof(std::int16_t) * kAudioChannels);
    static_cast<AudioSource*>(user)->render(reinterpret_cast<std::int16_t*>(stream), frames);
}

}  // namespace

std::unique_ptr<AudioOutput> openSdlAudioOutput(AudioSource& source)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return nullptr;
    SDL_AudioSpec wanted{};
    wanted.freq = kAudioRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kAudioChannels;
    wanted.samples = kAudioBufferFrames;
    wanted.callback = renderCallback;
    wanted.userdata = &source;
    // The chip renders exactly this format; SDL converts when the device differs.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    // Each failure path quits the subsystem it started, so SDL's init and quit counts stay paired.
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The device opens paused. Unpausing starts the callbacks, and from then on render runs on
    // SDL's audio thread alongside the caller.
    SDL_PauseAudioDevice(device, 0);
    return std::make_unique<SdlAudioOutput>(device);
}

std::unique_ptr<AudioOutput> openAudioOutput(AudioSource& source)
{
    if (std::unique_ptr<AudioOutput> output = openSdlAudioOutput(source))
        return output;
    std::fprintf(stderr, "no sound device: running silently\n");
    return std::make_unique<NullAudioSink>(source);
}

}  // namespace host
