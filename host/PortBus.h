#pragma once
// The PC's I/O port space as the game's drivers see it: 16-bit reads and writes (inpw/outpw) and byte writes.
// Devices are mapped by port during start-up; the map is fixed afterwards, so the timer thread may read through it.

#include <array>
#include <cstdint>

namespace host {

class PortDevice {
public:
    virtual ~PortDevice() = default;
    virtual std::uint16_t in16(std::uint16_t port) = 0;
    virtual void out16(std::uint16_t port, std::uint16_t value) = 0;
    // A byte write reaches 16-bit devices as the low byte.
    virtual void out8(std::uint16_t port, std::uint8_t value) { out16(port, value); }
};

class PortBus {
public:
    static constexpr std::size_t kPortCount = 0x10000;

    virtual ~PortBus() = default;

    // Maps `device` on every port in [first, last]. Must happen before the bus is shared with other threads.
    void map(std::uint16_t first, std::uint16_t last, PortDevice* device);
    void unmapAll();

    // An unmapped port reads as a floating bus (all ones) and swallows writes.
    virtual std::uint16_t in16(std::uint16_t port);
    virtual void out16(std::uint16_t port, std::uint16_t value);
    virtual void out8(std::uint16_t port, std::uint8_t value);

    PortDevice* deviceAt(std::uint16_t port) const { return devices_[port]; }

private:
    std::array<PortDevice*, kPortCount> devices_{};
};

// The bus the game's drivers use. Tests may install their own (a recording decorator, fakes).
PortBus& portBus();
void setPortBus(PortBus* bus);  // nullptr restores the default bus

}  // namespace host
