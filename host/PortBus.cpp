/*
 * Routes port reads and writes through a flat table of 65536 device pointers indexed by port
 * number. An empty entry reads as 0xFFFF and drops writes. portBus() returns an installed bus if
 * one is set, else a default bus built on first use.
 */
#include "host/PortBus.h"

namespace host {

void PortBus::map(std::uint16_t first, std::uint16_t last, PortDevice* device)
{
    // The counter is 32-bit so that a range ending at 0xFFFF stops; a 16-bit counter would wrap to
    // 0 and loop forever. When first > last, nothing is mapped.
    for (std::uint32_t port = first; port <= last; ++port)
        devices_[port] = device;
}

void PortBus::unmapAll()
{
    devices_.fill(nullptr);
}

std::uint16_t PortBus::in16(std::uint16_t port)
{
    PortDevice* device = devices_[port];
    return device ? device->in16(port) : std::uint16_t{0xFFFF};
}

void PortBus::out16(std::uint16_t port, std::uint16_t value)
{
    if (PortDevice* device = devices_[port])
        device->out16(port, value);
}

void PortBus::out8(std::uint16_t port, std::uint8_t value)
{
    if (PortDevice* device = devices_[port])
        device->out8(port, value);
}

namespace {
PortBus& defaultBus()
{
    static PortBus bus;
    return bus;
}
PortBus* currentBus = nullptr;
}  // namespace

PortBus& portBus()
{
    return currentBus ? *currentBus : defaultBus();
}

void setPortBus(PortBus* bus)
{
    currentBus = bus;
}

}  // namespace host
