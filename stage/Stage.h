#pragma once
// The world: one object inside the Console holding every game record of the engine, the stage and the actors as
// fixed member arrays, with the scalar state of the course, the camera, the render lists and the pools. Every
// in-game operation is a Stage method; nothing is allocated after construction.
//
// The members keep the documented declaration order. Every member starts at zero (the records' default
// constructors leave their fields alone, so each member is value-initialised here): several are read before any
// step writes them. The Stage holds pointers into itself and is never copied or moved; at about 9.5 MB it lives on
// the heap or in static storage, never on the stack.

#include <cstdint>

#include "actors/Actor.h"
#include "actors/ActorConstants.h"
#include "actors/ActorData.h"
#include "actors/Effect.h"
#include "actors/Shot.h"
#include "actors/TargetEntry.h"
#include "engine/Color.h"
#include "engine/DepthKey.h"
#include "engine/EngineLimits.h"
#include "engine/Lights.h"
#include "engine/Object.h"
#include "engine/Plate.h"
#include "engine/Shape.h"
#include "engine/Sprite.h"
#include "engine/Strip.h"
#include "engine/Texture.h"
#include "engine/Vector.h"
#include "platform/ErrorContext.h"
#include "stage/CourseCommand.h"
#include "stage/CourseRecords.h"
#include "stage/PlayerStatus.h"
#include "stage/RenderEntries.h"
#include "stage/StageConstants.h"
#include "stage/StageCourse.h"
#include "stage/StageHitCheckingMatrix.h"

namespace stage {

class Stage {
public:
    Stage() = default;
    virtual ~Stage() = default;
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // Power-on defaults, once, before any stage is loaded.
    void initialize();

    // Stage loading.
    void loadTextureSet(int set);
    void loadStage(int k);
    void loadStageExtraTexture(int k);
    void setObjectGroupMode(int mode);
    void lightObjects();
    void setFogColor(const engine::Color& color);
    void setFogRange(float start, float end);
    void setFogDensity(float density);
    void enableFog();
    void setLight(const engine::ParallelLight& stageLight);
    void clearRenderLists();
    std::int32_t* objectFixedColorAddress(int i) { return &objects[i].fixedColor; }
    std::int32_t objectFixedColor(int i) const { return objects[i].fixedColor; }
    float shapeRadius(int i) const { return shapes[i].radius; }

    // The terrain floor under a course point: 0 unless 20000 < z < 200000, else the floor of its matrix cell.
    float floorHeightAt(const engine::Vector3& point) const;

    // The actor pool.
    void createActor(int i, const ActorSpawn& spawn);
    void spawnActor(const ActorSpawn& spawn);
    void freeActor(int i);
    void clearActors();

    // The shot type's row at the current rank.
    const actors::ShotType& shotTypeRow(int type) const;

    // Course path and course commands.
    void initCourse(int mode);
    void executeCourseCommand(int code);
    engine::Vector3 courseToWorld(const engine::Vector3& point) const;
    engine::Vector3 worldToCourse(const engine::Vector3& point) const;
    void courseToWorldAndYaw(const engine::Vector3& point, engine::Vector3& world, int& yaw) const;
    float valleyHeightAt(const engine::Vector3& point) const;
    void clearSceneryRandom() { sceneryRandomCounter = 0; }

    // Course tick and camera.
    void updateCourse();
    void updateCameraFrame();
    const PlayerStatus& playingStatus(int i) const { return playerStatuses[playingPlayers[i]]; }

    // Course step and the scenery generators: one init, update and draw per ground.
    int randomTableNext(int n);
    void advanceCourseStep();
    void submitPlacements();
    void initValleyScenery();
    void updateValleyScenery();
    void drawValleyScenery();
    void initPlainScenery();
    void updatePlainScenery();
    void drawPlainScenery();
    void initChasmScenery();
    void updateChasmScenery();
    void drawChasmScenery();
    void initWaveScenery();
    void updateWaveScenery();
    void drawWaveScenery();
    void initHighlandScenery();
    void updateHighlandScenery();
    void drawHighlandScenery();
    void initTunnelScenery();
    void updateTunnelScenery();
    void drawTunnelScenery();
    void initSkyScenery();
    void updateSkyScenery();
    void drawSkyScenery();
    void initGorgeScenery();
    void updateGorgeScenery();
    void drawGorgeScenery();
    // The generator that scenerySelector names; a selector outside 0..7 runs none.
    void initScenery();
    void updateScenery();

