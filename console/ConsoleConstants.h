#pragma once
// Limits and fixed numbers of the Console: settings ranges, prices, the ranking and demo files, the menu, the loader.

#include <cstddef>
#include <cstdint>

namespace console {

// Operator settings as the EEPROM holds them, and their defaults for out-of-range (erased) values.
inline constexpr std::int32_t kDifficultyMax = 2;
inline constexpr std::int32_t kDefaultDifficulty = 1;
// The high-resolution menu offers "5/1" (7), so every value it can store is accepted at start-up.
inline constexpr std::int32_t kCoinTypeMax = 7;
inline constexpr std::int32_t kDefaultCoinType = 2;
inline constexpr std::int32_t kDefaultDemoSound = 1;
inline constexpr std::int32_t kTotalCoinsMax = 1000000;
inline constexpr int kSettingsWords = 4;  // difficulty, coin type, demo sound, total coins
inline constexpr int kSettingsBytes = kSettingsWords * 4;

// The 3-D projection of every viewport: the vertical field of view in degrees and the depth range.
inline constexpr double kFieldOfViewY = 45.0;
inline constexpr double kNearPlane = 18.0;
inline constexpr double kFarPlane = 18000.0;

inline constexpr int kCoinSound = 26;
inline constexpr int kDefaultSoundVariant = 0;

// The ranking: "TopTen.dat" holds ten 16-byte records.
inline constexpr int kRankingSize = 10;
inline constexpr int kRankingRecordBytes = 16;
inline constexpr int kRankingFileBytes = kRankingSize * kRankingRecordBytes;
inline constexpr int kRankingNameLetters = 3;
inline constexpr std::int32_t kDefaultTopScore = 50000;
inline constexpr std::int32_t kDefaultScoreStep = 5000;
inline constexpr const char* kDefaultRankingName = "ACE";
inline constexpr const char* kRankingFileName = "TopTen.dat";

// Ship types and courses as the ranking and the recordings store them.
inline constexpr std::int32_t kAircraftCount = 3;
inline constexpr std::int32_t kCourseCount = 8;
inline constexpr std::int32_t kPowerLevelMax = 6;
// The terrain matrix spans course steps 0..99999; a recording that starts beyond it cannot be replayed.
inline constexpr std::int32_t kAutoPlayStartStepMax = 99999;

// The demo recording: a header of four ints and 12 values for each of 450 frames, run-length coded in its file.
inline constexpr int kAutoPlayHeaderWords = 4;
inline constexpr int kAutoPlayValues = 12;
inline constexpr int kAutoPlayFrames = 450;
inline constexpr std::size_t kAutoPlayRecordBytes = 4 * (kAutoPlayHeaderWords + kAutoPlayValues * kAutoPlayFrames);
inline constexpr std::uint16_t kRunMarker = 0x8000;
inline constexpr std::uint16_t kMaxRun = 0x7FFF;
inline constexpr std::size_t kCodecBlockWords = 1024;
inline constexpr const char* kAutoPlayNameFormat = "AUTOPLAY\\AUTOPLAY.%d%d";

}  // namespace console

namespace console {

// The power-on loader's log: 50 lines of 50 characters, drawn with a line every 14 pixels of the screen's height.
inline constexpr int kLogLines = 50;
inline constexpr int kLogLineSize = 50;
inline constexpr int kLogLineDivisor = 14;
inline constexpr int kLogLineHeightLow = 8;
inline constexpr int kLogLineHeightHigh = 14;

// "Material.dat": 120 lines of 80 bytes, each byte stored combined with this key (the data builder uses it too).
inline constexpr int kRollLines = 120;
inline constexpr int kRollLineSize = 80;
inline constexpr std::uint8_t kRollTextKey = 0x5A;

inline constexpr int kPitchTableSize = 901;
inline constexpr int kPatternCount = 500;
inline constexpr int kPatternPointPool = 60000;
inline constexpr int kPatternStatePool = 6000;
inline constexpr int kPointsPerState = 10;

}  // namespace console
