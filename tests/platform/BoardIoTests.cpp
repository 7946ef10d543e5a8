/*
 * Drives platform::BoardIo through an emulated I/O card mapped onto a recording port bus, checking
 * the exact port writes and reads each routine makes and how switch codes map to port bits. The
 * fixture resets the interrupt, board and EEPROM state before each case so earlier writes do not
 * leak into the recorded log. Inputs go through the card's keyboard source, and setPorts takes the
 * raw port words the board should read.
 */
#include "platform/BoardIo.h"

#include <gtest/gtest.h>

#include "host/EmulatedIoCard.h"
#include "platform/Interrupts.h"
#include "platform/SerialEeprom.h"
#include "tests/platform/RecordingPortBus.h"

namespace {

using testsupport::PortAccess;

class BoardIoFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::resetInterruptState();
        platform::BoardIo::reset();
        platform::SerialEeprom::reset();
        card.map(bus);
    }
    void TearDown() override { platform::resetInterruptState(); }

    void setPorts(std::uint16_t p1, std::uint16_t p2)
    {
        card.releaseAll(host::SwitchSource::keyboard);
        now += 1000;  // past any coin pulse of the previous case
        // Switches are given as the complement of the port word: 0xFFFE presses only bit 0, the
        // switch for code 0x200.
        card.setSwitches(host::SwitchSource::keyboard, 0, static_cast<std::uint16_t>(~p1), true);
        card.setSwitches(host::SwitchSource::keyboard, 1, static_cast<std::uint16_t>(~p2), true);
    }

    testsupport::RecordingPortBus bus;
    std::uint64_t now = 0;
    // The card reads its time from now, which setPorts advances.
    host::EmulatedIoCard card{[this] { return now; }};
};

TEST_F(BoardIoFixture, InitWritesControlThenEepromLines)
{
    platform::BoardIo::init();
    const std::vector<PortAccess> expected = {{true, 0x2CA, 0xFF7F}, {true, 0x2AC, 0x0010}};
    // writes() keeps only the writes; the 0xFF7F written to the control port is also what
    // state().controlWord holds.
    EXPECT_EQ(bus.writes(), expected);
    EXPECT_EQ(platform::BoardIo::state().controlWord, 0xFF7F);
}

TEST_F(BoardIoFixture, InitInputsSetsUpThePortsAndInstallsTheHook)
{
    EXPECT_EQ(platform::isKeyDown(0x20E), 0) << "no board hook yet";
    platform::BoardIo::initInputs();
    const std::vector<PortAccess> expected = {{true, 0x2B2, 4}, {true, 0x2A4, 0}};
    EXPECT_EQ(bus.writes(), expected);
    EXPECT_EQ(platform::isKeyDown(0x20E), 1) << "isKeyDown now reaches testInput";
}

struct CodeCase {
    int code;
    std::uint16_t player1;
    std::uint16_t player2;
    int closed;
};

