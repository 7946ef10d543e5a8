#pragma once
// Fixed sizes of the actors, shots and effects, the limits of the records of "Actor.dat", and the fixed values of
// the actors' tick: spawning and removal, deaths, the pattern interpreter, the fire programs, the shots and the
// effects.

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

// Spawning and removal, in course steps: spawns are created this far ahead of the camera, and an actor older than
// the settling age this far from it is removed. Terrain tests stop at the matrix's far end.
inline constexpr int kSpawnAheadSteps = 1000;
inline constexpr int kRemovalSteps = 1000;
inline constexpr int kSettlingAge = 15;
inline constexpr float kTerrainTestLimitZ = 200000.0f;

// Deaths.
inline constexpr int kMaxHitPointsKill = 10000;  // the damage that kills every part at the boss's death
inline constexpr int kBossSequenceAge = 10000;   // a boss killed in the boss view dies until the stage ends
inline constexpr int kBossStageEndTick = 90;
inline constexpr int kBossShakeTicks = 12;
inline constexpr float kBossDressingRows[2][3] = {{30.0f, -20.0f, 80.0f}, {80.0f, -55.0f, 50.0f}};
inline constexpr float kBossSmokeScale[8] = {3.0f, 0.2f, 0.8f, 0.5f, 1.0f, 3.0f, 1.0f, 1.0f};
inline constexpr int kSlowingBossStage = 3;
inline constexpr int kSlowingBossLastPart = 7;
inline constexpr int kBossPartSlowdown = 2;       // course steps per tick, for each of parts 1..7
inline constexpr int kBossFirstPartSlowdown = 4;  // and part 1 a further
// The carrier drops an item by its pattern when it dies as a wreck.
inline constexpr int kCarrierType = 24;
struct CarrierDrop {
    int firstPattern;
    int lastPattern;
    int itemType;
    int itemPattern;
};
inline constexpr CarrierDrop kBombDrop = {35, 37, 92, 34};
inline constexpr int kSubWeaponDropPatterns[3] = {154, 155, 199};
inline constexpr CarrierDrop kSubWeaponDrops[2] = {{0, 0, 90, 157}, {0, 0, 91, 158}};

// Effect types the actors make themselves.
inline constexpr int kDeathBlastEffect = 16;
inline constexpr int kSmokeEffect = 13;
inline constexpr int kBossBlastEffect = 19;
inline constexpr int kBossFireEffect = 29;
inline constexpr int kDustEffect = 23;
inline constexpr int kSprayEffect = 24;
inline constexpr int kBeamFlashEffect = 8;
inline constexpr int kWideBeamFlashEffect = 10;
inline constexpr int kChargeEffect = 27;
inline constexpr int kWideChargeEffect = 28;
inline constexpr int kTrailEffect = 1;

// Items.
inline constexpr int kSubWeaponItem = 90;  // sub-weapon 7
inline constexpr int kOtherSubWeaponItem = 91;  // sub-weapon 6
inline constexpr int kBombItem = 92;
inline constexpr int kPointsItem = 93;
inline constexpr int kSubWeaponLevelCap = 3;
inline constexpr int kSubWeaponBonus = 2000;
inline constexpr int kBombCap = 6;  // only the ship type that has no bomb of its own
inline constexpr int kBombBonus = 5000;
inline constexpr int kPointsItemBonus = 1000;
inline constexpr int kPickUpSound = 57;
inline constexpr int kSubWeaponSix = 6;
inline constexpr int kSubWeaponSeven = 7;
inline constexpr int kSubWeaponSixEffect = 31;
inline constexpr int kSubWeaponSevenEffect = 32;
inline constexpr int kBombEffect = 33;
inline constexpr int kPointsEffect = 34;
inline constexpr int kBombCapShipType = 1;

// The pattern interpreter.
inline constexpr float kDriftPerDigit = 0.4f;
inline constexpr int kTurnPerDigit = 4;
inline constexpr int kAimLimitPerDigit = 100;
inline constexpr int kCourseHoldTicks = 120;
inline constexpr int kContactDamage = 100;      // to an actor part touching terrain or a ship
inline constexpr int kRamDamage = 100;          // to a ship touched by actor types 21, 23 and 40
inline constexpr int kTouchDamage = 33;         // to a ship touched by any other actor
inline constexpr int kSelfDamage = 10;
inline constexpr float kShipContactShare = 0.25f;  // of a part's radius in the ship contact box
inline constexpr int kRammingTypes[3] = {21, 23, 40};    // actor types that hit a ship for the ram damage
inline constexpr int kScreenChargerTypes[2] = {21, 23};  // children spawned only from a part on the screen
inline constexpr int kForwardSpawnOffset = 200;    // a child offset from this on is a distance ahead
inline constexpr float kTwoPi = 6.283185f;
inline constexpr float kLeanFactor = 300.0f;
inline constexpr float kLeanEasing = 0.05f;
inline constexpr int kSwingRoll = 700;

