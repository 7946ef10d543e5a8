#pragma once
// The operator menu's texts and value columns in its two layouts.

namespace console {

inline constexpr int kMenuItemCount = 7;
inline constexpr int kMenuQuitItem = 6;
inline constexpr const char* kMenuTitle = "VORK3D CONFIGURATION";
inline constexpr const char* kMenuItemsLow[kMenuItemCount] = {
    "DIFFICULTY", "COIN TYPE", "DEMO SOUND", "VIEW GRID", "VIEW COLOR", "TEST SOUND", "QUIT",
};
inline constexpr const char* kMenuItemsHigh[kMenuItemCount] = {
    "DIFFICULTY LEVEL", "COINS FOR PLAY", "DEMO SOUND", "VIEW GRID", "VIEW COLOR", "TEST SOUND", "QUIT",
};

inline constexpr const char* kDifficultyTexts[] = {"EASY", "NORMAL", "HARD"};
inline constexpr int kDifficultyColumns[] = {0, 6, 14};
inline constexpr const char* kDemoSoundTexts[] = {"OFF", "ON"};
inline constexpr int kDemoSoundColumns[] = {0, 6};
// The low layout offers coin types 0..6, the high one 0..7.
inline constexpr int kCoinTypesLow = 7;
inline constexpr int kCoinTypesHigh = 8;
inline constexpr int kCoinColumnsLow[kCoinTypesLow] = {0, 4, 7, 10, 13, 19, 22};
inline constexpr int kCoinColumnsHigh[kCoinTypesHigh] = {0, 5, 8, 11, 14, 19, 22, 25};

inline constexpr const char* kTotalCoinsText = "TOTAL COINS";
inline constexpr const char* kPlayerControlTexts[2] = {"1P CONTROL", "2P CONTROL"};
inline constexpr const char* kLeverText = "LEVER";
inline constexpr const char* kButtonTextsLow[2] = {"A", "B"};
inline constexpr const char* kButtonTextsHigh[2] = {"FIRE", "BOMB"};
inline constexpr const char* kSoundTestFormat = "SOUND %2d [1-99]";
inline constexpr const char* kSoundTestHelp = "LEFT <- SELECT -> RIGHT";

inline constexpr int kSoundTestNumbers = 100;
inline constexpr float kMenuGrey = 0.5f;

}  // namespace console

namespace console {

// Positions of the menu screen, x from the left and y from the top; the "Up" values are distances above the bottom
// edge (y = viewport height - value). Player 2's controls sit half a screen to the right.
struct MenuLayout {
    int font;
    int coinsX, coinsY, coinsValueX;
    int controlTextX, controlTextUp;
    int leverX0, leverUp0, leverX1, leverUp1;
    int leverTextX, leverTextUp;
    int dotX0, dotUp0, dotX1, dotUp1, dotMove;
    int fireX0, fireX1, bombX0, bombX1, buttonUp0, buttonUp1;
    int buttonTextX[2];
    int buttonTextUp;
    int titleX, titleY;
    int itemX, itemY, itemStep;
    int valueX, valueStep, coinValueStep;
    const char* const* itemTexts;
    const char* const* buttonTexts;
    const int* coinColumns;
    int coinTypes;
};

inline constexpr MenuLayout kMenuLayoutLow = {
    0,
    4, 125, 138,
    8, 85,
    8, 69, 40, 37,
    4, 35,
    19, 58, 29, 48, 10,
    51, 61, 83, 93, 58, 48,
    {56, 88}, 35,
    10, 7,
    2, 33, 13,
    90, 8, 9,
    kMenuItemsLow, kButtonTextsLow, kCoinColumnsLow, kCoinTypesLow,
};

inline constexpr MenuLayout kMenuLayoutHigh = {
    1,
    4, 195, 200,
    16, 160,
    16, 138, 80, 74,
    16, 70,
    38, 116, 58, 96, 20,
    102, 122, 166, 186, 116, 96,
    {112, 176}, 70,
    20, 15,
    4, 53, 19,
    200, 11, 11,
    kMenuItemsHigh, kButtonTextsHigh, kCoinColumnsHigh, kCoinTypesHigh,
};

}  // namespace console
