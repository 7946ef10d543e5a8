/*
 * Chooses player 1's input word for each running frame from the ship's position and the terrain
 * matrix. pilotStyle fixes one recording's sway, and pilotWord reads it each frame. pilotWord asks
 * laneBlocked about a row of candidate lanes across the course, steers toward the chosen one, and
 * adds lean, fire and bomb bits from the frame count. Nothing is random and nothing carries over
 * between calls, so the same world and frame always give the same word.
 */
#include "tools/demorecorder/DemoPilot.h"

#include <cmath>

#include "platform/InputMap.h"

namespace demorecorder {

namespace {

// Local names for the input bits that make up the word pilotWord returns.
constexpr std::uint32_t kLeft = platform::kInputLeft, kUp = platform::kInputUp, kRight = platform::kInputRight,
                        kDown = platform::kInputDown, kFire = platform::kInputFire, kBomb = platform::kInputBomb;

// How far ahead in z each lane is probed, both when choosing a lane and when measuring the longest
// clear run.
constexpr float kLookAhead = 480.0f;  // course units: about a second of flight
// Spacing of the probes forward and of the candidate lanes across. From -320 to 320 this gives 33
// lanes.
constexpr float kProbeStep = 20.0f;   // one matrix cell
// Each z step probes three points: the lane's x and 30 units to either side.
constexpr float kShipMargin = 30.0f;  // either side of the ship's middle
constexpr float kLaneLimit = 320.0f;
// The stick stays centred while the target is within 12 units of the ship, so it does not flip
// left and right on small differences.
constexpr float kDeadBand = 12.0f;
// The bomb is held for 4 frames, starting at the style's bombFrame.
constexpr int kBombFrames = 4;
constexpr double kTwoPi = 6.283185307179586;

}  // namespace

// Spreads the phases out so recordings differ. Each variant of a course moves the phase by 37
// frames and each attempt by 30. Variants 0, 1 and 2 sway with periods of 100, 120 and 140 frames.
// Attempts below kPilotAttempts / 2 (0 to 3) sway 120 units and the rest 60. bombFrame keeps its
// default of 220.
PilotStyle pilotStyle(int course, int variant, int attempt)
{
    PilotStyle style;
    style.weavePhase = 37 * (course * kRecordingsPerCourse + variant) + 30 * attempt;
    style.weaveWidth = attempt < kPilotAttempts / 2 ? 120.0f : 60.0f;
    style.weavePeriod = 100 + 20 * variant;
    return style;
}

// Probes z, z + 20 and so on up to z + ahead, at three x offsets each. With ahead 480 that is 25
// steps, or 75 probes. With ahead 0 only z itself is probed.
bool laneBlocked(const stage::Stage& stage, float x, float y, float z, float ahead)
{
    for (float dz = 0.0f; dz <= ahead; dz += kProbeStep) {
        for (const float dx : {-kShipMargin, 0.0f, kShipMargin}) {
            if (stage.hitMatrix.touches(x + dx, y, z + dz))
                return true;
        }
    }
    return false;
}

std::uint32_t pilotWord(const stage::Stage& stage, int frame, const PilotStyle& style)
{
    const actors::Actor& ship = stage.ships[0];
    const engine::Vector3& at = ship.position;
    // The sway is a sine over weavePeriod frames, shifted by weavePhase, that gives the x the
    // pilot would like to reach.
    const double phase = kTwoPi * static_cast<double>(frame + style.weavePhase) / style.weavePeriod;
    const float wanted = style.weaveWidth * static_cast<float>(std::sin(phase));

    // The clear lane nearest to the weave's wish; with none, the one the ground blocks furthest ahead.
    float target = at.x;
    float best = 1e9f;
    for (float x = -kLaneLimit; x <= kLaneLimit; x += kProbeStep) {
        if (laneBlocked(stage, x, at.y, at.z, kLookAhead))
            continue;
        // Cost is the distance from the wish plus half the distance from where the ship is now.
        // With wanted 100 and the ship at 0, lane 100 costs 50 and lane 60 costs 70, so a clear
        // wish wins. Strict < keeps the lowest x on ties.
        const float cost = std::fabs(x - wanted) + 0.5f * std::fabs(x - at.x);
        if (cost < best) {
            best = cost;
            target = x;
        }
    }
    // best still at its start value means every lane was blocked. Each lane is then walked forward
    // cell by cell until it is blocked, and the one with the longest clear run wins. longest
    // starts at -1 so the first lane is always taken, and strict > keeps the leftmost on ties.
    if (best == 1e9f) {
        float longest = -1.0f;
        for (float x = -kLaneLimit; x <= kLaneLimit; x += kProbeStep) {
            float clear = 0.0f;
            while (clear < kLookAhead && !laneBlocked(stage, x, at.y, at.z + clear, 0.0f))
                clear += kProbeStep;
            if (clear > longest) {
                longest = clear;
                target = x;
            }
        }
    }

    std::uint32_t word = 0;
    if (target < at.x - kDeadBand)
        word |= kLeft;
    else if (target > at.x + kDeadBand)
        word |= kRight;
    // Forward and back now and then: a lean of 20 frames in each 100.
    const int lean = (frame + style.weavePhase) % 100;
    // With weavePhase 0: frames 30 to 49 of each 100 push up and frames 70 to 89 push down.
    if (lean >= 30 && lean < 50)
        word |= kUp;
    else if (lean >= 70 && lean < 90)
        word |= kDown;
    // Bursts of six frames with three between.
    if (frame % 9 < 6)
        word |= kFire;
    // For the 4 bomb frames fire is cleared, so the bomb frames never carry fire.
    if (frame >= style.bombFrame && frame < style.bombFrame + kBombFrames) {
        word |= kBomb;
        word &= ~kFire;
    }
    return word;
}

}  // namespace demorecorder
