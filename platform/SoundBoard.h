#pragma once
// Driver of the PCM sound board: an 8-voice chip behind an index port (register number) and a data port (register
// value; a read gives the status byte, bit v = voice v reached its end). The sounds already sit in the board's
// sample memory; "sp_list.bin" holds the register image of each sound, and playing one writes that image into a
// voice and keys it on.

#include <cstdint>
#include <cstdio>

#include "platform/VoiceDescriptor.h"

namespace platform {

inline constexpr int kSoundVoiceCount = 8;
inline constexpr int kDescriptorCount = 256;
inline constexpr std::uint32_t kSampleMemorySize = 0x100000;
inline constexpr int kSoundNumberFlag = 0x7FFFFFFF;  // a loader's result carries bit 31, which play ignores
inline constexpr std::uint8_t kNoVoice = 0xFF;
inline constexpr int kSampleLoaderFlag = static_cast<int>(0x80000000u);

// Memory test.
inline constexpr std::uint8_t kTestPatternByte = 0x11;
inline constexpr int kTestPatternBytes = 256;
inline constexpr std::uint32_t kMemoryBlock = 0x10000;
inline constexpr std::uint32_t kMeasureFillAddress = 0xFFFF00;
inline constexpr std::uint32_t kMeasureFirstProbe = 0x00FF00;
inline constexpr std::uint32_t kAddressSpace = 0x1000000;
inline constexpr int kMeasureNotFoundKb = 16448;
inline constexpr std::uint16_t kControlMemoryOnly = 0x40;

// "YAD." sample files: a 16-byte header (magic, format, rate in Hz, unused), then the data.
inline constexpr int kSampleHeaderBytes = 16;
inline constexpr std::uint8_t kSampleMagic[4] = {0x59, 0x41, 0x44, 0x2E};
inline constexpr int kSampleFormatAdpcm = 32;
inline constexpr int kSampleFormatPcm8 = 64;
inline constexpr int kSampleFormatPcm16 = 96;
inline constexpr float kPitchUnitKhz = 41.6667f;

// Chip registers.
inline constexpr int kRegistersPerVoice = 4;
inline constexpr int kRegHighAddressBank = 0x20;
inline constexpr int kRegMiddleAddressBank = 0x40;
inline constexpr int kRegLowAddressBank = 0x60;
inline constexpr int kRegHostAddressHigh = 0x84;
inline constexpr int kRegHostAddressMiddle = 0x85;
inline constexpr int kRegHostAddressLow = 0x86;
inline constexpr int kRegMemoryData = 0x87;
inline constexpr int kRegIrqEnable = 0xFE;
inline constexpr int kRegControl = 0xFF;
inline constexpr std::uint16_t kAllVoiceIrqs = 0xFF;
inline constexpr std::uint16_t kControlRun = 0xD0;  // key-on enable, memory enable, IRQ enable

// The sound test's console keys.
inline constexpr int kSoundTestEscape = 27;
inline constexpr int kSoundTestPlay = '1';
inline constexpr int kSoundTestKeyOffOn = '2';
inline constexpr int kSoundTestPlayNext = '3';
inline constexpr int kSoundTestPanLeft = '4';
inline constexpr int kSoundTestPanRight = '5';
inline constexpr int kSoundTestLevelUp = '6';
inline constexpr int kSoundTestLevelDown = '7';
inline constexpr int kSoundTestPanLeftValue = 1;
inline constexpr int kSoundTestPanRightValue = 15;
inline constexpr int kSoundTestFullLevel = 255;

struct SoundBoardState {
    std::uint16_t indexPort;  // 0 until init: nothing is written before the board is set up
    std::uint32_t memorySize;
    VoiceDescriptor descriptors[kDescriptorCount];
    std::uint8_t voiceOfSound[kDescriptorCount];
    int loadedSamples;
    std::uint32_t nextFreeAddress;
    int markSamples;
    std::uint32_t markAddress;
    int voiceAge[kSoundVoiceCount];
    int ageCounter;
};

class SoundBoard {
public:
    static int init(int unused = 0);
    static std::uint8_t status();
    static void play(int loop, int sound, int voice);
    static void writePort(std::uint16_t port, std::uint16_t value);
    static std::uint16_t readPort(std::uint16_t port);
    static void reset();

    // Routines the game never calls, kept for service use: memory tests, the sample-file loader, direct voice
    // control.
    static void setMemoryAddress(std::uint32_t address);
    static void fillTestPattern(std::uint32_t address);
    static int verifyTestPattern(std::uint32_t address);
    static int probe(std::uint16_t port);
    static int measureMemory();
    static int testMemory();
    static long fileLength(std::FILE* file);
    static int loadSample(const char* name, int loop, int pan);
    static int loadSampleUnchecked(const char* name, int loop, int pan);
    static int computePitch(int rate);
    static void restoreMark();
    static int playOnFreeVoice(int sound);
    static int keyOff(int sound);
    static int keyOn(int sound);
    static int setLevel(int sound, int level);
    static int setPan(int sound, int pan);
    // The interactive sound test on the console: keys 1 to 7 play, key off and on, step through the sounds, pan and
    // change the level; Esc, or the end of the console's input, ends it.
    static void soundTest();

    static SoundBoardState& state();
    static void resetState();

private:
    // The I/O card's set-up and control ports, as the sound board wants them.
    static void setUpCard();
    static void loadSoundList();
    static void writeRegister(int reg, std::uint16_t value);
    static void writeVoice(const VoiceDescriptor& descriptor, int voice);
    static int loadSampleFile(const char* name, int loop, int pan, bool checked);
};

}  // namespace platform
