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

// Player ships.
inline constexpr std::int32_t kMaxShipLife[kShipCount] = {80, 80, 80};  // by ship type
inline constexpr int kAppearTicks = 30;         // the appearance ends on the tick that finds its timer here
inline constexpr int kAppearSoundTick = 1;
inline constexpr int kAppearSound = 52;
inline constexpr float kAppearDepth = 0.5f;     // the view depth the appearing ship glides toward
inline constexpr float kAppearGlide = 0.05f;
inline constexpr float kStartViewX = 0.5f;      // player 0 at -x, player 1 at +x
inline constexpr float kStartViewZ = 1.5f;
inline constexpr int kInvulnerableTicks = 150;  // the blinking start of a flight
inline constexpr int kSettledFlightTimer = 151;
inline constexpr int kDestroyedSmokeTicks = 30;
inline constexpr int kDestroyedFireTicks = 20;
inline constexpr int kDestroyedBlastTick = 30;
inline constexpr int kDestroyedTicks = 60;      // the tick that finds the timer above this respawns the ship
inline constexpr int kDestroyedBlastChance = 5;
inline constexpr int kTerrainDamage = 6;
inline constexpr int kHitEffect = 16;
inline constexpr int kShipDeathEffect = 19;
inline constexpr int kShipFireEffect = 29;
inline constexpr int kShipBlastEffect = 30;
inline constexpr float kShipEffectScale = 10.0f;      // effect scales are ten times the ship's radius
inline constexpr float kShipDeathEffectShare = 0.5f;
inline constexpr float kShipBlastEffectShare = 1.5f;
inline constexpr int kNoDeathBurstStage = 5;
inline constexpr float kStickDiagonal = 0.7071f;
inline constexpr int kTurningShipType = 1;   // pitches with the stick and turns on its own
inline constexpr int kTurningShipYawStep = 60;
inline constexpr int kFallingShipSpin = 200;
inline constexpr int kTurningShipFallSpin = 10;
inline constexpr int kSwingLimit = 200;      // the showcase roll swing of the option ship
inline constexpr float kSwingSpeed = 10.0f;

// Player weapons.
inline constexpr int kTopPowerLevel = 6;
inline constexpr int kPowerLevels = kTopPowerLevel + 1;
inline constexpr int kExtendThreshold = 7;  // the extend thresholds follow the seven power thresholds
inline constexpr int kExtendCount = 5;
inline constexpr int kPowerUpEffect = 35;
inline constexpr int kPowerUpSound = 53;
inline constexpr int kExtendSound = 24;
inline constexpr int kLaserShip = 0;   // main gun, lock-on missiles, charged laser, bomb ahead
inline constexpr int kModeShip = 1;    // three weapon modes switched by the bomb button
inline constexpr int kOptionShip = 2;  // options along its trail, bomb from behind
inline constexpr int kUnfiredShotTimer = 9999;
inline constexpr int kRestingBombTimer = -30;
inline constexpr int kGunBurstTicks = 20;
inline constexpr int kLaserGunSpacing = 3;
inline constexpr int kOptionGunSpacing = 5;
inline constexpr int kSparkleHeld = 10;     // charging sparkles once fire is held longer
inline constexpr int kLaserChargedHeld = 45;
inline constexpr int kChargedHeld = 35;
inline constexpr int kChargeEffectEvery = 4;
inline constexpr int kSparkleEffect = 26;
inline constexpr float kChargeScale = 1.5f;
inline constexpr float kModeChargeScale = 2.0f;
inline constexpr int kMuzzleFlashEffect = 2;
inline constexpr int kMissileFlashEffect = 3;
inline constexpr int kOptionFlashEffect = 5;
inline constexpr int kBombFlashEffect = 7;
inline constexpr int kLaserSegments = 13;
inline constexpr float kLaserSegmentSpacing = 100.0f;
inline constexpr int kLaserBombSound = 58;
inline constexpr int kOptionBombSound = 59;
inline constexpr int kHomingSound = 15;
inline constexpr int kRapidSound = 20;
inline constexpr int kBarrierSound = 21;
inline constexpr int kSubWeaponSixSound = 55;
inline constexpr int kSubWeaponSevenSound = 54;
inline constexpr int kBombTicksAhead = 10;   // the laser ship's bomb ends after its 11th tick
inline constexpr float kBombStepAhead = 200.0f * 0.5f;
inline constexpr int kBombTicksBehind = 75;  // the option ship's after its 76th
inline constexpr float kBombFlashTicks = 15.0f;
inline constexpr int kModeCount = 3;
inline constexpr int kRapidHeldLimit = 3;
inline constexpr int kRapidRestTicks = 15;
inline constexpr int kHomingTargetCycle = 12;
inline constexpr int kOptionChargeEnd = 45;
inline constexpr int kOptionChargeEvery = 3;
inline constexpr int kRearSpreadHeight = 50;
inline constexpr float kRearShotAhead = 100.0f;
inline constexpr float kRearYawFactor = 250.0f;
inline constexpr int kRearYawSpread = 160;
inline constexpr int kSubWeaponSixSpread = 120;
inline constexpr int kSubWeaponSevenPitchSpread = 1200;
inline constexpr int kSubWeaponSevenPitchLift = 900;
inline constexpr int kSubWeaponSevenYawSpread = 1800;
inline constexpr int kOptionTrailStep = 4;  // recorded positions between two options

// Shot types the ships fire.
inline constexpr int kOptionShipShot = 2;
inline constexpr int kOptionShot = 3;
inline constexpr int kOptionChargedShot = 4;
inline constexpr int kLaserBombShot = 8;
inline constexpr int kLaserSegment = 17;
inline constexpr int kLaserShipShots = 50;  // + power level, likewise below
inline constexpr int kRapidShots = 60;
inline constexpr int kBarrierShots = 70;

// Ship drawing.
inline constexpr int kOptionObject = 199;
inline constexpr int kChargedOptionObject = 516;
inline constexpr int kEscortObject = 3;
inline constexpr int kEscortShadowType = 3;  // the actor type whose shadow the escort casts
inline constexpr int kDrawnDestroyedTicks = 30;
inline constexpr int kOptionSpin = 150;
inline constexpr float kOptionShadowHalf = 5.0f;
inline constexpr float kOptionShadowUV[4] = {0.5625f, 0.8515625f, 0.66796875f, 0.95703125f};
inline constexpr float kEscortBehind = 300.0f;
inline constexpr float kShowcaseEscortBehind = 100.0f;
inline constexpr int kShowcaseEscortTilt = 50;

// Lock-on.
inline constexpr float kConeReach = 600.0256f;
inline constexpr float kConeNear = 5.0f;
inline constexpr float kConeWideSlope = 1.7321f;   // 60 degrees
inline constexpr float kConeNarrowSlope = 0.5774f;  // 30 degrees
inline constexpr float kConeScoreLimit = 150.0f;
inline constexpr float kConeNoScore = 20000.0f;
inline constexpr float kLaneHalfWidth = 50.0f;
inline constexpr float kLaneHalfHeight = 150.0f;
inline constexpr int kRandomTargetChoices = 5;
inline constexpr float kProjectionLimit = 2.0e9f;  // screen coordinates beyond it count as off the screen

}  // namespace actors