// Fire programs.
inline constexpr int kProgramsPerGroup = 5;
inline constexpr int kChargeTicks = 32;
inline constexpr int kBeamEndTick = 77;
inline constexpr int kWideBeamEndTick = 182;
inline constexpr int kBeamShots = 13;
inline constexpr float kBeamShotSpacing = 100.0f;
inline constexpr float kWideBeamShotSpacing = 40.0f;
inline constexpr double kBeamPi = 3.141593;
inline constexpr int kBeamSound = 6;
inline constexpr int kVolleyShot = 11;
inline constexpr int kWideVolleyShot = 12;
inline constexpr int kStreamShot = 13;
inline constexpr int kChargeShot = 14;
inline constexpr int kLongFlameShot = 22;
inline constexpr int kBurstShot = 23;
inline constexpr int kWideBurstShot = 24;
inline constexpr int kWideBeamShot = 25;
inline constexpr int kMissileSound = 11;

// Shots.
inline constexpr float kSubStepLength = 32.0f;  // no sub-step moves further, so hit boxes of 10..50 are not tunnelled
inline constexpr int kFirstBeamSegmentType = 16;  // beam segments sweep the stretch ahead of them
inline constexpr int kLastBeamSegmentType = 17;
inline constexpr int kBeamSegmentSubSteps = 4;
inline constexpr float kBeamSegmentLength = 100.0f;
inline constexpr int kBarrierTypeGroup = 7;  // types 70..79
inline constexpr int kBarrierSlowAge = 10;
inline constexpr float kBarrierSlowBase = 0.05f;
inline constexpr float kBarrierSlowStep = 0.05f;
// Untargeted enemy shots drift 50 thousandths of their height above the course toward it each tick.
inline constexpr float kCourseDriftPart = 50.0f;
inline constexpr float kCourseDriftWhole = 1000.0f;

// Guided shot types and their steering.
inline constexpr int kMissileShot = 1;
inline constexpr int kSpreadMissileShot = 6;
inline constexpr int kSeekerShot = 7;
inline constexpr int kBombShot = 9;
inline constexpr int kLobbedMissileShot = 18;
inline constexpr int kAnchoredLobbedMissileShot = 19;
inline constexpr int kFlameShot = 21;
inline constexpr int kHomingShot = 26;
inline constexpr int kRapidChargedShot = 27;
inline constexpr int kFirstStreamShot = 60;  // 60..69 follow the ship like 27, placed at once
inline constexpr int kLastStreamShot = 69;
inline constexpr float kSteerShare = 0.05f;
inline constexpr int kSteerPeriod = 5;
inline constexpr int kDropTicks = 4;  // type 6 sinks one unit a tick up to this age, then sounds
inline constexpr int kSpreadMissileSound = 54;
inline constexpr float kSpreadMissileAimZ = 30.0f;
inline constexpr float kTrailScale = 7.5f;
inline constexpr float kBombTrailScale = 20.0f;
inline constexpr int kSeekerTurn = 900;
inline constexpr float kSeekerClimb = 6.0f;
inline constexpr float kSeekerAimZ = 15.0f;
inline constexpr int kLobbedFlight = 40;
inline constexpr int kLobbedApex = 20;
inline constexpr float kLobbedApexSquare = 400.0f;
inline constexpr float kLobbedHoming = 0.075f;
inline constexpr float kLobbedArcHeight = 60.0f;
inline constexpr int kHomingFlight = 25;
inline constexpr int kHomingApex = 12;
inline constexpr float kHomingApexSquare = 156.25f;
inline constexpr float kFlameDrag = 0.95f;
inline constexpr float kFlameClimb = 0.9f;
inline constexpr int kSpinPerTick = 100;

// Drawing. A part low on hit points (below a quarter) blinks red for a period, then shows shaded for as long;
// multi-part actors fade in, and every actor's shadow.
inline constexpr int kBlinkTicks = 15;
inline constexpr int kLowHitPointsShare = 4;
inline constexpr int kActorFadeInTicks = 30;
inline constexpr int kShadowFadeInTicks = 15;
// The play picture set's texture slots: flashes, glows, puffs and bubbles; blasts; 32-texel cells; fire.
inline constexpr int kFlashSlot = 12;
inline constexpr int kBlastSlot = 13;
inline constexpr int kCellSlot = 14;
inline constexpr int kFireSlot = 15;
inline constexpr float kTexel = 1.0f / 256.0f;

// Effects.
inline constexpr int kLastEffectType = 35;  // the types the drawing knows
inline constexpr float kFlashAtCamera = 0.25f;        // the screen flash of an effect at the camera
inline constexpr float kFlashFadeDistance = 2000.0f;  // so 500 units from the camera it gives none
inline constexpr float kSlowScrollShare = 0.2f;       // effects with a non-zero parameter move with a fifth

}  // namespace actors
