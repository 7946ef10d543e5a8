#pragma once
// Driver of the arcade I/O card: the two players' active-low switch words, the output, set-up, control and strobe
// ports. The game asks for a cabinet input by its arcade code (0x200 + n player 1, 0x210 + n player 2) through
// isKeyDown, which hands such codes to `BoardIo::testInput`.

#include <cstdint>

namespace platform {

inline constexpr int kPlayer1InputCode = 0x200;
inline constexpr int kPlayer2InputCode = 0x210;
inline constexpr int kBoardInputMaskCount = 16;
inline constexpr int kPlayer2InputCount = 14;

struct BoardIoState {
    std::uint16_t controlWord;
    std::uint16_t outputWord;
    int outputFlip;
};

class BoardIo {
public:
    static void init();
    static void initInputs();
    static int testInput(int code);

    // Routines the game never calls; kept for the card's service tools.
    static void setUpPorts();
    static void toggleOutput();
    static std::uint16_t readPair(std::uint8_t& a, std::uint8_t& b);
    static void strobe();
    static std::uint16_t readSelected();

    static BoardIoState& state();
    static void reset();
};

}  // namespace platform
