#pragma once
// 8-voice PCM/ADPCM sound chip with 1 MB of sample memory, behind an index port and a data port.
//
//   base + 0 out  register select (low 8 bits)
//   base + 2 out  write the selected register
//   base + 2 in   status byte (bit v: voice v passed its end address; the read clears it), or, with register
//                 0x87 selected, memory through a one-byte read pipeline: each read returns the byte the previous
//                 read fetched and fetches the byte at the host address, which then advances (so the first read
//                 after setting the address is a dummy)
//
// Registers, voice v at r = 4v:
//   r+0  FN bits 7-0          r+1  bit 7 KON, bits 6-5 format (01 4-bit ADPCM, 10 8-bit PCM, 11 16-bit PCM),
//                                  bit 4 loop, bit 0 FN bit 8
//   r+2  total level (0-255)  r+3  pan (0 full left, 8 centre, 15 full right)
//   0x20+r..0x23+r  address bits 23-16 of start, loop start, loop end, end; 0x40+r.. bits 15-8; 0x60+r.. bits 7-0
//   0x84-0x86  host memory address (23-16, 15-8, 7-0)   0x87  memory data (each access advances the address)
//   0xFE  IRQ enable per voice   0xFF  bit 7 KON enable (clear: no voice sounds), bit 6 memory enable, bit 4 IRQ
//
// Timing: the chip runs at fs = 16 MHz / 384 (41666.67 Hz). A voice plays (FN + 1) x fs / 256 samples a second:
// all 9 bits of FN for PCM (up to 83 kHz), the low 8 for ADPCM (up to fs). KON 0 -> 1 latches the addresses and plays from start;
// KON 1 -> 0 stops the voice. Addresses are byte addresses, wrapped to the 1 MB of memory as its address lines
// are; PCM 16 is stored high byte first, ADPCM high nibble first. A looped voice jumps from past loop end to loop
// start; any other voice stops past end and sets its status bit. Output, mixed at 44.1 kHz with linear
// interpolation: sample x level / 255, panned.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>

#include "host/AudioSource.h"
#include "host/PortBus.h"
#include "host/YamahaAdpcm.h"

namespace host {

inline constexpr std::uint16_t kSoundChipPort = 0x2A0;
inline constexpr int kSoundChipVoices = 8;
inline constexpr std::uint32_t kSampleMemoryBytes = 0x100000;
inline constexpr double kChipSampleRate = 16000000.0 / 384.0;
inline constexpr const char* kSampleMemoryImageName = "Sound\\SAMPLES.ROM";

class EmulatedSoundChip final : public PortDevice, public AudioSource {
public:
    EmulatedSoundChip();

    void map(PortBus& bus, std::uint16_t base = kSoundChipPort);

    std::uint16_t in16(std::uint16_t port) override;
    void out16(std::uint16_t port, std::uint16_t value) override;

    void render(std::int16_t* frames, int frameCount) override;

    // Loads up to 1 MB from the file; a short image leaves the rest silent. Returns the bytes loaded.
    std::size_t loadMemoryImage(std::FILE* file);
    void writeMemory(std::uint32_t address, const std::uint8_t* bytes, std::size_t count);

    // Side-effect-free views.
    std::uint8_t peekStatus() const;
    std::uint8_t peekRegister(int reg) const;
    bool voiceActive(int voice) const;
    std::uint8_t peekMemory(std::uint32_t address) const;

    // The voice's playback rate in samples per second for the given FN and format bits; what the data builder uses.
    static double voiceRate(int fn, std::uint8_t format);

private:
    struct Voice {
        bool active = false;
        std::uint8_t format = 0;
        bool loop = false;
        std::uint32_t start = 0, loopStart = 0, loopEnd = 0, end = 0;
        std::uint32_t address = 0;  // byte address of the next sample
        bool lowNibble = false;     // ADPCM: the next sample is the low nibble of `address`
        std::uint32_t phase = 0;    // 16.16 fraction between prev and cur
        std::int32_t prev = 0, cur = 0;
        AdpcmState adpcm;
        bool loopSaved = false;
        AdpcmState loopAdpcm;
    };

    void writeRegister(int reg, std::uint8_t value);
    void keyOn(int v);
    std::int32_t fetch(Voice& voice, int v);
    void finish(Voice& voice, int v);
    std::uint32_t stepFor(int v) const;

    mutable std::mutex mutex_;
    std::uint8_t selected_ = 0;
    std::uint8_t registers_[256]{};
    std::uint8_t status_ = 0;
    std::uint32_t hostAddress_ = 0;
    std::uint8_t readLatch_ = 0;
    Voice voices_[kSoundChipVoices];
    std::unique_ptr<std::uint8_t[]> memory_;
};

}  // namespace host
