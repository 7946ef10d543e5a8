#pragma once
// Fixed numbers of the game-flow screens: fades, blinking, music and sounds, timers and the texts' places.

#include <cstdint>

#include "console/ConsoleConstants.h"

namespace screens {

// Fades: frames in and out, and the longer ones of the play screen on the last two courses.
inline constexpr int kFadeInFrames = 10;
inline constexpr int kFadeOutFrames = 7;
inline constexpr int kLongFadeFrames = 30;
inline constexpr int kBlinkFrames = 20;  // shown 20 frames, hidden 20
inline constexpr int kMusicCheckFrames = 60;
inline constexpr int kMusicStopped = 2;  // what musicStatus answers when the music voice has stopped
inline constexpr double kClearDepth = 20000.0;  // OpenGL clamps it to 1
inline constexpr int kFullOpacity = 100;

// Texture sets of the screens: the power-on pictures, the aircraft select's and the play screens'.
inline constexpr int kPowerOnTextureSet = 16;
inline constexpr int kSelectTextureSet = 18;
inline constexpr int kPlayTextureSet = 19;

// Music numbers (music n plays board sound n + 80).
inline constexpr int kSelectMusic = 7;
inline constexpr int kClearMusic = 8;
inline constexpr int kContinueMusic = 10;
inline constexpr int kTitleMusic = 11;
inline constexpr int kBossMusicBase = 12;
// Sounds the screens start themselves.
inline constexpr int kCursorSound = 50;
inline constexpr int kConfirmSound = 51;
inline constexpr int kIntroSound = 52;
inline constexpr int kJoinSound = 56;

inline constexpr int kPlayers = 2;     // the slots a person plays
inline constexpr int kAircraft = console::kAircraftCount;
inline constexpr int kMainCourses = 6;  // courses 0..5 have an intro, a clear sequence and their own music
inline constexpr int kNoOwner = -1;

// Text colours.
inline constexpr float kCoinTextRed = 1.0f;
inline constexpr float kCoinTextGreenBlue = 0.5f;

// Title.
inline constexpr int kTitleWait = 450;
inline constexpr int kLogoPhaseEnd = 100;  // the logo counter's last value; a phase is 101 frames
inline constexpr int kLogoRiseEnd = 19;
inline constexpr int kLogoHoldEnd = 80;
inline constexpr float kLogoSteps = 20.0f;
inline constexpr int kTitleLogoSlot = 20;  // then 21
inline constexpr int kTitleBackdrops = 8;
inline constexpr int kSwayRange = 300;
inline constexpr float kSwayLimit = 300.0f;
inline constexpr float kSwayBase = 0.3f;
inline constexpr float kYawSwayFactor = 3.0f;
inline constexpr float kPitchSwayFactor = 5.0f;
inline constexpr float kTitleCameraDistance = 300.0f;
inline constexpr float kTitleCameraHeight = 50.0f;
inline constexpr float kTitlePitch = 300.0f;
inline constexpr float kTitleYaw = 1800.0f;
inline constexpr int kPictureHalf = 128;

// Aircraft select.
inline constexpr int kSelectWait = 270;
inline constexpr float kFreeBrightness = 0.2f;
inline constexpr float kTakenBrightness = 1.0f;
inline constexpr float kBrightnessEase = 0.25f;
inline constexpr float kWindowDistance = 100.0f;
inline constexpr float kDistanceEase = 0.075f;
inline constexpr float kWindowSlide = 0.5859375f;

// Play.
inline constexpr int kBannerFrames = 150;
inline constexpr float kPitchClamp = 850.0f;
inline constexpr int kBombPullBackEnd = 15;
inline constexpr float kShakeHeight = 5.0f;
inline constexpr double kShakeSpin = 1234567.0;

// Player flow.
inline constexpr int kChoosingFrames = 150;
inline constexpr int kContinueFrames = 629;
inline constexpr int kBombSkip = 30;
inline constexpr int kNameEntryFrames = 600;
inline constexpr int kGameOverFrames = 60;
inline constexpr int kShownSecond = 30;  // the player texts count seconds of 30 frames
inline constexpr int kNameLetters = console::kRankingNameLetters;
inline constexpr char kBlankLetter = '_';
inline constexpr char kBackLetter = '^';

// Stage intro.
inline constexpr int kIntroFrames = 210;
inline constexpr int kIntroCueFrame = 70;
inline constexpr int kSlideEntries = 32;
inline constexpr int kSlideAlternating = 7;  // entries 0..6 alternate about the centre
inline constexpr int kTypeFrames = 5;
inline constexpr int kTitleBufferSize = 256;
inline constexpr int kIntroPresets = 4;
inline constexpr double kIntroEyeStepFactor = 2.0 * 105.0;
inline constexpr double kIntroEyeZ = 20000.0;

// Stage clear.
inline constexpr int kEmblemStart = 45;
inline constexpr int kBossFinishFrame = 45;
inline constexpr int kClearFrames = 180;
inline constexpr int kClearSkipAfter = 90;
inline constexpr float kEmblemGrey = 0.8f;
inline constexpr float kClearEyeStepFactor = 2.0f * 90.0f;

// Attract demo.
inline constexpr float kChaseDistance = 50.0f;
inline constexpr float kChaseHeight = 20.0f;
inline constexpr float kChaseFollow = 0.005f;  // the share of the way the chase camera turns toward the ship
inline constexpr int kChaseBannerX = 160;      // the same place in both resolutions
inline constexpr int kChaseBannerY = 74;
inline constexpr int kRankingRowsShown = 10;

// Mode select.
inline constexpr int kModeSelectTextureSet = 17;
inline constexpr int kModeSelectTimeout = 600000;
inline constexpr float kModeSelectGrey = 0.2f;
inline constexpr float kBackBandGrey = 0.77f;
inline constexpr int kBackBandValue = 40;
inline constexpr int kFrontBandValue = 60;
inline constexpr int kBandScroll = 3;

// Ending.
inline constexpr int kEndingCourse = 4;
inline constexpr int kEndingMusic = 9;
inline constexpr int kEndingFadeInFrames = 30;
inline constexpr int kEndingFadeOutFrames = 150;
inline constexpr int kYawWobbleRange = 100;  // tenths of a degree either way
inline constexpr int kPitchWobbleRange = 50;
inline constexpr double kWobbleFactor = 2.0;
inline constexpr double kWobbleBase = 0.3;
inline constexpr int kRollUnitWidth = 400;  // a unit is width / 400, at least 1: the view narrows by units
inline constexpr int kViewShrink = 3;
inline constexpr int kRollFireBoost = 4;
inline constexpr int kRollEndLow = 960;  // the roll offset, in units, at which the last line has left the top
inline constexpr int kRollEndHigh = 1680;
inline constexpr int kRollLineHeightLow = 8;
inline constexpr int kRollLineHeightHigh = 14;
inline constexpr int kRollMarginLow = 8;  // from the middle of the screen
inline constexpr int kRollMarginHigh = 11;
inline constexpr double kEndingCameraDistance = 60.0;
inline constexpr double kEndingCameraLift = 10.0;
inline constexpr float kEndingPitch = 50.0f;
inline constexpr float kEndingYaw = 1800.0f;  // from behind, and a little to the side
inline constexpr float kEndingYawSide = 50.0f;
// The name entries: player 1's at (12, 4), player 2's at (width - 168, 4), in both layouts.
inline constexpr int kEndingAnchorX = 12;
inline constexpr int kEndingAnchorRight = 168;
inline constexpr int kEndingAnchorY = 4;

}  // namespace screens
