// The Console's settings store on the real driver and the emulated 93C46: four values, each low word first, in
// words 0..7; words 8 and 9 (the resolution flag) untouched.
#include "console/ConsolePorts.h"

#include <gtest/gtest.h>

#include "host/EmulatedEeprom.h"
#include "host/PortBus.h"
#include "platform/SerialEeprom.h"

namespace {

class BoardSettings : public testing::Test {
protected:
    void SetUp() override
    {
        platform::SerialEeprom::reset();
        chip.map(bus);
        host::setPortBus(&bus);
        platform::SerialEeprom::init();
    }
    void TearDown() override { host::setPortBus(nullptr); }

    host::PortBus bus;
    host::EmulatedEeprom chip;
};

TEST_F(BoardSettings, AnErasedChipReadsMinusOneAndWritesLandLowWordFirst)
{
    console::SettingsStore& store = *console::boardPorts().settings;
    console::SettingsImage values = {1, 2, 1, 0};
    store.readSettings(values);
    for (const std::int32_t value : values)
        EXPECT_EQ(value, -1);

    const console::SettingsImage written = {2, 7, 0, 0x12345};
    store.writeSettings(written);
    EXPECT_EQ(chip.peekWord(2), 7);
    EXPECT_EQ(chip.peekWord(6), 0x2345);
    EXPECT_EQ(chip.peekWord(7), 0x0001);
    EXPECT_EQ(chip.peekWord(8), 0xFFFF);
    EXPECT_EQ(chip.peekWord(9), 0xFFFF);
    console::SettingsImage read = {};
    store.readSettings(read);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(read[i], written[i]);
}

}  // namespace
