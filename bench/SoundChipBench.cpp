// What mixing costs: the sound chip rendering one second of 44.1 kHz stereo with all eight voices playing looped
// samples, per format.
#include <benchmark/benchmark.h>

#include <vector>

#include "host/EmulatedSoundChip.h"

namespace {

// Selects a register by writing its number to the chip's port, then writes the value to the port
// two bytes above; each register write takes these two calls, in this order.
void writeRegister(host::EmulatedSoundChip& chip, int reg, int value)
{
    chip.out16(host::kSoundChipPort, static_cast<std::uint16_t>(reg));
    chip.out16(host::kSoundChipPort + 2, static_cast<std::uint16_t>(value));
}

void startAllVoices(host::EmulatedSoundChip& chip, std::uint8_t format, int pitch)
{
    // 64 KiB of sample bytes, each (i * 37) ^ (i >> 3) cut to 8 bits, so the voices read changing
    // data; for example i = 8 gives 296 ^ 1 = 297, stored as 41.
    std::vector<std::uint8_t> samples(0x10000);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::uint8_t>((i * 37) ^ (i >> 3));
    chip.writeMemory(0, samples.data(), samples.size());
    writeRegister(chip, 0xFF, 0xD0);
    for (int v = 0; v < host::kSoundChipVoices; ++v) {
        const int r = 4 * v;
        // Voice v begins at v * 0x1000, and the last two addresses lie 0x7FFF above that; voice 7
        // gives 0x7000 and 0xEFFF, which is still inside the 0x10000 bytes written above.
        const std::uint32_t start = static_cast<std::uint32_t>(v) * 0x1000;
        const std::uint32_t addresses[4] = {start, start, start + 0x7FFF, start + 0x7FFF};
        // The pitch is split across two registers: its low 8 bits go to register r and bit 8 goes
        // to the low bit of r + 1. 300 (0x12C) gives 0x2C and 1; 150 (0x96) gives 0x96 and 0.
        writeRegister(chip, r + 1, format | 0x10 | ((pitch >> 8) & 1));
        writeRegister(chip, r, pitch & 0xFF);
        writeRegister(chip, r + 2, 200);
        writeRegister(chip, r + 3, v * 2);
        for (int i = 0; i < 4; ++i) {
            // Each address is written as three bytes, high, middle and low, to the banks at 0x20,
            // 0x40 and 0x60, at offset r + i.
            writeRegister(chip, 0x20 + r + i, (addresses[i] >> 16) & 0xFF);
            writeRegister(chip, 0x40 + r + i, (addresses[i] >> 8) & 0xFF);
            writeRegister(chip, 0x60 + r + i, addresses[i] & 0xFF);
        }
        // Register r + 1 is written again, this time with 0x80 added, only after all of the
        // voice's other registers are set.
        writeRegister(chip, r + 1, format | 0x10 | 0x80 | ((pitch >> 8) & 1));
    }
}

void mixOneSecond(benchmark::State& state, std::uint8_t format, int pitch)
{
    host::EmulatedSoundChip chip;
    startAllVoices(chip, format, pitch);
    std::vector<std::int16_t> buffer(host::kAudioBufferFrames * host::kAudioChannels);
    for (auto _ : state) {
        // Renders whole buffers until kAudioRate frames have been reached; if the rate is not a
        // multiple of the buffer size, the last buffer runs a little past one second.
        for (int frames = 0; frames < host::kAudioRate; frames += host::kAudioBufferFrames)
            chip.render(buffer.data(), host::kAudioBufferFrames);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetLabel("per second of audio, 8 voices");
}

void BM_MixEightVoicesPcm8(benchmark::State& state) { mixOneSecond(state, 0x40, 300); }
void BM_MixEightVoicesPcm16(benchmark::State& state) { mixOneSecond(state, 0x60, 300); }
void BM_MixEightVoicesAdpcm(benchmark::State& state) { mixOneSecond(state, 0x20, 150); }

BENCHMARK(BM_MixEightVoicesPcm8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixEightVoicesPcm16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixEightVoicesAdpcm)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
