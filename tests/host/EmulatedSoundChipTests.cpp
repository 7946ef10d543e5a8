// The sound chip against its register description: voices programmed through the index and data ports, audio
// rendered into buffers and inspected.
#include "host/EmulatedSoundChip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Control-register bits as keyOn combines them: a format value, the loop bit, the key-on bit, and
// bit 0 carrying bit 8 of FN.
constexpr std::uint8_t kPcm8 = 0x40, kPcm16 = 0x60, kAdpcm = 0x20, kLoop = 0x10, kKeyOn = 0x80;
constexpr int kFnNear11k = 67;  // (67 + 1) * 41666.67 / 256 = 11068 samples a second

class ChipFixture : public ::testing::Test {
protected:
    // Maps the chip onto the bus, then writes 0xD0 to register 0xFF;
    // NoVoiceStartsWhileKeyOnIsDisabled shows that with 0x40 there instead no voice starts.
    void SetUp() override
    {
        chip.map(bus);
        reg(0xFF, 0xD0);
    }

    // Selects register r through the index port, then writes its value through the data port two
    // ports above; every register write here goes through this pair.
    void reg(int r, int value)
    {
        bus.out16(host::kSoundChipPort, static_cast<std::uint16_t>(r));
        bus.out16(host::kSoundChipPort + 2, static_cast<std::uint16_t>(value));
    }

    // Reads the data port without selecting a register, so whatever index was written last stays
    // selected; the first test expects the status bits from this read, cleared by it.
    std::uint8_t status() { return static_cast<std::uint8_t>(bus.in16(host::kSoundChipPort + 2)); }

    // Settings for keyOn; the defaults give an 8-bit one-shot at about 11 kHz, full level, pan 8,
    // with all four addresses zero.
    struct Voice {
        int fn = kFnNear11k;
        std::uint8_t format = kPcm8;
        bool loop = false;
        int level = 255;
        int pan = 8;
        std::uint32_t start = 0, loopStart = 0, loopEnd = 0, end = 0;
    };

    // Voice v owns registers 4v to 4v+3 (FN low byte, control, level, pan). Start, loop start,
    // loop end and end each take one byte at 0x20, 0x40 and 0x60 above that base, high byte first.
    // For voice 3, control is register 13 and start's high byte goes to 0x2C. Control is written
    // first without the key-on bit and again with it last, so the voice starts only once every
    // other register is set.
    void keyOn(int v, const Voice& voice)
    {
        const int r = 4 * v;
        const int control = voice.format | (voice.loop ? kLoop : 0) | ((voice.fn >> 8) & 1);
        reg(r + 1, control);
        reg(r, voice.fn & 0xFF);
        reg(r + 2, voice.level);
        reg(r + 3, voice.pan);
        const std::uint32_t addresses[4] = {voice.start, voice.loopStart, voice.loopEnd, voice.end};
        for (int i = 0; i < 4; ++i) {
            reg(0x20 + r + i, (addresses[i] >> 16) & 0xFF);
            reg(0x40 + r + i, (addresses[i] >> 8) & 0xFF);
            reg(0x60 + r + i, addresses[i] & 0xFF);
        }
        reg(r + 1, control | kKeyOn);
    }

    // Reads back the control register and clears only the key-on bit, so format, loop and FN bit 8
    // stay as keyOn set them.
    void keyOff(int v) { reg(4 * v + 1, chip.peekRegister(4 * v + 1) & ~kKeyOn); }

    // Output is interleaved stereo, two samples per frame, left first, as the pan test reads it.
    std::vector<std::int16_t> render(int frames)
    {
        std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2);
        chip.render(out.data(), frames);
        return out;
    }

    // from and to are sample indices, not frames: peak(x, 200) skips the first 100 frames.
    static int peak(const std::vector<std::int16_t>& samples, std::size_t from = 0, std::size_t to = SIZE_MAX)
    {
        int p = 0;
        for (std::size_t i = from; i < samples.size() && i < to; ++i)
            p = std::max(p, std::abs(static_cast<int>(samples[i])));
        return p;
    }

    // Writes runs of eight bytes alternating between -amplitude and +amplitude; the negative value
    // is stored as its two's-complement byte. At amplitude 100 and full level the tests expect
    // peaks near 100 * 256.
    void fillSquare(std::uint32_t at, int length, int amplitude)
    {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
        for (int i = 0; i < length; ++i)
            bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(((i / 8) % 2) ? amplitude : -amplitude);
        chip.writeMemory(at, bytes.data(), bytes.size());
    }

    host::PortBus bus;
    host::EmulatedSoundChip chip;
};