TEST_F(BoardIoFixture, AnswersEachCodeFromItsPortAndMask)
{
    // Codes 0x200 to 0x20F read the first port and 0x210 to 0x21D the second, each from one bit;
    // the 0x203 and 0x213 pairs show the same bit on the other port does not count, and 0x20E and
    // 0x20F read closed even with both ports all ones.
    const CodeCase cases[] = {
        {0x200, 0xFFFE, 0xFFFF, 1}, {0x201, 0xFFFD, 0xFFFF, 1}, {0x202, 0xFFFB, 0xFFFF, 1},
        {0x203, 0xFFF7, 0xFFFF, 1}, {0x203, 0xFFFF, 0xFFF7, 0}, {0x204, 0xFFEF, 0xFFFF, 1},
        {0x205, 0xFFDF, 0xFFFF, 1}, {0x206, 0xFFBF, 0xFFFF, 1}, {0x207, 0xFF7F, 0xFFFF, 1},
        {0x208, 0xFEFF, 0xFFFF, 1}, {0x209, 0x7FFF, 0xFFFF, 1}, {0x20A, 0xFBFF, 0xFFFF, 1},
        {0x20B, 0xBFFF, 0xFFFF, 1}, {0x20C, 0xF7FF, 0xFFFF, 1}, {0x20D, 0xFDFF, 0xFFFF, 1},
        {0x20E, 0xFFFF, 0xFFFF, 1}, {0x20F, 0xFFFF, 0xFFFF, 1}, {0x210, 0xFFFF, 0xFFFE, 1},
        {0x213, 0xFFFF, 0xFFF7, 1}, {0x213, 0xFFF7, 0xFFFF, 0}, {0x214, 0xFFFF, 0xFFEF, 1},
        {0x215, 0xFFFF, 0xFFDF, 1}, {0x21B, 0xFFFF, 0xBFFF, 1}, {0x21C, 0xFFFF, 0xF7FF, 1},
        {0x21D, 0xFFFF, 0xFDFF, 1}, {0x21D, 0xFFFF, 0xFFFF, 0},
        // Outside the table: no switch, open.
        {0x21E, 0x0000, 0x0000, 0}, {0x1FF, 0x0000, 0x0000, 0}, {0x300, 0x0000, 0x0000, 0},
    };
    for (const CodeCase& c : cases) {
        setPorts(c.player1, c.player2);
        EXPECT_EQ(platform::BoardIo::testInput(c.code), c.closed) << std::hex << "code 0x" << c.code;
    }
}

TEST_F(BoardIoFixture, OnlyCoinOneIsClosedOnFBFF)
{
    setPorts(0xFBFF, 0xFFFF);
    for (int code = 0x200; code <= 0x20D; ++code)
        EXPECT_EQ(platform::BoardIo::testInput(code), code == 0x20A ? 1 : 0) << std::hex << code;
    setPorts(0xFFFF, 0xFFFF);
    for (int code = 0x200; code <= 0x20D; ++code)
        EXPECT_EQ(platform::BoardIo::testInput(code), 0) << std::hex << code;
}

TEST_F(BoardIoFixture, ToggleOutputFlipsBit14)
{
    platform::BoardIo::toggleOutput();
    // Each call flips 0x4000 in the card's output latch, so two calls bring it back to zero.
    EXPECT_EQ(card.outputLatch(), 0x4000);
    platform::BoardIo::toggleOutput();
    EXPECT_EQ(card.outputLatch(), 0x0000);
}

TEST_F(BoardIoFixture, ServiceRoutinesWriteTheirSequences)
{
    platform::BoardIo::init();
    bus.accesses.clear();
    platform::BoardIo::strobe();
    // strobe clears bit 3 of the control word (0xFF7F to 0xFF77), writes 0 to 0x2C6 and then
    // restores the word.
    std::vector<PortAccess> expected = {{true, 0x2CA, 0xFF77}, {true, 0x2C6, 0}, {true, 0x2CA, 0xFF7F}};
    EXPECT_EQ(bus.writes(), expected);

    bus.accesses.clear();
    std::uint8_t a = 0x12, b = 0x34;
    // readPair writes its two bytes, then twice sets the control word and reads 0x2C4; with no
    // switch pressed it returns 0xFFFF.
    EXPECT_EQ(platform::BoardIo::readPair(a, b), 0xFFFF);
    expected = {{true, 0x2C0, 0x12}, {true, 0x2C2, 0x34}, {true, 0x2CA, 0}, {false, 0x2C4, 0xFFFF},
                {true, 0x2CA, 0x10}, {false, 0x2C4, 0xFFFF}};
    // bus.accesses holds reads too, marked false, so the order of writes and reads is checked.
    EXPECT_EQ(bus.accesses, expected);

    bus.accesses.clear();
    platform::BoardIo::readSelected();
    // readSelected reads 0x2C4 after each of two control words and ends by writing 0 to 0x2C6.
    expected = {{true, 0x2CA, 0xFF4F}, {false, 0x2C4, 0xFFFF}, {true, 0x2CA, 0xFF3F}, {false, 0x2C4, 0xFFFF},
                {true, 0x2C6, 0}};
    EXPECT_EQ(bus.accesses, expected);
}

}  // namespace
