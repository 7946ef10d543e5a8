#pragma once
// Fixed sizes and fixed values of the stage world: the course record, the terrain matrix, the path ring, the
// render lists and the start values of a player.

#include <cstdint>

namespace stage {

// The course record and its lists; the file of course k is numbered k + 1.
inline constexpr const char* kCourseFileFormat = "Stage\\Course%d.dat";
inline constexpr int kCourseCommandCapacity = 400;
inline constexpr int kPlacementCapacity = 2000;
inline constexpr int kSpawnCapacity = 1000;
inline constexpr int kCourseImageBytes = 80976;
inline constexpr int kCourseImageWords = kCourseImageBytes / 2;  // 40488 16-bit values in the course file

// Course file tokens: a 32-bit word, or the marker followed by a value word and a 32-bit count.
inline constexpr std::uint32_t kCourseRunMarker = 0x7FFFFFFF;
inline constexpr std::int64_t kCourseRunCap = 0x7FFFFFFF;

// The terrain matrix: a floor and a ceiling per cell of 20 x 20 course units, 40 columns across x -400..400 and
// 10000 rows along z 0..200000.
inline constexpr int kMatrixRows = 10000;
inline constexpr int kMatrixColumns = 40;
inline constexpr int kMatrixCells = kMatrixRows * kMatrixColumns;
inline constexpr int kMatrixValues = 2 * kMatrixCells;  // floors row by row, then ceilings row by row
inline constexpr float kMatrixCellSize = 20.0f;
inline constexpr float kMatrixHalfWidth = 400.0f;
inline constexpr std::int16_t kOpenFloor = -20000;
inline constexpr std::int16_t kOpenCeiling = 20000;  // 20000 means no ceiling
// Matrix file tokens: a 16-bit word, or the marker followed by a value and a signed 16-bit count.
inline constexpr std::uint16_t kMatrixRunMarker = 0x8000;
inline constexpr int kMatrixRunCap = 0x7FFF;
// Floor lookups answer 0 outside this open interval of course z.
inline constexpr float kFloorLookupNearZ = 20000.0f;
inline constexpr float kFloorLookupFarZ = 200000.0f;

// Both file decoders read their tokens in blocks of this many words.
inline constexpr int kCodecBlockWords = 1024;

// Highest course command code that does something; codes 1..38 have names.
inline constexpr int kLastCommandCode = 40;
inline constexpr int kLastNamedCommandCode = 38;

// Indices a course file may name.
inline constexpr int kObjectCount = 600;
inline constexpr int kActorTypeCount = 100;
inline constexpr int kPatternCount = 500;

// The world's fixed-size arrays.
inline constexpr int kCloudCount = 484;
inline constexpr int kGroundGridPoints = 576;  // 21 x 21 used, rows of 24
inline constexpr int kValleyProfilePoints = 72;
inline constexpr int kPathRingSize = 20002;  // indexed by step modulo 20001; the last entry is not used
inline constexpr int kPathRingSteps = 20001;

// The ring index of a course step. Every path lookup goes through it: the modulo is taken non-negative, so a step
// behind the course start still lands inside the ring.
inline constexpr int pathIndex(int step)
{
    return ((step % kPathRingSteps) + kPathRingSteps) % kPathRingSteps;
}

// Course z is held to this range before it becomes a step, so that no coordinate overflows the int conversion.
inline constexpr float kCourseZLimit = 1.0e9f;

// The course: the set-up lays steps 0..20000 and puts the camera at step 10000; from then on the path is laid 10000
// steps ahead of the camera and forgotten 10000 steps behind it.
inline constexpr int kCourseSetUpSteps = 20000;
inline constexpr int kCourseStartStep = 10000;
inline constexpr int kCourseAhead = 10000;
inline constexpr float kPathStepLength = 2.0f;  // world units a step
inline constexpr float kPathHeightEase = 0.02f;
inline constexpr float kPathYawEase = 0.001f;
inline constexpr int kTurnEverySteps = 16;       // the set-up adds the turn every 16 steps, the course every 16 ticks
inline constexpr int kSpeedRampEverySteps = 20;  // likewise for one unit of speed toward the target
inline constexpr int kStartHeightPercent = 50;
inline constexpr int kFrameCounterPeriod = 10000;

// Fog density by fog level 0..4; the course eases toward the level of its current step a thousandth a step.
inline constexpr int kFogLevels = 5;
inline constexpr float kFogDensityByLevel[kFogLevels] = {0.0f, 1.571e-5f, 2.623e-5f, 1.162e-4f, 5.0e-4f};
inline constexpr float kFogEase = 0.001f;

inline constexpr float fogDensityOfLevel(int level)
{
    return kFogDensityByLevel[level < 0 ? 0 : level >= kFogLevels ? kFogLevels - 1 : level];
}

// The course camera at the set-up, and its eases.
inline constexpr float kStartCameraPitch = 200.0f;
inline constexpr float kCourseCameraDistance = 150.0f;
inline constexpr float kSideCameraDistance = 250.0f;
inline constexpr float kCameraEase = 0.05f;
inline constexpr float kCourseLateralYawFactor = 200.0f;
inline constexpr float kBossLateralYawFactor = 100.0f;
inline constexpr float kCameraAngleLimit = 300.0f;  // climb pitch and turn bank
inline constexpr float kCameraPitchLimit = 900.0f;
inline constexpr float kFlightBoxShrink = 0.9f;
inline constexpr float kFlightStepXY = 0.033333335f;
inline constexpr float kFlightStepZ = 0.03666667f;
inline constexpr float kHitRadiusScale = 1.5f;
inline constexpr float kActiveReach = 2000.0f;  // course z ahead of the camera's step where actors act and shots hit
// The aim divides by 1.5 - depth x depth factor; a ship appearing while the camera looks steeply up would bring it
// to 0, so it is held at this least value.
inline constexpr float kLeastAimDivisor = 0.05f;

// View kinds.
inline constexpr int kCourseView = 0;
inline constexpr int kSideView = 1;
inline constexpr int kBossView = 2;
inline constexpr int kBossViewAge = 15;    // the boss view begins once the boss is older than this
inline constexpr int kBossFacingAge = 210;  // until then the camera turns toward the boss

// Dynamic rank.
inline constexpr int kRankEveryTicks = 30;
inline constexpr int kRankTicksPerStep = 3600;
inline constexpr int kHighestRank = 4;
inline constexpr int kFirstStageHighestRank = 1;

// The ground: a ring of 21 rows of 21 columns (c = -10..10), rows 1000 steps apart, laid out in rows of 24.
inline constexpr int kGroundRows = 21;
inline constexpr int kGroundColumns = 21;
inline constexpr int kGroundReach = 10;  // columns either side of the course line
inline constexpr int kGroundRowStride = 24;
inline constexpr int kGroundRowSteps = 1000;
inline constexpr float kSquareCellSize = 2000.0f;
inline constexpr std::int32_t kObjectCellBit = 1;
inline constexpr std::int32_t kCloudCellBit = 2;

// The index of ground vertex (row, column c).
inline constexpr int groundIndex(int row, int c)
{
    return row * kGroundRowStride + c + kGroundReach;
}

// The sea's tables: a wave height for each of 90 phases, and a phase and a damping for each of 21 x 21 wave points.
inline constexpr int kWavePhases = 90;
inline constexpr int kWaveRows = 21;
inline constexpr int kWaveColumns = 21;
inline constexpr int kSeaLatticePoints = 16;

// The matrix tool's cells: 40 across, at course x = k x 20 + 10 for k = -20..19.
inline constexpr int kMatrixToolFirstCell = -20;
inline constexpr int kPitchTableSize = 901;
inline constexpr int kRenderListCapacity = 4000;
inline constexpr int kPlayerSlots = 3;
inline constexpr int kScoreThresholdCount = 12;
inline constexpr int kOptionTrailLength = 25;
inline constexpr int kOptionSlots = 7;

// Start values of a player (lives, game-mode-1 counter, bombs) and the score thresholds: seven power levels, then
// five extends.
inline constexpr int kStartLives = 3;
inline constexpr int kStartCounter = 6000;
inline constexpr int kStartBombs = 3;
inline constexpr std::int32_t kScoreThresholds[kScoreThresholdCount] = {
    6000, 15000, 35000, 60000, 80000, 100000, 140000, 300000, 700000, 1000000, 2000000, 3000000,
};

inline constexpr int kDefaultZoom = 50;

// A second of game time: the ticks of the time displays, the play screen's time limit and the boss's bonus limit.
inline constexpr std::int32_t kTicksPerSecond = 32;

// The stage renderer. The view distance is the zoom (after the stage's limit) times this over 100.
inline constexpr float kViewDistancePerZoom = 14400.0f;
inline constexpr float kSideViewZoom = 10.0f;
inline constexpr float kSideViewZoomWave = 20.0f;  // the side view on stage 3
inline constexpr int kWaveStage = 3;
inline constexpr float kFogEnableDensity = 3.142e-6f;  // thinner fog is left off
// Eye-space depths at or nearer than this are not drawn.
inline constexpr float kNearestRecordDepth = 18.0f;
// Levels of detail step at 20 radii, then 3 and 9 times that, each step at most this far.
inline constexpr float kLevelRadii = 20.0f;
inline constexpr float kLevelStepLimit = 5000.0f;
// A sphere that reaches the eye plane is kept while it lies within this many radii of the view axis.
inline constexpr float kEyePlaneReach = 1.2f;
// The translucent triangles the drawn objects may defer in one frame.
inline constexpr int kCaptureCapacity = 4000;
// The key lists: every cloud and sprite; every plate; the captured and the world-space strips.
inline constexpr int kSpriteKeyCapacity = kCloudCount + kRenderListCapacity;
inline constexpr int kPlateKeyCapacity = kRenderListCapacity;
inline constexpr int kStripKeyCapacity = kCaptureCapacity + kRenderListCapacity;
// Shadows lie this far above the matrix floor, each later one a little higher than the one before.
inline constexpr float kShadowClearance = 5.0f;
inline constexpr float kShadowLift = 0.01f;
inline constexpr float kShadowAlphaDivisor = 5.0f;
// Texture slots the renderer binds itself.
inline constexpr int kHorizonBandSlot = 3;
inline constexpr int kShadowSlot = 17;
// The adaptive zoom (never switched on): its rate's bounds, step and the smallest zoom.
inline constexpr int kZoomRateLimit = 60;
inline constexpr float kZoomStep = 0.0001f;
inline constexpr float kMinimumAdaptiveZoom = 40.0f;

// Stage loading.
inline constexpr int kStageCount = 8;
inline constexpr int kStage0PlayStartStep = 24000;
inline constexpr int kStage1PlayStartStep = 24500;
inline constexpr double kLightShadeFactor = 0.67;
inline constexpr double kShipRadiusFactor = 0.5;
inline constexpr double kShipRadiusShrink = 0.7;
inline constexpr int kCloudStrips = 4;  // the cloud image holds four horizontal strips, one per cloud kind
// Objects fall into three groups of 200 for the group mode: 0..199, 200..399, 400..599.
inline constexpr int kObjectGroupSize = 200;
// Cloud heights beyond this are treated as this before the altitude bound is converted to an int.
inline constexpr double kCloudHeightLimit = 1.0e6;

}  // namespace stage
