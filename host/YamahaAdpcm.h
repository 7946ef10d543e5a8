#pragma once
// The sound chip's 4-bit ADPCM: each nibble (sign bit 3, magnitude bits 2-0) moves the signal by
// step x (2 x magnitude + 1) / 8 and scales the step for the next one. The chip decodes with it; our data builder
// encodes with it, so both agree bit for bit.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace host {

struct AdpcmState {
    static constexpr std::int32_t kStepMin = 127;
    static constexpr std::int32_t kStepMax = 24576;

    std::int32_t signal = 0;
    std::int32_t step = kStepMin;

    // The signal after `nibble`, without changing the state.
    std::int32_t peek(int nibble) const
    {
        constexpr std::int32_t kDiff[16] = {1, 3, 5, 7, 9, 11, 13, 15, -1, -3, -5, -7, -9, -11, -13, -15};
        return std::clamp(signal + step * kDiff[nibble & 15] / 8, -32768, 32767);
    }

    std::int32_t decode(int nibble)
    {
        constexpr std::int32_t kScale[8] = {230, 230, 230, 230, 307, 409, 512, 614};
        signal = peek(nibble);
        step = std::clamp(step * kScale[nibble & 7] / 256, kStepMin, kStepMax);
        return signal;
    }

    // The nibble that brings the signal nearest to `target`, applied.
    int encode(std::int32_t target)
    {
        int best = 0;
        std::int32_t bestError = std::numeric_limits<std::int32_t>::max();
        for (int nibble = 0; nibble < 16; ++nibble) {
            const std::int32_t error = std::abs(peek(nibble) - target);
            if (error < bestError) {
                bestError = error;
                best = nibble;
            }
        }
        decode(best);
        return best;
    }
};

}  // namespace host
