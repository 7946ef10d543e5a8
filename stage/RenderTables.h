#pragma once
// The stage renderer's tables: each stage's largest zoom and the two distance fades.

#include <array>

#include "stage/StageConstants.h"

namespace stage {

// The chasm of stage 2 is drawn no farther than zoom 20 (2880 units).
inline constexpr float kMaximumZoom[kStageCount] = {100.0f, 100.0f, 20.0f, 100.0f, 100.0f, 100.0f, 100.0f, 100.0f};

inline constexpr int kObjectFadeEntries = 481;
inline constexpr int kCloudFadeEntries = 120;

namespace detail {

// Full strength up to `full`, then 0.025 less per entry down to 0, and 0 beyond.
template <int Entries>
constexpr std::array<float, Entries> makeFade(int full)
{
    std::array<float, Entries> fade{};
    for (int i = 0; i < Entries; ++i) {
        const double value = i <= full ? 1.0 : 1.0 - (i - full) * 0.025;
        fade[i] = value > 0.0 ? static_cast<float>(value) : 0.0f;
    }
    return fade;
}

}  // namespace detail

// Indexed by trunc(distance * 239 / range): the last level's range, or the view distance.
inline constexpr std::array<float, kObjectFadeEntries> kObjectFade = detail::makeFade<kObjectFadeEntries>(200);
// Indexed by trunc(depth * 119 / view distance).
inline constexpr std::array<float, kCloudFadeEntries> kCloudFade = detail::makeFade<kCloudFadeEntries>(79);

inline constexpr float kObjectFadeScale = 239.0f;
inline constexpr float kCloudFadeScale = 119.0f;

}  // namespace stage