    // Stage renderer.
    void drawStage(const engine::Vector3& eyePoint, const engine::Vector3& viewDirection,
                   const engine::Vector3& upVector);
    void drawCourse();
    // Sets this frame's zoom by the view kind and returns the view distance it gives on this stage.
    float chooseZoom();
    // The zoom by the frame pacing (only with zoomAdaptive 1, never set).
    void adaptZoom();
    // The frame's parts, in drawing order; modelView turns world coordinates into eye space.
    void drawSky();
    void drawDrawEntries(const float* modelView, float viewDistance);
    void drawShadows();
    void drawDepthSorted(const float* modelView, float viewDistance);
    // The grid-and-matrix overlay of the course (only with debugOverlay 1, never set).
    void drawDebugOverlay();

    // Player ships.

    // Player weapons.

    // Player ship drawing.

    // Lock-on pickers and the lock-on list.

    // Actor spawning, removal and deaths.

    // Pattern interpreter and fire programs.

    // Actor drawing.

    // Shots.

    // Shot drawing.

    // Effects.

    static const platform::ErrorContext errors;

    std::int32_t debugOverlay{};
    engine::Texture textures[engine::kTextureSlots]{};
    std::int32_t textureMipmap{};
    std::int32_t textureLinear{};
    std::int32_t textureSet{};
    engine::Vector3 vertexPool[engine::kVertexPoolSize]{};
    std::int32_t vertexCount{};
    engine::Vector3 normalPool[engine::kNormalPoolSize]{};
    std::int32_t normalCount{};
    std::int32_t vertexIndexPool[engine::kCornerPoolSize]{};
    std::int32_t normalIndexPool[engine::kCornerPoolSize]{};
    std::int32_t textureIdPool[engine::kTextureIdPoolSize]{};
    engine::Vector2 uvPool[engine::kCornerPoolSize]{};
    std::int32_t indexCount{};
    engine::Shape shapes[engine::kShapeCount]{};
    engine::Color colorPool[engine::kColorPoolSize]{};
    std::int32_t colorCount{};
    engine::Object objects[engine::kShapeCount]{};
    StageCourse course{};
    std::int32_t stageIndex{};
    std::int32_t gameMode{};
    engine::Vector3 patternPoints[actors::kPatternPointCapacity]{};
    float patternValuesA[actors::kPatternPointCapacity]{};
    float patternValuesB[actors::kPatternPointCapacity]{};
    actors::PatternPointState pointStates[actors::kPointStateCapacity]{};
    std::int32_t patternPointCount{};
    actors::Pattern patterns[actors::kPatternCount]{};
    std::int32_t extraTextureStage{};
    actors::Actor* boss{};
    engine::Color skyTopColor{};
    engine::Color skyHorizonColor{};
    engine::Color skyMiddleColor{};
    std::int32_t fogOn{};
    engine::Color fogColor{};
    float fogStart{};
    float fogEnd{};
    float fogDensity{};
    engine::ParallelLight light{};
    float cloudWidth{};
    float cloudHeight{};
    float cloudBase{};
    engine::Sprite clouds[kCloudCount]{};
    std::int32_t cloudStart{};
    std::int32_t cloudCount{};
    engine::Vector3 groundGrid[kGroundGridPoints]{};
    engine::Color groundColors[kGroundGridPoints]{};
    std::int32_t cellFlags[kGroundGridPoints]{};
    float cellValues[kGroundGridPoints]{};
    engine::Color groundBaseColor{};
    engine::Vector3 valleyProfile[kValleyProfilePoints]{};
    std::int32_t horizonBand{};
    PlayerStatus playerStatuses[kPlayerSlots]{};
    std::int32_t playingPlayers[kPlayerSlots]{};
    std::int32_t playingShipCount{};
    std::int32_t startLives{};
    std::int32_t startCounter{};
    std::int32_t startBombs{};
    std::int32_t scoreThresholds[kScoreThresholdCount]{};
    std::int32_t scenerySelector{};
    const CourseCommand* commands{};
    std::int32_t commandCount{};
    SceneryPlacement placements[kPlacementCapacity]{};
    std::int32_t placementCount{};
    ActorSpawn spawns[kSpawnCapacity]{};
    std::int32_t spawnCount{};
    std::int32_t sideViewYaw{};
    std::int32_t commandIndex{};
    std::int32_t yawSum{};
    std::int32_t turn{};
    std::int32_t speed{};
    std::int32_t targetSpeed{};
    std::int32_t heightPercent{};
    std::int32_t objectPercent{};
    std::int32_t cloudPercent{};
    std::int32_t fogLevel{};
    std::int32_t event{};
    std::int32_t cameraMode{};
    std::int32_t bossMode{};
    std::int32_t stageEnd{};
    std::int32_t eventTimer{};
    std::int32_t stepsThisTick{};
    std::int32_t courseHalt{};
    std::int32_t stepModifier{};
    std::int32_t playStartStep{};
    std::int32_t courseTicks{};
    float courseFogDensity{};
    float heightSlope{};
    engine::Vector3 path[kPathRingSize]{};
    float pathYaw[kPathRingSize]{};
    std::int32_t pathSpeed[kPathRingSize]{};
    std::int32_t pathHeight[kPathRingSize]{};
    std::int32_t pathObject[kPathRingSize]{};
    std::int32_t pathCloud[kPathRingSize]{};
    std::int32_t pathFog[kPathRingSize]{};
    std::int32_t pathEvent[kPathRingSize]{};
    std::int32_t pathCamera[kPathRingSize]{};
    std::int32_t currentStep{};
    std::int32_t ringBack{};
    std::int32_t ringFront{};
    std::int32_t rowPhase{};
    std::int32_t sceneryRandomCounter{};
    std::int32_t placementFirst{};
    std::int32_t placementLast{};
    std::int32_t spawnNext{};
    engine::Vector3 coursePosition{};
    engine::Vector3 cameraReference{};
    float aimX{};
    float aimY{};
    std::int32_t flyScramble{};
    float heading{};
    float cameraYaw{};
    float cameraPitch{};
    float cameraDistance{};
    float headingDelta{};
    float heightDelta{};
    float climbPitchTarget{};
    float climbPitch{};
    float turnBankTarget{};
    float turnBank{};
    float pitchTable[kPitchTableSize]{};
    float flightBoxX{};
    float flightBoxY{};
    float flightBoxZ{};
    float flightStepX{};
    float flightStepY{};
    float flightStepZ{};
    float flightDepthFactor{};
    float lateralYawFactor{};
    engine::Vector3 scroll{};
    float headingTurn{};
    std::int32_t viewKind{};
    std::int32_t bannerTrigger{};
    float activeLimitZ{};
    float shotLimitZ{};
    float hitRadiusScale{};
    std::int32_t bossDestroyed{};
    StageHitCheckingMatrix hitMatrix{};
    std::int32_t matrixToolMode{};
    actors::ActorType actorTypes[actors::kActorTypeCount]{};
    actors::Actor ships[actors::kShipCount]{};
    float shipRadii[actors::kShipCount]{};
    engine::Vector3 optionTrail[kOptionTrailLength]{};
    std::int32_t optionTrailIndex{};
    engine::Vector3 optionCourse[kOptionSlots]{};
    engine::Vector3 optionWorld[kOptionSlots]{};
    std::int32_t bombCameraCounter{};
    actors::ActorPartTable partTables[actors::kActorTypeCount]{};
    actors::Actor actors[actors::kActorRecords]{};
    std::int32_t actorHighWater{};
    std::int32_t actorFirstFree{};
    std::int32_t actorSerial{};
    actors::ShotType shotTypes[actors::kShotTypeRows]{};
    std::int32_t rankBase{};
    std::int32_t playerFactor{};
    std::int32_t rank{};
    std::int32_t rankTicks{};
    actors::Shot shots[actors::kShotCapacity]{};
    std::int32_t shotHighWater{};
    std::int32_t shotFirstFree{};
    std::int32_t bossQuarterDone{};
    actors::EffectType effectTypes[actors::kEffectTypeCount]{};
    actors::Effect effects[actors::kEffectCapacity]{};
    std::int32_t effectHighWater{};
    std::int32_t effectFirstFree{};
    actors::TargetEntry playerTargets[kPlayerSlots]{};
    actors::TargetEntry targets[actors::kTargetCapacity]{};
    engine::DepthKey targetKeys[actors::kTargetCapacity]{};
    std::int32_t targetCount{};
    actors::TargetEntry noTarget{};
    std::int32_t targetListValid{};
    float fovTanX{};
    float fovTanY{};
    std::int32_t zoomAdaptive{};
    std::int32_t defaultZoom{};
    float zoom{};
    std::int32_t zoomRate{};
    std::int32_t objectGroupMode{};
    ObjectDrawEntry drawEntries[kRenderListCapacity]{};
    std::int32_t drawEntryCount{};
    engine::Sprite sprites[kRenderListCapacity]{};
    std::int32_t spriteCount{};
    engine::Plate plates[kRenderListCapacity]{};
    std::int32_t plateCount{};
    engine::Strip strips[kRenderListCapacity]{};
    std::int32_t stripCount{};
    std::int32_t shadowsOn{};
    Shadow shadows[kRenderListCapacity]{};
    std::int32_t shadowCount{};
    std::int32_t hitFlash{};
    float screenFlash{};
    float cameraShake{};
    engine::Vector3 eye{};
    engine::Vector3 centre{};
    engine::Vector3 up{};
    std::int32_t frameCounter{};
    std::int32_t frameWaited{};
};

}  // namespace stage
