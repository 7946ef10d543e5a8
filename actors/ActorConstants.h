#pragma once
// Fixed sizes of the actors, shots and effects, and the limits of the records of "Actor.dat".

#include <cstdint>

namespace actors {

// Slot pools. The actor array has one record more than its pool: the no-target sentinel.
inline constexpr int kActorCapacity = 500;
inline constexpr int kSentinelActor = kActorCapacity;
inline constexpr int kActorRecords = kActorCapacity + 1;
inline constexpr int kShipCount = 3;
inline constexpr int kShotCapacity = 2000;
inline constexpr int kEffectCapacity = 2000;
inline constexpr int kTargetCapacity = 2000;

// Actor data.
inline constexpr int kPartCount = 16;
inline constexpr int kActorTypeCount = 100;
inline constexpr int kPatternCount = 500;
inline constexpr int kPatternPointCapacity = 60000;
inline constexpr int kPointStateCapacity = 6000;
inline constexpr int kPointsPerState = 10;
inline constexpr int kRankCount = 5;
inline constexpr int kShotTypeCount = 100;
inline constexpr int kShotTypeRows = kShotTypeCount * kRankCount;
inline constexpr int kEffectTypeCount = 100;
inline constexpr int kPartTableWords = 99;

// Actor type ranges.
inline constexpr int kFirstBossType = 50;
inline constexpr int kFirstItemType = 90;

// Sizes of the records in "Actor.dat".
inline constexpr int kActorTypeFileBytes = 500;
inline constexpr int kPartTableFileBytes = 396;
inline constexpr int kPatternFileBytes = 28;
inline constexpr int kPointStateFileBytes = 16;
inline constexpr int kShotTypeFileBytes = 32;
inline constexpr int kEffectTypeFileBytes = 12;

}  // namespace actors
