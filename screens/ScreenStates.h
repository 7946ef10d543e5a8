#pragma once
// What each screen carries from frame to frame, one record per screen, owned by the Console. A screen's set-up step
// sets what it uses again; everything else keeps its value from the last visit.

#include <cstdint>

#include "engine/Vector.h"
#include "screens/Fade.h"
#include "screens/ScreenConstants.h"

namespace screens {

// The sub-states of the title and of the mode select, which traces read too: the title's logo pictures cover the
// whole screen, and the mode select fades by its sub-state.
namespace title {
enum Step : std::int32_t { kSetUp, kFirstLogo, kSecondLogo, kRunning, kLeaving };
}
namespace modeselect {
enum Step : std::int32_t { kSetUp, kFadingIn, kChoosing, kFadingOut, kLeaving };
}

// The camera of a 3-D picture: where it stands, the unit direction it looks in, and up.
struct Camera {
    engine::Vector3 eye;
    engine::Vector3 direction;
    engine::Vector3 up;
};

struct TitleScreen {
    std::int32_t nextState;  // -1: the aircraft select
    std::int32_t backdrop;
    std::int32_t lastDemoSound;
    Fade fade;
    std::int32_t frameCounter;
    std::int32_t logoCounter;
    float logoBrightness;
    Camera camera;
    float yawSway;  // tenths of a degree
    std::int32_t yawFalling;
    float pitchSway;
    std::int32_t pitchFalling;
    std::int32_t joined;
};

struct AircraftSelectScreen {
    std::int32_t owner[kAircraft];  // the player holding each aircraft, -1 free
    std::int32_t confirmed[kPlayers];
    std::int32_t allConfirmed;
    std::int32_t joinedCount;
    float brightness[kAircraft];
    float brightnessTarget[kAircraft];
    float distance[kAircraft];
    float distanceTarget[kAircraft];
    Fade fade;
    std::int32_t frameCounter;
    std::int32_t savedWidth;
    std::int32_t savedHeight;
    Camera camera;
};

struct PlayScreen {
    std::int32_t nextState;  // -1: none, which leaves to the title
    Fade fade;               // fadeOut is the leaving flag
    std::int32_t frameCounter;
    std::int32_t owner[kAircraft];
    std::int32_t lastAircraft[kPlayers];
    // The name entry: three letters, the cursor 0..2 (3: complete) and the ranking place shown.
    char nameLetters[kPlayers][kNameLetters];
    std::int32_t nameCursor[kPlayers];
    std::int32_t rankPosition[kPlayers];
    // The credits and coins seen on each player's last continue frame: a coin restarts that player's countdown.
    std::int32_t rememberedCredits[kPlayers];
    std::int32_t rememberedRemainder[kPlayers];
    std::int32_t continueOverlay;
    std::int32_t continueMusic;
    std::int32_t someoneFlying;
    std::int32_t bannerTimer;  // -1 idle, 0..150 while a view banner shows
    std::int32_t anchorX[kPlayers];
    std::int32_t anchorY[kPlayers];
    Camera camera;
    std::int32_t recordedFrames;  // the demo recorder's frames, 0..450
};

struct StageIntroScreen {
    Fade fade;  // fadeOut is the leaving flag
    std::int32_t frameCounter;
    std::int32_t slideIndex;  // 31 down to 0
    std::int32_t typingCounter;
    std::int32_t slideX[kSlideEntries];
    char title[kTitleBufferSize];
    char typed[kTitleBufferSize];
    engine::Vector3 eye;
    engine::Vector3 aim;
    engine::Vector3 up;
};

struct StageClearScreen {
    Fade fade;  // fadeOut is the leaving flag
    std::int32_t frameCounter;
    std::int32_t emblem;  // -1 hidden, else 45 down to 0
    std::int32_t cameraPlaced;
    engine::Vector3 eye;
    engine::Vector3 offset;
    engine::Vector3 direction;
    engine::Vector3 up;
};

struct EndingScreen {
    Fade fade;  // fadeOut is the leaving flag
    std::int32_t frameCounter;
    // Each player's name entry: 4 while a name is to be entered, else 0; done once the last letter is passed.
    std::int32_t entryState[kPlayers];
    std::int32_t done[kPlayers];
    char nameLetters[kPlayers][kNameLetters];
    std::int32_t nameCursor[kPlayers];
    std::int32_t rankPosition[kPlayers];  // 10 when the other player's entry pushed this one off the table
    float yawWobble;  // tenths of a degree
    std::int32_t yawFalling;
    float pitchWobble;
    std::int32_t pitchFalling;
    std::int32_t unit;
    std::int32_t rollOffset;
    std::int32_t viewWidth;
    // The screen's size at set-up: the narrowed view changes the Console's viewport during each frame.
    std::int32_t screenWidth;
    std::int32_t screenHeight;
    std::int32_t anchorX[kPlayers];
    std::int32_t anchorY[kPlayers];
    Camera camera;
};

}  // namespace screens
