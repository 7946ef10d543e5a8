#pragma once
// The game's sound layer over the sound board: voices 0 to 6 play effects, each owned by the sound number it plays
// and replaced only by a sound of strictly higher priority; voice 7 plays the music. Effects come from per-tick
// requests (requestSound, then playRequestedSounds and clearSoundRequests once per tick) or start at once
// (playSound).

#include <cstdint>

namespace platform {

inline constexpr int kEffectVoiceCount = 7;
inline constexpr int kMusicVoice = 7;
inline constexpr int kEffectSoundCount = 100;
inline constexpr int kSoundVariantCount = 3;
inline constexpr int kMusicSoundOffset = 80;
// Music n plays sound n + 80; the list holds 130 sounds, so n stays below 50.
inline constexpr int kMusicCount = 50;
inline constexpr int kPowerOnChime = 24;
inline constexpr int kSilentSound = 0;

// What the allocator needs of the board; tests put a recording fake in its place.
class SoundBoardApi {
public:
    virtual ~SoundBoardApi() = default;
    virtual int init() = 0;
    virtual std::uint8_t status() = 0;
    virtual void play(int loop, int sound, int voice) = 0;
};

struct SoundVoiceState {
    int priority[kEffectSoundCount];
    int owner[kEffectVoiceCount];
    int soundCount;
    int requests[kEffectSoundCount];
    int variants[kEffectSoundCount][kSoundVariantCount];
    int music;
    int ready;
};

SoundVoiceState& soundVoiceState();
void resetSoundVoiceState();
// nullptr restores the real board.
void setSoundBoardApi(SoundBoardApi* board);

int loadSound(const char* name0, const char* name1, const char* name2, int attenuation);
void pollSoundVoices();
void playSound(int sound, int variant);
void requestSound(int sound);
// The requests of `sound` counted in this tick so far, read without starting or clearing anything; 0 outside the
// effect sounds.
int soundRequestCount(int sound);
void clearSoundRequests();
void playRequestedSounds();
void playMusic(int n);
void stopMusic();
int currentMusic();
void playTestSound(int sound);
void stopTestSound();
int soundReady();
int musicStatus();
void restartMusic();
void pauseSound();
void resumeSound();
void setSoundVolume(int volume);

}  // namespace platform
