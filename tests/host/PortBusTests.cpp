/*
 * Checks PortBus routing. Each mapped range, inclusive at both ends, sends reads and writes to its
 * device. Unmapped reads return 0xFFFF and unmapped writes vanish. An 8-bit write reaches the
 * device as a 16-bit value.
 */
#include "host/PortBus.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Latch : host::PortDevice {
    std::vector<std::pair<std::uint16_t, std::uint16_t>> writes;
    // Returns port + 1, so each read shows which port reached the device.
    std::uint16_t in16(std::uint16_t port) override { return static_cast<std::uint16_t>(port + 1); }
    void out16(std::uint16_t port, std::uint16_t value) override { writes.emplace_back(port, value); }
};

TEST(PortBus, RoutesByPortAndFloatsElsewhere)
{
    host::PortBus bus;
    Latch latch;
    bus.map(0x2A0, 0x2A2, &latch);

    EXPECT_EQ(bus.in16(0x2A0), 0x2A1);
    EXPECT_EQ(bus.in16(0x2A2), 0x2A3);
    EXPECT_EQ(bus.in16(0x2A4), 0xFFFF) << "an unmapped port floats high";

    bus.out16(0x2A1, 0x1234);
    bus.out8(0x2A2, 0x56);
    bus.out16(0x43, 0x36);  // unmapped: swallowed
    ASSERT_EQ(latch.writes.size(), 2u);
    EXPECT_EQ(latch.writes[0], (std::pair<std::uint16_t, std::uint16_t>{0x2A1, 0x1234}));
    EXPECT_EQ(latch.writes[1], (std::pair<std::uint16_t, std::uint16_t>{0x2A2, 0x56}));
}

TEST(PortBus, MapsTheTopPortWithoutWrapping)
{
    host::PortBus bus;
    Latch latch;
    // A range ending at 0xFFFF must not wrap past it onto port 0.
    bus.map(0xFFFE, 0xFFFF, &latch);
    EXPECT_EQ(bus.deviceAt(0xFFFF), &latch);
    EXPECT_EQ(bus.deviceAt(0x0000), nullptr);
}

}  // namespace
