/*
 * Tests the emulated I/O card. Switch words are active-low, so a closed switch clears its bit and
 * an idle word reads 0xFFFF. Each input source holds switches on its own, and a switch opens only
 * when no source still holds it. Coin switches stay closed for at least `kCoinPulseMs`, measured
 * on a clock the test can move by hand. Writes to the output ports are latched, and strobe writes
 * are counted.
 */
#include "host/EmulatedIoCard.h"

#include <gtest/gtest.h>

namespace {

using host::SwitchSource;
namespace sw = host::switches;

// The clock the card gets captures `this`, so this object must outlive the card. Time starts at
// 1000 and moves only when the test changes `now`.
struct ManualClock {
    std::uint64_t now = 1000;
    host::EmulatedIoCard::Clock clock()
    {
        return [this] { return now; };
    }
};

TEST(EmulatedIoCard, SwitchWordsAreActiveLowAndIdleHigh)
{
    ManualClock time;
    host::EmulatedIoCard card(time.clock());
    host::PortBus bus;
    card.map(bus);
    EXPECT_EQ(bus.in16(host::kIoPlayer1Port), 0xFFFF);
    EXPECT_EQ(bus.in16(host::kIoPlayer2Port), 0xFFFF);

    // Player index 1 reads on the player 2 port; the other ports stay idle.
    card.setSwitches(SwitchSource::keyboard, 1, sw::kLeft | sw::kButton2, true);
    EXPECT_EQ(bus.in16(host::kIoPlayer2Port), 0xFFFF & ~(sw::kLeft | sw::kButton2));
    EXPECT_EQ(bus.in16(host::kIoPlayer1Port), 0xFFFF);
    EXPECT_EQ(bus.in16(host::kIoAuxInputPort), 0xFFFF);
}

TEST(EmulatedIoCard, ASwitchHeldByTwoSourcesOpensOnlyWhenBothLetGo)
{
    ManualClock time;
    host::EmulatedIoCard card(time.clock());
    card.setSwitches(SwitchSource::keyboard, 0, sw::kStart, true);
    card.setSwitches(SwitchSource::controller1, 0, sw::kStart, true);
    card.setSwitches(SwitchSource::keyboard, 0, sw::kStart, false);
    EXPECT_EQ(card.peekSwitchWord(0) & sw::kStart, 0);
    // `releaseAll` drops every switch the controller held, and the start switch opens because the
    // keyboard had already let go.
    card.releaseAll(SwitchSource::controller1);
    EXPECT_EQ(card.peekSwitchWord(0), 0xFFFF);
}

TEST(EmulatedIoCard, ACoinClosesItsSwitchForAtLeastThePulse)
{
    ManualClock time;
    host::EmulatedIoCard card(time.clock());
    card.setSwitches(SwitchSource::keyboard, 0, sw::kCoin1, true);
    card.setSwitches(SwitchSource::keyboard, 0, sw::kCoin1, false);
    // 0xFBFF is 0xFFFF with bit 0x0400 cleared. At `kCoinPulseMs − 1` after the press the switch
    // is still closed; at exactly `kCoinPulseMs` it opens.
    EXPECT_EQ(card.peekSwitchWord(0), 0xFBFF) << "coin 1 reads low at once, even after a brief press";
    time.now += host::kCoinPulseMs - 1;
    EXPECT_EQ(card.peekSwitchWord(0), 0xFBFF);
    time.now += 1;
    EXPECT_EQ(card.peekSwitchWord(0), 0xFFFF);

    card.setSwitches(SwitchSource::controller2, 0, sw::kCoin2, true);
    time.now += 500;
    // 0xBFFF clears bit 0x4000 for coin 2; a held coin switch is not cut short by the pulse.
    EXPECT_EQ(card.peekSwitchWord(0), 0xBFFF) << "a held coin switch stays closed";
}

TEST(EmulatedIoCard, LatchesItsOutputs)
{
    // A card built without a clock still latches its outputs.
    host::EmulatedIoCard card;
    host::PortBus bus;
    card.map(bus);
    bus.out16(host::kIoControlPort, 0xFF7F);
    bus.out16(host::kIoSetUpPort, 4);
    bus.out16(host::kIoOutputPort, 0x4000);
    bus.out16(host::kIoStrobePort, 0);
    EXPECT_EQ(card.controlLatch(), 0xFF7F);
    EXPECT_EQ(card.setUpLatch(), 4);
    EXPECT_EQ(card.outputLatch(), 0x4000);
    // The strobe write is counted whatever value it carries, here 0.
    EXPECT_EQ(card.strobeCount(), 1u);
}

}  // namespace
