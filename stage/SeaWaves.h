#pragma once
// The wave ground's own tables. Its set-up fills them and every course tick moves the phases on, so they live with
// the rest of the world: each Stage has its own, and a fresh Stage starts them at zero.

#include <cstdint>

#include "engine/Vector.h"
#include "stage/StageConstants.h"

namespace stage {

struct SeaWaves {
    // The sea plane's texture coordinates at its corners: element 4i + j is (v[j], v[i]) with v = -300, -10, 10, 300.
    engine::Vector2 seaLattice[kSeaLatticePoints];
    // A wave point's height by its phase: 10 x cos(4 x phase degrees).
    float waveHeights[kWavePhases];
    // Each wave point's phase 0..89, by wave row and column.
    std::int32_t wavePhases[kWaveRows][kWaveColumns];
    // 1 at the patch's middle falling to 0 at its border: cos(9 degrees x the point's ring distance from the middle).
    float waveDamping[kWaveRows][kWaveColumns];
};

}  // namespace stage
