/*
 * Emulates the I/O card's switch inputs and output latches on the port bus. Each player's closed
 * switches are kept per SwitchSource in atomics and OR-ed together when read, so sources press and
 * release independently; the switch word reads active low. Closing the kCoin1 or kCoin2 bit for
 * player 0 starts a pulse lasting kCoinPulseMs on the injected clock, during which the bit reads
 * closed even if it is released. Writes to the output ports are latched, and strobe writes are
 * counted.
 */
#include "host/EmulatedIoCard.h"

#include <chrono>

namespace host {

std::uint64_t steadyMilliseconds()
{
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

EmulatedIoCard::EmulatedIoCard() : EmulatedIoCard(&steadyMilliseconds) {}

// Tests can pass their own clock to drive coin pulses without waiting.
EmulatedIoCard::EmulatedIoCard(Clock clock) : clock_(std::move(clock)) {}

void EmulatedIoCard::map(PortBus& bus)
{
    for (std::uint16_t port : {kIoOutputPort, kIoPlayer1Port, kIoPlayer2Port, kIoSetUpPort, kIoSelectPortA,
                               kIoSelectPortB, kIoAuxInputPort, kIoStrobePort, kIoControlPort})
        bus.map(port, port, this);
}

std::uint16_t EmulatedIoCard::closedMask(int player) const
{
    std::uint16_t mask = 0;
    // ORs every source's mask, so a switch reads closed while any source holds it.
    for (const std::atomic<std::uint16_t>& source : closed_[player])
        mask = static_cast<std::uint16_t>(mask | source.load(std::memory_order_relaxed));
    return mask;
}

std::uint16_t EmulatedIoCard::peekSwitchWord(int player) const
{
    // An out-of-range player reads as every switch open.
    if (player < 0 || player >= kPlayerCount)
        return 0xFFFF;
    std::uint16_t closed = closedMask(player);
    if (player == 0) {
        const std::uint64_t now = clock_();
        if (now < coinPulseEnd_[0].load())
            closed = static_cast<std::uint16_t>(closed | switches::kCoin1);
        if (now < coinPulseEnd_[1].load())
            closed = static_cast<std::uint16_t>(closed | switches::kCoin2);
    }
    // Inverted because inputs are active low: a closed mask of 0x0001 reads as 0xFFFE.
    return static_cast<std::uint16_t>(~closed);
}

std::uint16_t EmulatedIoCard::in16(std::uint16_t port)
{
    switch (port) {
    case kIoPlayer1Port:
        return peekSwitchWord(0);
    case kIoPlayer2Port:
        return peekSwitchWord(1);
    default:
        return 0xFFFF;
    }
}

void EmulatedIoCard::out16(std::uint16_t port, std::uint16_t value)
{
    switch (port) {
    case kIoOutputPort:
        output_ = value;
        break;
    case kIoSetUpPort:
        setUp_ = value;
        break;
    case kIoControlPort:
        control_ = value;
        break;
    case kIoSelectPortA:
        selectA_ = value;
        break;
    case kIoSelectPortB:
        selectB_ = value;
        break;
    case kIoStrobePort:
        // Only the count of strobe writes is kept; the value is ignored.
        ++strobes_;
        break;
    default:
        break;
    }
}

void EmulatedIoCard::startCoinPulses(int player, std::uint16_t before, std::uint16_t after)
{
    if (player != 0)
        return;
    const std::uint64_t pulseEnd = clock_() + kCoinPulseMs;
    // Only an open-to-closed edge starts a pulse; holding the switch closed or reporting it closed
    // again does not extend the pulse.
    if ((after & switches::kCoin1) && !(before & switches::kCoin1))
        coinPulseEnd_[0] = pulseEnd;
    if ((after & switches::kCoin2) && !(before & switches::kCoin2))
        coinPulseEnd_[1] = pulseEnd;
}

void EmulatedIoCard::setSwitches(SwitchSource source, int player, std::uint16_t mask, bool closed)
{
    if (player < 0 || player >= kPlayerCount)
        return;
    std::atomic<std::uint16_t>& bits = closed_[player][static_cast<int>(source)];
    const std::uint16_t before = bits.load();
    const auto after = static_cast<std::uint16_t>(closed ? (before | mask) : (before & ~mask));
    bits = after;
    startCoinPulses(player, before, after);
}

void EmulatedIoCard::setSourceSwitches(SwitchSource source, int player, std::uint16_t closed)
{
    if (player < 0 || player >= kPlayerCount)
        return;
    // exchange replaces the whole mask and returns the previous one, so edges are found against
    // exactly what the source held.
    const std::uint16_t before = closed_[player][static_cast<int>(source)].exchange(closed);
    startCoinPulses(player, before, closed);
}

void EmulatedIoCard::releaseAll(SwitchSource source)
{
    // Opening switches starts no pulse, so a pulse already running still finishes.
    for (auto& player : closed_)
        player[static_cast<int>(source)] = 0;
}

}  // namespace host
