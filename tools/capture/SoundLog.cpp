#include "tools/capture/SoundLog.h"

#include "platform/SoundVoiceAllocator.h"

namespace capture {

void SoundLog::add(SoundCallKind kind, int number)
{
    if (count_ < kSoundCallsPerFrame)
        calls_[count_++] = {kind, number};
}

void SoundLog::playMusic(int music)
{
    SilentSound::playMusic(music);
    add(SoundCallKind::Music, music);
}

void SoundLog::stopMusic()
{
    SilentSound::stopMusic();
    add(SoundCallKind::MusicStop, 0);
}

// As the voice allocator starts them: each requested sound once, lower numbers first, never sound 0.
void SoundLog::playRequestedSounds()
{
    for (int sound = 1; sound < platform::kEffectSoundCount; ++sound) {
        if (platform::soundRequestCount(sound) > 0)
            add(SoundCallKind::Requested, sound);
    }
}

// The allocator clears only the sounds it has loaded, and nothing is loaded without the board: the requests are
// cleared here, so that each tick's trace shows that tick's own.
void SoundLog::clearSoundRequests()
{
    for (int& count : platform::soundVoiceState().requests)
        count = 0;
}

}  // namespace capture
