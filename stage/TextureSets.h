#pragma once
// The texture sets: which file goes into which texture slot, in loading order, and which slots turn translucent
// after the loads. Sets 0..7 (a stage's ground, clouds, horizon band and tunnel) and 8..15 (a stage's extra
// texture) follow from the stage number; sets 16..19 are fixed lists.

namespace stage {

struct TextureSlotLoad {
    int slot;
    int file;  // "Texture\Tex%02d.dat"
    bool translucent;
};

inline constexpr int kFirstExtraTextureSet = 8;
inline constexpr int kFirstFixedTextureSet = 16;
inline constexpr int kFixedTextureSetCount = 4;
inline constexpr int kMaxFixedSetLoads = 11;

// Stage set k: slot 1 <- 14 + k (its planar scale then comes from the course), 0 <- 22 + k, 3 <- 30 + k,
// 4 <- 38 + k. Extra set s: slot 2 <- s - 2.
inline constexpr int kStageGroundSlot = 1;
inline constexpr int kStageGroundFile = 14;
inline constexpr int kStageCloudSlot = 0;
inline constexpr int kStageCloudFile = 22;
inline constexpr int kStageBandSlot = 3;
inline constexpr int kStageBandFile = 30;
inline constexpr int kStageTunnelSlot = 4;
inline constexpr int kStageTunnelFile = 38;
inline constexpr int kExtraTextureSlot = 2;
inline constexpr int kExtraTextureFileOffset = -2;

struct FixedTextureSet {
    int count;
    TextureSlotLoad loads[kMaxFixedSetLoads];
};

inline constexpr FixedTextureSet kFixedTextureSets[kFixedTextureSetCount] = {
    // 16: power-on: HUD sheets, shot and effect sprites, shadows.
    {11,
     {{8, 0, false}, {9, 1, false}, {10, 2, false}, {5, 3, false}, {6, 4, false}, {7, 5, false}, {11, 46, true},
      {17, 55, true}, {23, 52, false}, {22, 70, false}, {24, 53, false}}},
    // 17: mode select.
    {1, {{0, 54, false}}},
    // 18: aircraft select pictures.
    {9,
     {{12, 61, false}, {13, 62, false}, {14, 63, false}, {15, 64, false}, {16, 65, false}, {18, 66, false},
      {19, 67, false}, {20, 68, false}, {21, 69, false}}},
    // 19: play pictures.
    {9,
     {{12, 47, true}, {13, 48, true}, {14, 49, true}, {15, 50, true}, {16, 51, true}, {18, 56, false},
      {19, 57, false}, {20, 58, false}, {21, 59, false}}},
};

}  // namespace stage