TEST_F(ChipFixture, AOneShotVoiceSoundsForItsLengthThenSetsItsStatusBit)
{
    fillSquare(0x1000, 400, 100);
    Voice voice;
    voice.start = 0x1000;
    voice.end = 0x1000 + 399;
    keyOn(3, voice);
    // 400 samples at 11068 a second last 1594 frames at 44.1 kHz.
    const auto first = render(1570);
    // The 1570 frames stop just short of the voice's end, so no status bit is set yet. The 2000
    // frames that follow pass the end, and voice 3 then sets 0x08, one bit per voice.
    EXPECT_EQ(chip.peekStatus(), 0);
    EXPECT_TRUE(chip.voiceActive(3));
    EXPECT_GT(peak(first, 200), 20000);
    const auto rest = render(2000);
    EXPECT_EQ(chip.peekStatus(), 0x08);
    EXPECT_FALSE(chip.voiceActive(3));
    // The voice ends about 24 frames into rest, so the first 40 frames are left out of the silence
    // check.
    EXPECT_EQ(peak(rest, 2 * 40), 0) << "silent once the voice has ended";
    EXPECT_EQ(status(), 0x08);
    EXPECT_EQ(status(), 0x00) << "reading the status clears it";
}

TEST_F(ChipFixture, ALoopedVoiceKeepsSoundingAndNeverEnds)
{
    fillSquare(0x2000, 256, 100);
    Voice voice;
    voice.loop = true;
    voice.start = 0x2000;
    voice.loopStart = 0x2000;
    voice.loopEnd = 0x20FF;
    voice.end = 0x20FF;
    // 256 bytes loop between 0x2000 and 0x20FF; a full second of output still sounds near its end,
    // and no status bit is set.
    keyOn(7, voice);
    const auto audio = render(44100);
    EXPECT_EQ(chip.peekStatus(), 0);
    EXPECT_TRUE(chip.voiceActive(7));
    EXPECT_GT(peak(audio, 2 * 40000), 20000);
}

TEST_F(ChipFixture, KeyOffSilencesAtOnceWithoutStatus)
{
    fillSquare(0, 4000, 100);
    Voice voice;
    // 4000 samples last roughly 15900 frames, so the voice is still playing at frame 500 when
    // keyed off; silence without a status bit tells key-off apart from a natural end.
    voice.end = 3999;
    keyOn(0, voice);
    render(500);
    keyOff(0);
    EXPECT_EQ(peak(render(500)), 0);
    EXPECT_EQ(chip.peekStatus(), 0);
}

TEST_F(ChipFixture, KeyOnReplaysFromStartAndClearsTheStatusBit)
{
    fillSquare(0, 100, 100);
    Voice voice;
    voice.end = 99;
    // 100 samples end after about 400 frames, so 1000 frames set voice 1's bit 0x02; keying on
    // again clears it and restarts the voice.
    keyOn(1, voice);
    render(1000);
    EXPECT_EQ(chip.peekStatus(), 0x02);
    keyOn(1, voice);
    EXPECT_EQ(chip.peekStatus(), 0x00);
    EXPECT_TRUE(chip.voiceActive(1));
}

TEST_F(ChipFixture, AddressesWrapToTheMemoryAndBadRangesEndTheVoice)
{
    // Voice 0 plays the last 16 bytes of memory, voice 1's end lies below its start, and voice 2's
    // loop end lies below its loop start. All three have ended by 4000 frames, so status reads
    // 0x07, bits 0 to 2.
    Voice wild;
    wild.start = 0xFFFFF0;
    wild.end = 0xFFFFFF;  // wraps to the last 16 bytes of the 1 MB
    keyOn(0, wild);
    Voice inverted;
    inverted.start = 0x500;
    inverted.end = 0x400;
    keyOn(1, inverted);
    Voice badLoop;
    badLoop.loop = true;
    badLoop.start = 0x100;
    badLoop.loopStart = 0x200;
    badLoop.loopEnd = 0x100;
    keyOn(2, badLoop);
    render(4000);
    EXPECT_EQ(chip.peekStatus(), 0x07);
}

