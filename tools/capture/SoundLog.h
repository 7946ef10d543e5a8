#pragma once
// The capture's sound: nothing is heard, but what the game asks for in a frame is kept for the trace, in the order
// it asks: music started and stopped, sounds started at once (the screens', the coin's), and the sounds a tick
// requested, at the moment the tick's owner has them started. The music number is kept as the board's voice would.

#include <cstdint>

#include "console/QuietCabinet.h"

namespace capture {

// More than the effect sounds, so that a frame's requests and its direct sounds all fit.
inline constexpr int kSoundCallsPerFrame = 128;

enum class SoundCallKind : std::uint8_t { Music, MusicStop, Sound, Requested };

struct SoundCall {
    SoundCallKind kind;
    int number;  // the music or the sound; 0 for a stop
};

// The silent sound, with the calls it is asked for noted.
class SoundLog final : public console::SilentSound {
public:
    // Forgets the calls of the frame before.
    void beginFrame() { count_ = 0; }
    int count() const { return count_; }
    const SoundCall& call(int i) const { return calls_[i]; }

    void playSound(int sound, int) override { add(SoundCallKind::Sound, sound); }
    void playMusic(int music) override;
    void stopMusic() override;
    void playRequestedSounds() override;
    void clearSoundRequests() override;

private:
    void add(SoundCallKind kind, int number);

    SoundCall calls_[kSoundCallsPerFrame]{};
    int count_ = 0;
};

}  // namespace capture
