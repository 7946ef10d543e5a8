#pragma once
// The sound device: an SDL audio device at 44.1 kHz, stereo, signed 16-bit, with a buffer of about 1024 frames,
// whose callback renders the source on SDL's audio thread.

#include <memory>

#include "host/AudioSource.h"

namespace host {

// The SDL device when one opens, else the silent sink that keeps the source running on the real clock. Never
// fails: no sound device means silent running.
std::unique_ptr<AudioOutput> openAudioOutput(AudioSource& source);

// Null when SDL has no audio device to offer.
std::unique_ptr<AudioOutput> openSdlAudioOutput(AudioSource& source);

}  // namespace host
