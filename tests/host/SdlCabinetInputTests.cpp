// Cabinet controls through SDL: keys through the key events the window pumps, controllers through SDL's virtual
// joysticks, hot-plugged.
#include "host/SdlCabinetInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using host::SwitchSource;
namespace sw = host::switches;

// Only type, state and scancode are set; every other field stays zero, including the modifiers and
// the repeat flag.
SDL_Event keyEvent(SDL_Scancode scancode, bool down)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    return event;
}

// The card reads time through the lambda, so tests move its clock by changing now, which starts at
// 1000.
class CabinetFixture : public ::testing::Test {
protected:
    std::uint64_t now = 1000;
    host::EmulatedIoCard card{[this] { return now; }};
};

struct KeyCase {
    SDL_Scancode scancode;
    std::uint16_t player1;
    std::uint16_t player2;
};

TEST_F(CabinetFixture, CabinetKeysCloseTheirSwitches)
{
    host::SdlCabinetInput input(card);
    // Switch words are active low: 0xFFFF means all switches are open, and a closed switch clears
    // its bit. Word 0 is player 1's port and word 1 is player 2's. Both coin switches sit in word
    // 0, so key 6 shows as 0xBFFF there.
    const KeyCase cases[] = {
        {SDL_SCANCODE_5, 0xFBFF, 0xFFFF},  // coin switch 1
        {SDL_SCANCODE_6, 0xBFFF, 0xFFFF},  // coin switch 2
        {SDL_SCANCODE_1, 0xF7FF, 0xFFFF},  // player 1 start
        {SDL_SCANCODE_2, 0xFFFF, 0xF7FF},  // player 2 start
        {SDL_SCANCODE_F2, 0xFDFF, 0xFFFF}, // test
        {SDL_SCANCODE_F3, 0xFFFF, 0xFDFF}, // player 2 test
        {SDL_SCANCODE_F5, 0xFFFF, 0xBFFF}, // service line of player 2's port
    };
    for (const KeyCase& c : cases) {
        // handleEvent returns true for a key it takes as a cabinet switch.
        EXPECT_TRUE(input.handleEvent(keyEvent(c.scancode, true))) << SDL_GetScancodeName(c.scancode);
        EXPECT_EQ(card.peekSwitchWord(0), c.player1) << SDL_GetScancodeName(c.scancode);
        EXPECT_EQ(card.peekSwitchWord(1), c.player2) << SDL_GetScancodeName(c.scancode);
        input.handleEvent(keyEvent(c.scancode, false));
        // The clock moves on by 1000 between a release and the check that both words read open
        // again.
        now += 1000;
        EXPECT_EQ(card.peekSwitchWord(0), 0xFFFF);
        EXPECT_EQ(card.peekSwitchWord(1), 0xFFFF);
    }
}

TEST_F(CabinetFixture, TheGamesOwnKeysAreLeftToTheKeyboard)
{
    host::SdlCabinetInput input(card);
    const SDL_Scancode gameKeys[] = {SDL_SCANCODE_UP,     SDL_SCANCODE_DOWN,   SDL_SCANCODE_LEFT,
                                     SDL_SCANCODE_RIGHT,  SDL_SCANCODE_LEFTBRACKET, SDL_SCANCODE_RIGHTBRACKET,
                                     SDL_SCANCODE_RETURN, SDL_SCANCODE_ESCAPE, SDL_SCANCODE_A,
                                     SDL_SCANCODE_W,      SDL_SCANCODE_D,      SDL_SCANCODE_S,
                                     SDL_SCANCODE_LSHIFT, SDL_SCANCODE_LCTRL,  SDL_SCANCODE_LALT,
                                     SDL_SCANCODE_F4};
    for (SDL_Scancode key : gameKeys) {
        // Returns false for these keys, leaving them to the keyboard path, and closes no switch.
        EXPECT_FALSE(input.handleEvent(keyEvent(key, true))) << SDL_GetScancodeName(key);
        EXPECT_EQ(card.peekSwitchWord(0), 0xFFFF);
        EXPECT_EQ(card.peekSwitchWord(1), 0xFFFF);
    }
}

TEST_F(CabinetFixture, LosingTheFocusOpensTheKeyboardsSwitches)
{
    host::SdlCabinetInput input(card);
    input.handleEvent(keyEvent(SDL_SCANCODE_F2, true));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // Losing focus opens the switches held by keys, so test reads open even though no key-up
    // arrived.
    input.handleEvent(focus);
    EXPECT_EQ(card.peekSwitchWord(0), 0xFFFF);
}

class VirtualControllers : public CabinetFixture {
protected:
    // The game controller subsystem comes up before the input is built.
    void SetUp() override
    {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        input = std::make_unique<host::SdlCabinetInput>(card);
    }
    // Drops the input first, then closes the joysticks the test opened. Virtual ones are detached
    // from the highest index down, so the lower indices still to be visited stay valid. The
    // subsystem is shut last.
    void TearDown() override
    {
        input.reset();
        for (SDL_Joystick* joystick : joysticks)
            SDL_JoystickClose(joystick);
        for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
            if (SDL_JoystickIsVirtual(i))
                SDL_JoystickDetachVirtual(i);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    // Attaches a virtual controller and returns its joystick.
    SDL_Joystick* plug()
    {
        // Declares every standard controller axis and button, so SDL can treat the virtual
        // joystick as a game controller. The pump at the end hands its device-added event to the
        // input.
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "virtual cabinet controller";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* joystick = SDL_JoystickOpen(index);
        joysticks.push_back(joystick);
        pump();
        return joystick;
    }

    // SDL_JoystickUpdate picks up the virtual state set since the last call, and every event then
    // pumped goes to the input, so each change is seen before the next check.
    void pump()
    {
        SDL_JoystickUpdate();
        SDL_PumpEvents();
        SDL_Event event;
        while (SDL_PollEvent(&event))
            input->handleEvent(event);
    }

    void button(SDL_Joystick* joystick, SDL_GameControllerButton b, bool down)
    {
        SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0);
        pump();
    }

