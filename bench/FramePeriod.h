#pragma once
// The frame period the game keeps, which the benchmarks give their times as fractions of: 31 ms waited out on the
// millisecond clock, which advances by the timer's tick of 5/3 ms, so a frame lasts 19 ticks, 31.67 ms.

namespace bench {

inline constexpr double kTimerTickMs = 5.0 / 3.0;
inline constexpr int kFramePeriodTicks = 19;
inline constexpr double kFramePeriodMs = kFramePeriodTicks * kTimerTickMs;

}  // namespace bench
