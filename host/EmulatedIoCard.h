#pragma once
// The arcade I/O card, as seen on the PC's port bus.
//
//   0x2A8 in   player 1 switch word, 0x2AA in  player 2 switch word. Active low: a bit reads 0 while its switch is
//              closed. Layout per word: 0 up, 1 down, 2 left, 3 right, 4 button 1, 5 button 2, 6-8 spare, 9 (0x0200)
//              test, 10 (0x0400) coin 1, 11 (0x0800) start, 14 (0x4000) coin 2 on player 1's word (a service
//              switch on player 2's), 15 spare. Unwired bits read 1.
//   0x2A4 out  output latch (lamps, counters); 0x2B2 out set-up latch; 0x2CA out control latch; 0x2C0, 0x2C2 out
//              selector latches; 0x2C6 out strobe; 0x2C4 in  auxiliary input, no devices fitted: reads 0xFFFF.
//
// Switches are fed by several sources at once (the keyboard's cabinet panel, one game controller per player); a
// switch is closed while any source holds it. The coin mechanism closes its switch for at least kCoinPulseMs per
// coin, however briefly the key or button was pressed, so the 60 Hz coin poll always sees it.

#include <atomic>
#include <cstdint>
#include <functional>

#include "host/PortBus.h"

namespace host {

inline constexpr std::uint16_t kIoOutputPort = 0x2A4;
inline constexpr std::uint16_t kIoPlayer1Port = 0x2A8;
inline constexpr std::uint16_t kIoPlayer2Port = 0x2AA;
inline constexpr std::uint16_t kIoSetUpPort = 0x2B2;
inline constexpr std::uint16_t kIoSelectPortA = 0x2C0;
inline constexpr std::uint16_t kIoSelectPortB = 0x2C2;
inline constexpr std::uint16_t kIoAuxInputPort = 0x2C4;
inline constexpr std::uint16_t kIoStrobePort = 0x2C6;
inline constexpr std::uint16_t kIoControlPort = 0x2CA;

namespace switches {
inline constexpr std::uint16_t kUp = 0x0001;
inline constexpr std::uint16_t kDown = 0x0002;
inline constexpr std::uint16_t kLeft = 0x0004;
inline constexpr std::uint16_t kRight = 0x0008;
inline constexpr std::uint16_t kButton1 = 0x0010;
inline constexpr std::uint16_t kButton2 = 0x0020;
inline constexpr std::uint16_t kTest = 0x0200;
inline constexpr std::uint16_t kCoin1 = 0x0400;
inline constexpr std::uint16_t kStart = 0x0800;
inline constexpr std::uint16_t kCoin2 = 0x4000;    // on player 1's word
inline constexpr std::uint16_t kService = 0x4000;  // the same line on player 2's word
}  // namespace switches

enum class SwitchSource { keyboard = 0, controller1 = 1, controller2 = 2 };
inline constexpr int kSwitchSourceCount = 3;
inline constexpr int kPlayerCount = 2;
inline constexpr std::uint32_t kCoinPulseMs = 50;

class EmulatedIoCard final : public PortDevice {
public:
    using Clock = std::function<std::uint64_t()>;  // milliseconds, monotonic

    EmulatedIoCard();
    explicit EmulatedIoCard(Clock clock);

    void map(PortBus& bus);

    std::uint16_t in16(std::uint16_t port) override;
    void out16(std::uint16_t port, std::uint16_t value) override;

    // player 0 or 1; closes or opens the switches of `mask` for this source.
    void setSwitches(SwitchSource source, int player, std::uint16_t mask, bool closed);
    void releaseAll(SwitchSource source);
    // Replaces everything this source holds for the player with `closed`.
    void setSourceSwitches(SwitchSource source, int player, std::uint16_t closed);

    // Side-effect-free views for tests and diagnostics.
    std::uint16_t peekSwitchWord(int player) const;
    std::uint16_t outputLatch() const { return output_.load(); }
    std::uint16_t setUpLatch() const { return setUp_.load(); }
    std::uint16_t controlLatch() const { return control_.load(); }
    std::uint32_t strobeCount() const { return strobes_.load(); }

private:
    std::uint16_t closedMask(int player) const;
    void startCoinPulses(int player, std::uint16_t before, std::uint16_t after);

    Clock clock_;
    std::atomic<std::uint16_t> closed_[kPlayerCount][kSwitchSourceCount]{};
    std::atomic<std::uint64_t> coinPulseEnd_[2]{};  // coin 1, coin 2
    std::atomic<std::uint16_t> output_{0};
    std::atomic<std::uint16_t> setUp_{0};
    std::atomic<std::uint16_t> control_{0};
    std::atomic<std::uint16_t> selectA_{0};
    std::atomic<std::uint16_t> selectB_{0};
    std::atomic<std::uint32_t> strobes_{0};
};

std::uint64_t steadyMilliseconds();

}  // namespace host