    void axis(SDL_Joystick* joystick, SDL_GameControllerAxis a, int value)
    {
        SDL_JoystickSetVirtualAxis(joystick, a, static_cast<Sint16>(value));
        pump();
    }

    std::unique_ptr<host::SdlCabinetInput> input;
    std::vector<SDL_Joystick*> joysticks;
};

TEST_F(VirtualControllers, TheFirstControllerIsPlayerOneAndTheSecondPlayerTwo)
{
    SDL_Joystick* first = plug();
    SDL_Joystick* second = plug();
    // Slots follow plug order: the first controller drives word 0 and the second drives word 1.
    EXPECT_EQ(input->connectedControllers(), 2);

    button(first, SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(card.peekSwitchWord(0), 0xFFFF & ~sw::kButton1);
    button(first, SDL_CONTROLLER_BUTTON_A, false);
    button(second, SDL_CONTROLLER_BUTTON_B, true);
    // A's release reopens player 1's switch before B on the second controller is checked.
    EXPECT_EQ(card.peekSwitchWord(0), 0xFFFF);
    EXPECT_EQ(card.peekSwitchWord(1), 0xFFFF & ~sw::kButton2);
    button(second, SDL_CONTROLLER_BUTTON_B, false);
    EXPECT_EQ(card.peekSwitchWord(1), 0xFFFF);
}

// isButton picks whether control is a button or an axis; value is the axis position and is unused
// for buttons; player1Word is word 0 while the control is held.
struct ControlCase {
    const char* name;
    bool isButton;
    int control;
    int value;
    std::uint16_t player1Word;
};

TEST_F(VirtualControllers, MapsStickPadAndButtons)
{
    SDL_Joystick* pad = plug();
    // A stick at ±30000 closes the same direction switches as the d-pad; 4000 falls short of a
    // deflection and closes nothing.
    const ControlCase cases[] = {
        {"stick left", false, SDL_CONTROLLER_AXIS_LEFTX, -30000, 0xFFFB},
        {"stick right", false, SDL_CONTROLLER_AXIS_LEFTX, 30000, 0xFFF7},
        {"stick up", false, SDL_CONTROLLER_AXIS_LEFTY, -30000, 0xFFFE},
        {"stick down", false, SDL_CONTROLLER_AXIS_LEFTY, 30000, 0xFFFD},
        {"small deflection", false, SDL_CONTROLLER_AXIS_LEFTX, 4000, 0xFFFF},
        {"d-pad up", true, SDL_CONTROLLER_BUTTON_DPAD_UP, 1, 0xFFFE},
        {"d-pad down", true, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1, 0xFFFD},
        {"d-pad left", true, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1, 0xFFFB},
        {"d-pad right", true, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1, 0xFFF7},
        {"A fires", true, SDL_CONTROLLER_BUTTON_A, 1, 0xFFEF},
        {"B bombs", true, SDL_CONTROLLER_BUTTON_B, 1, 0xFFDF},
        {"Start", true, SDL_CONTROLLER_BUTTON_START, 1, 0xF7FF},
        {"Back drops a coin", true, SDL_CONTROLLER_BUTTON_BACK, 1, 0xFBFF},
    };
    for (const ControlCase& c : cases) {
        if (c.isButton)
            button(pad, static_cast<SDL_GameControllerButton>(c.control), true);
        else
            axis(pad, static_cast<SDL_GameControllerAxis>(c.control), c.value);
        EXPECT_EQ(card.peekSwitchWord(0), c.player1Word) << c.name;
        if (c.isButton)
            button(pad, static_cast<SDL_GameControllerButton>(c.control), false);
        else
            axis(pad, static_cast<SDL_GameControllerAxis>(c.control), 0);
        // As with the keyboard cases, the clock moves on before the switch word is checked open.
        now += 1000;
        EXPECT_EQ(card.peekSwitchWord(0), 0xFFFF) << c.name << " released";
    }
}

TEST_F(VirtualControllers, PlayerTwosCoinGoesToCoinSwitchTwo)
{
    plug();
    SDL_Joystick* second = plug();
    // Back on the second controller closes coin switch 2, which lives in word 0, not in player 2's
    // word.
    button(second, SDL_CONTROLLER_BUTTON_BACK, true);
    EXPECT_EQ(card.peekSwitchWord(0), 0xBFFF);
    EXPECT_EQ(card.peekSwitchWord(1), 0xFFFF);
}

TEST_F(VirtualControllers, UnpluggingReleasesAndFreesTheSlot)
{
    SDL_Joystick* first = plug();
    button(first, SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_EQ(card.peekSwitchWord(0), 0xF7FF);
    // The handle is closed and dropped here so that TearDown does not close it again. Detaching
    // index 0 then raises the removal event that pump hands to the input.
    SDL_JoystickClose(first);
    joysticks.clear();
    SDL_JoystickDetachVirtual(0);
    pump();
    EXPECT_EQ(input->connectedControllers(), 0);
    // Removal opens the switch the controller held and frees its slot, so the next controller
    // plugged becomes player 1.
    EXPECT_EQ(card.peekSwitchWord(0), 0xFFFF);

    SDL_Joystick* again = plug();
    EXPECT_EQ(input->connectedControllers(), 1);
    button(again, SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(card.peekSwitchWord(0), 0xFFEF) << "the replugged controller is player 1 again";
}

}  // namespace