TEST_F(ChipFixture, PanAndLevelScaleTheChannels)
{
    fillSquare(0, 8000, 100);
    Voice voice;
    voice.end = 7999;
    // Pan 0 sends everything to the left channel; even indices are left and odd indices right.
    voice.pan = 0;
    keyOn(0, voice);
    auto audio = render(1000);
    int left = 0, right = 0;
    for (std::size_t i = 0; i < audio.size(); i += 2) {
        left = std::max(left, std::abs(static_cast<int>(audio[i])));
        right = std::max(right, std::abs(static_cast<int>(audio[i + 1])));
    }
    EXPECT_GT(left, 20000);
    EXPECT_EQ(right, 0);

    voice.pan = 8;
    // Level 128 scales the 8-bit sample's 100 * 256 by 128/255, about 12850, with 64 allowed
    // either way.
    voice.level = 128;
    keyOn(0, voice);
    render(100);
    audio = render(1000);
    EXPECT_NEAR(peak(audio), 100 * 256 * 128 / 255, 64);
}

TEST_F(ChipFixture, SixteenBitSamplesAreHighByteFirst)
{
    // Each pair 0x40, 0x00 read high byte first gives 0x4000; audio[300] is the left sample of
    // frame 150, while the looping voice still sounds.
    const std::uint8_t bytes[] = {0x40, 0x00, 0x40, 0x00, 0x40, 0x00, 0x40, 0x00};
    chip.writeMemory(0x300, bytes, sizeof bytes);
    Voice voice;
    voice.format = kPcm16;
    voice.loop = true;
    voice.start = voice.loopStart = 0x300;
    voice.loopEnd = voice.end = 0x307;
    keyOn(0, voice);
    const auto audio = render(200);
    EXPECT_EQ(audio[300], 0x4000);
}

TEST_F(ChipFixture, AdpcmRisesWithPositiveNibbles)
{
    // Two ADPCM samples per byte. With FN 0x80 the rate is (128 + 1) * 41666.67 / 256, about 21000
    // a second, so 512 samples last about 1075 frames and frame 300 (index 2 * 300, left) falls
    // inside them.
    std::vector<std::uint8_t> bytes(256, 0x77);  // +7 steps, both nibbles
    chip.writeMemory(0x400, bytes.data(), bytes.size());
    Voice voice;
    voice.format = kAdpcm;
    voice.fn = 0x80;
    voice.start = 0x400;
    voice.end = 0x4FF;
    keyOn(0, voice);
    const auto audio = render(400);
    EXPECT_GT(audio[2 * 300], 10000);
}

TEST_F(ChipFixture, NoVoiceStartsWhileKeyOnIsDisabled)
{
    fillSquare(0, 1000, 100);
    // Overwrites SetUp's 0xD0 in register 0xFF; with 0x40, keyOn's final key-on write leaves voice
    // 0 idle.
    reg(0xFF, 0x40);
    Voice voice;
    voice.end = 999;
    keyOn(0, voice);
    EXPECT_FALSE(chip.voiceActive(0));
}

TEST_F(ChipFixture, HostPortsReadAndWriteSampleMemory)
{
    // Registers 0x84 to 0x86 set the memory address 0x0FFFFE, high byte first. Each write to 0x87
    // stores a byte and moves the address on by one, so 0x11 and 0x22 land at 0xFFFFE and 0xFFFFF.
    reg(0x84, 0x0F);
    reg(0x85, 0xFF);
    reg(0x86, 0xFE);
    reg(0x87, 0x11);
    reg(0x87, 0x22);
    EXPECT_EQ(chip.peekMemory(0xFFFFE), 0x11);
    EXPECT_EQ(chip.peekMemory(0xFFFFF), 0x22);
    reg(0x84, 0x0F);
    reg(0x85, 0xFF);
    reg(0x86, 0xFE);
    // The index is written directly because reg would also write data; reads through 0x87 step the
    // address the same way after one discarded read.
    bus.out16(host::kSoundChipPort, 0x87);
    bus.in16(host::kSoundChipPort + 2);  // the pipeline's dummy read
    EXPECT_EQ(bus.in16(host::kSoundChipPort + 2), 0x11);
    EXPECT_EQ(bus.in16(host::kSoundChipPort + 2), 0x22);
}

TEST(EmulatedSoundChipRate, FollowsTheChipClock)
{
    // Rate is (FN + 1) * 41666.67 / 256: FN 511 gives twice 41666.67, FN 255 gives it exactly, and
    // ADPCM keeps only FN's low 8 bits, so 0x1FF acts as 0xFF.
    EXPECT_NEAR(host::EmulatedSoundChip::voiceRate(511, kPcm8), 83333.33, 0.01);
    EXPECT_NEAR(host::EmulatedSoundChip::voiceRate(255, kPcm16), 41666.67, 0.01);
    EXPECT_NEAR(host::EmulatedSoundChip::voiceRate(0x1FF, kAdpcm), 41666.67, 0.01) << "ADPCM uses 8 bits of FN";
}

}  // namespace
