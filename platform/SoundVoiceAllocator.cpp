/*
 * Shares out the board's voices among the game's sounds through a SoundBoardApi pointer, which is
 * the real board unless a test installs another. loadSound must run once before anything plays: it
 * initialises the board, fills the priority table and sets ready. The shared state is voice
 * ownership in owner[]. playSound claims voices, pollSoundVoices frees those whose end bit the
 * board reports, and playRequestedSounds turns the per-tick request counts into playSound calls.
 */
#include "platform/SoundVoiceAllocator.h"

#include "platform/SoundBoard.h"
#include "platform/SoundPriorities.h"

namespace platform {

namespace {
class RealSoundBoard final : public SoundBoardApi {
public:
    int init() override { return SoundBoard::init(); }
    std::uint8_t status() override { return SoundBoard::status(); }
    void play(int loop, int sound, int voice) override { SoundBoard::play(loop, sound, voice); }
};

RealSoundBoard realBoard;

struct Module {
    SoundVoiceState state;
    // setSoundBoardApi replaces this pointer.
    SoundBoardApi* board = &realBoard;
};
Module module{};

bool validEffect(int sound)
{
    return sound >= 0 && sound < kEffectSoundCount;
}

void startOn(int voice, int sound)
{
    module.board->play(0, sound, voice);
}
}  // namespace

SoundVoiceState& soundVoiceState()
{
    return module.state;
}

void resetSoundVoiceState()
{
    module.state = SoundVoiceState{};
}

void setSoundBoardApi(SoundBoardApi* board)
{
    // nullptr falls back to the real board, so module.board is never null.
    module.board = board ? board : &realBoard;
}

int loadSound(const char*, const char*, const char*, int)
{
    SoundVoiceState& s = module.state;
    // Only the first call initialises; later calls just return the count. The file names and
    // attenuation are unused.
    if (!s.ready) {
        module.board->init();
        for (int& p : s.priority)
            p = 0;
        for (const SoundPriority& entry : kSoundPriorities)
            s.priority[entry.sound] = entry.priority;
        s.soundCount = kEffectSoundCount;
        s.ready = 1;
        clearSoundRequests();
        // The power-on chime takes voice 0 without an owner, so the first effect may cut it.
        module.board->play(0, kPowerOnChime, 0);
    }
    return s.soundCount;
}

void pollSoundVoices()
{
    SoundVoiceState& s = module.state;
    if (!s.ready)
        return;
    // Bit v set means voice v reached its end, so its owner is cleared and the voice counts as
    // free. Voice 7, which plays music, is not checked.
    const std::uint8_t status = module.board->status();
    for (int v = 0; v < kEffectVoiceCount; ++v) {
        if (status & (1u << v))
            s.owner[v] = 0;
    }
}

void playSound(int sound, int)
{
    SoundVoiceState& s = module.state;
    // Sound numbers come from actor data too; one outside the tables is ignored.
    if (!s.ready || !validEffect(sound))
        return;
    for (int v = 0; v < kEffectVoiceCount; ++v) {
        // An owner of 0 or less counts as free, and this includes a voice last given sound 0.
        if (s.owner[v] <= 0) {
            startOn(v, sound);
            s.owner[v] = sound;
            return;
        }
    }
    for (int v = 0; v < kEffectVoiceCount; ++v) {
        // If the same sound is already on a voice, it restarts there rather than taking a second
        // voice.
        if (s.owner[v] == sound) {
            startOn(v, sound);
            return;
        }
    }
    for (int v = 0; v < kEffectVoiceCount; ++v) {
        // Owners here are all positive sounds started through this function, so in range.
        if (s.priority[s.owner[v]] < s.priority[sound]) {
            startOn(v, sound);
            s.owner[v] = sound;
            return;
        }
    }
}

void requestSound(int sound)
{
    if (!validEffect(sound))
        return;
    ++module.state.requests[sound];
}

int soundRequestCount(int sound)
{
    return validEffect(sound) ? module.state.requests[sound] : 0;
}

void clearSoundRequests()
{
    SoundVoiceState& s = module.state;
    // Before loadSound, soundCount is 0 and nothing is cleared.
    for (int i = 0; i < s.soundCount && i < kEffectSoundCount; ++i)
        s.requests[i] = 0;
}

void playRequestedSounds()
{
    SoundVoiceState& s = module.state;
    // Sound 0 is skipped. The count picks a variant column, but playSound ignores its variant.
    for (int sound = 1; sound < s.soundCount && sound < kEffectSoundCount; ++sound) {
        const int count = s.requests[sound];
        if (count == 1)
            playSound(sound, s.variants[sound][0]);
        else if (count == 2)
            playSound(sound, s.variants[sound][1]);
        else if (count >= 3)
            playSound(sound, s.variants[sound][2]);
    }
}

void playMusic(int n)
{
    SoundVoiceState& s = module.state;
    if (!s.ready || n < 0 || n >= kMusicCount)
        return;
    // Music 0 stores the same value that stopMusic stores.
    s.music = n;
    // Plays looped; n = 3 plays sound 83 on voice 7.
    module.board->play(1, n + kMusicSoundOffset, kMusicVoice);
}

void stopMusic()
{
    SoundVoiceState& s = module.state;
    if (!s.ready)
        return;
    s.music = 0;
    // Sound 0 without the loop bit replaces the music on voice 7.
    module.board->play(0, kSilentSound, kMusicVoice);
}

int currentMusic()
{
    return module.state.music;
}

void playTestSound(int sound)
{
    if (!module.state.ready)
        return;
    // Plays looped on voice 0 without setting owner, so the next effect may take that voice.
    module.board->play(1, sound, 0);
}

void stopTestSound()
{
    if (!module.state.ready)
        return;
    module.board->play(1, kSilentSound, 0);
}

int soundReady()
{
    return 1;
}

int musicStatus()
{
    return 1;
}

void restartMusic() {}
void pauseSound() {}
void resumeSound() {}
void setSoundVolume(int) {}

}  // namespace platform
