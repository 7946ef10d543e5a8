#pragma once
// The world: one object inside the Console holding every game record of the engine, the stage and the actors as
// fixed member arrays, with the scalar state of the course, the camera, the render lists and the pools. Every
// in-game operation is a Stage method; nothing is allocated after construction.
//
// The members keep the documented declaration order. Every member starts at zero (the records' default
// constructors leave their fields alone, so each member is value-initialised here): several are read before any
// step writes them. The Stage holds pointers into itself and is never copied or moved; at about 9.5 MB it lives on
// the heap or in static storage, never on the stack.

#include <cassert>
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
#include "stage/SeaWaves.h"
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

    // Set by the frame shell's pacing: 1 when the last frame had to wait for its period.
    std::int32_t* mutableFrameWaited() { return &frameWaited; }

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

    // Course path and course commands. initCourse is the three set-up stages in order: the course state and step 0,
    // the steps 1..20000 one by one, then the scenery and everything else; the data builder runs them apart to
    // watch each step as it is laid.
    void initCourse(int mode);
    void beginCoursePath(int mode);
    void layStartPathStep(int step);
    void finishCourseStart();
    void executeCourseCommand(int code);
    engine::Vector3 courseToWorld(const engine::Vector3& point) const;
    engine::Vector3 worldToCourse(const engine::Vector3& point) const;
    void courseToWorldAndYaw(const engine::Vector3& point, engine::Vector3& world, int& yaw) const;
    float valleyHeightAt(const engine::Vector3& point) const;
    void clearSceneryRandom() { sceneryRandomCounter = 0; }
    // Record i of the command list, the record in front of the list for -1, and a zero record for any other index
    // (a course without commands, or an index past its end).
    CourseCommand commandRecord(int i) const;
    int commandsInUse() const;
    // Takes the next command when the current one's step is at most `dueStep`, never past the last record.
    void applyDueCommand(int dueStep);
    // Lays the path point of `step` from the one before it, with the course state as its attributes.
    void layPathPoint(int step);
    // Moves the placement window's front up to the ring front, converting each placement that enters it.
    void extendPlacementWindow();

    // Course tick and camera.
    void updateCourse();
    void updateCameraFrame();
    void updateRank();
    const PlayerStatus& playingStatus(int i) const
    {
        assert(i >= 0 && i < playingShipCount);
        return playerStatuses[playingPlayers[i]];
    }
    // Runs course ticks until the stage ends, a tick runs no course step, or `maxTicks` have run; returns the ticks
    // run. The world holds nothing else meanwhile: for the course's own checks and pictures.
    int runCourseTicks(int maxTicks);

    // Course step and the scenery generators: one init, update and draw per ground. A ground's update runs the
    // tick's course steps with its own row maker, then its own work. A ground without rows passes null: its row phase
    // then grows and is never reduced.
    using GroundRowMaker = void (Stage::*)();
    int randomTableNext(int n);
    void runCourseSteps(GroundRowMaker createRow);
    void advanceCourseStep(GroundRowMaker createRow);
    void submitPlacements();

    // The scenery's shared rules: the ring of ground rows, the cloud ring, shading, strips, the valley profile and
    // the matrix tool's hook.
    enum class ValleyProfileKind { Copy, Flat };
    struct GroundStrip {
        float s0;  // the first column's texture coordinate across, then the second's
        float s1;
        float tScale;   // t = ring position x tScale + tOffset
        float tOffset;
        bool colored;   // each vertex sends its ground colour
        bool lowered;   // the vertices are drawn at `height` instead of their own
        float height;
        bool firstFromCellValue;  // the first column's s is its cell value instead of s0
    };
    int oldestGroundRow() const;
    int newGroundRow() const { return (currentStep / kGroundRowSteps + kGroundReach) % kGroundRows; }
    int newGroundRowPath() const { return pathIndex(currentStep + kCourseAhead); }
    void setGroundVertex(int row, int c, float x, float y, int pathAt);
    void clearGroundRowFlags(int row);
    void dropGroundRowClouds(int row);
    void appendGroundRowClouds(int row);
    void setGroundBaseColor();
    engine::Color groundShade(int row, int c) const;
    // The light's colour scaled by (1 - n.d) / 2 for a surface of normal n, alpha the light's.
    engine::Color lightShade(const engine::Vector3& n) const;
    void shadeGroundAtStart();
    void reshadeGroundRow(int row);
    // Texturing on and the slot bound; the next slot of the same draw is only bound.
    void bindGroundTexture(int slot);
    void switchGroundTexture(int slot);
    void drawGroundStrip(int firstColumn, int secondColumn, const GroundStrip& strip);
    void endGroundDraw();
    void rebuildValleyProfile(ValleyProfileKind kind);
    // The matrix row under the current step, or -1 beyond the matrix.
    int matrixToolRow() const;
    // The square-cell grounds' hook: every floor of the row below the ground under it rises to it.
    void raiseMatrixFloorsToGround();
    // The flat grounds' hook: every floor of the row below 0 becomes `floor`.
    void liftMatrixFloors(std::int16_t floor);

    // A ground's column maker makes one column of a row: `pathAt` is the path index whose point, yaw and attributes
    // the row takes, `update` tells a course step's row from the set-up's.
    using GroundColumnMaker = void (Stage::*)(int row, int c, int pathAt, bool update);
    // The set-up's 21 rows, column by column: each row r from path index r x 1000.
    void makeStartRows(GroundColumnMaker makeColumn);
    // A shaded ground's set-up: the base colour, the 21 rows, then their shading.
    void makeShadedStartRows(GroundColumnMaker makeColumn);
    // The course step's row: the old row's clouds dropped, the columns made, the row before it shaded again for a
    // shaded ground, the new row's clouds appended.
    void makeNextRow(GroundColumnMaker makeColumn, bool shaded);
    // The square-cell grounds' update (the steps, then the copied profile and the tool's hook) and draw (20 strips
    // over all columns on the ground texture, then the scenery objects).
    void updateSquareCellGround(GroundRowMaker createRow);
    void drawSquareCellGround(const GroundStrip& strip);

    // One number drawn for a cell's flag: `bit` is set when it falls below `percent`.
    void drawCellBit(int row, int c, int percent, std::int32_t bit);
    // A square-cell column's flags, cleared and drawn: the object bit (not on the course line) when `withObject`,
    // then the cloud bit.
    void drawSquareCellFlags(int row, int c, int pathAt, bool withObject);
    // The square-cell grounds' columns and rows.
    void makePlainColumn(int row, int c, int pathAt, bool update);
    void createPlainRow();
    void makeHighlandColumn(int row, int c, int pathAt, bool update);
    void createHighlandRow();
    void makeSkyColumn(int row, int c, int pathAt, bool update);
    void createSkyRow();

    // The valley and the gorge: their columns and rows, the floor's texture place across, and the two floor strips
    // both draw.
    void makeValleyColumn(int row, int c, int pathAt, bool update);
    void createValleyRow();
    void makeGorgeColumn(int row, int c, int pathAt, bool update);
    void createGorgeRow();
    void setValleyFloorValue(int row, int c, float x);
    void updateValleyGround(GroundRowMaker createRow);
    void drawValleyFloors();
    // The chasm: its columns and rows, the walls' shading, the row's edges (kept in the red and green of its column
    // -10 colour) and the matrix tool's hook, which opens the matrix between the edges.
    void makeChasmColumn(int row, int c, int pathAt, bool update);
    void createChasmRow();
    void shadeChasmWalls(int row);
    float chasmLeftEdge(int row) const { return groundColors[groundIndex(row, -kGroundReach)].r; }
    float chasmRightEdge(int row) const { return groundColors[groundIndex(row, -kGroundReach)].g; }
    void raiseMatrixFloorsBesideChasm();
    // The sea: the phases' tick and the anchor step the draw turns around.
    void advanceWavePhases();
    int seaAnchorStep() const;
    // The tunnel: a row's six corners for an event, its width factor (kept in the red of its column -10 colour) and
    // the matrix tool's hook, which puts the floor at 0 and the roof at the tube's height.
    void makeTunnelRow(int row, int pathAt, int eventState);
    void createTunnelRow();
    float tunnelWidth(int row) const { return groundColors[groundIndex(row, -kGroundReach)].r; }
    void fitMatrixToTunnel();
    // The matrix tool's interpolation between the rows around the current step: those of the steps 1000 x
    // trunc(step / 1000) and 1000 later, by the step's place between them.
    float betweenToolRows(float (Stage::*rowValue)(int row) const) const;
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

    // Player ships. A ship type outside 0..2 sets nothing up, and a slot without a valid type is never run or
    // drawn.
    void initPlayer(int player, int type, int mode);
    void updatePlayer(int player);
    void initPlayers(int mode);
    void updatePlayers();
    // The bomb camera: the largest bomb counter of the ships in play, -1 while no bomb runs. Each ship keeps its own
    // counter, so two ships of the option type neither share nor reset each other's.
    std::int32_t bombCameraCounter() const;
    // One tick's parts of updatePlayer.
    void placeShipInView(actors::Actor& ship);
    void orientShip(int player);
    void runAppearing(int player);
    void runFlying(int player);
    void killShip(int player);
    void runDestroyed(int player);
    void respawnShip(int player);
    void testShipTerrain(actors::Actor& ship);
    void hoverShip(actors::Actor& ship);
    void flyShip(int player);
    void fallShip(actors::Actor& ship);
    // The escort's point behind the course position, 300 units in play and 100 (raised) on the showcase screens.
    engine::Vector3 escortOffset(bool showcase) const;
    // That point in the world: where the escort flies and the option ship's bomb starts.
    engine::Vector3 escortPoint(bool showcase) const;

    // Player weapons: points, power-ups and extends, then the ship type's weapons, then the sub-weapon.
    void scoreShip(int player);
    void fireLaserShip(int player);
    void fireModeShip(int player);
    void fireOptionShip(int player);
    void fireSubWeapon(int player);
    void updateOptionTrail(int player);
    void placeOption(int player, int k);
    // The power level as an index of the weapon tables: a level outside 0..6 is held to them.
    int shipPowerLevel(int player) const;
    // The firing yaw of a ship: the heading and the ship's lateral yaw, each truncated.
    int shipFiringYaw(const actors::Actor& ship) const;
    engine::Vector3 shipMuzzle(const actors::Actor& ship, const engine::Vector3& offset) const;
    // The charged shot's three phases on the fire button: charging (sparkles once held past 10 frames), charged
    // (held past `chargedHeld`), and the release after the button is let go, which runs while its counter is at
    // most `lastRelease`. Returns the release counter of a release tick that fires, else -1.
    int runCharge(int player, int chargedHeld, int lastRelease, float chargeScale);
    void fireLaser(actors::Actor& ship, int release);
    // A bomb press starts a bomb when one is left and none runs.
    void startBomb(int player, int sound);
    void fireLaserBomb(int player);
    void fireOptionVolley(int player, int shipShot, int optionShot);
    void fireOptionBomb(int player);
    void fireHomingShot(actors::Actor& ship, int index, int flag);

    // Player ship drawing: render records only (the stage renderer draws them).
    void drawPlayers();
    void drawPlayer(int player);
    // False when the object list filled up: nothing more of the ship is drawn.
    bool drawOptions(int player);
    void drawEscort(const actors::Actor& ship);

    // Lock-on pickers and the lock-on list.
    const actors::TargetEntry* pickTargetInCone(const actors::Actor& ship, int mirror);
    const actors::TargetEntry* pickTargetAhead(const actors::Actor& ship);
    const actors::TargetEntry* pickRandomTargetAhead(const actors::Actor& ship);
    const actors::TargetEntry* pickTargetByIndex(const actors::Actor& ship, int index);
    void clearTargets();
    void buildTargetList();
    void projectActorParts(const engine::Vector3& eyePoint, const engine::Vector3& viewDirection,
                           const engine::Vector3& upVector, int width, int height);
    // The list entry i, and the index of the first entry strictly ahead of a course z (the count when none is).
    const actors::TargetEntry& targetAt(int i) const
    {
        return *static_cast<const actors::TargetEntry*>(targetKeys[i].record);
    }
    int firstTargetAhead(float z) const;

    // Actor spawning, removal and deaths.
    void initActors();
    void updateActors();
    // Creates the spawns due 1000 steps ahead of the camera.
    void spawnAhead();
    // Passes over the spawns placed before `step`, which a course run forward to it has left behind the camera.
    void skipSpawnsBefore(int step);
    void killAllActors();
    void applyDeathBurst();
    void removeActorsExceptBoss();
    int courseStepAt(const engine::Vector3& position) const;
    // The anchored value of the actor's pattern: also the parameter of its effects and shots.
    std::int32_t actorAnchored(const actors::Actor& actor) const;
    float shipRadius(const actors::Actor& ship) const;
    // The lock-on record of the k-th playing player.
    const actors::TargetEntry& playingTarget(int k) const;
    // A target player index as every reader takes it: one outside the playing list is first re-picked at random.
    int pickedTarget(std::int32_t& index);
    // The world position of the ship of a playing-list index.
    const engine::Vector3& playingShipPosition(int k) const;
    // The ship of the k-th playing player, or nullptr when the list names none.
    actors::Actor* playingShip(int k);
    void startActorDeath(int i);
    void updateDyingActor(int i);
    // The end of every actor tick: the terrain crash and the boss dressing. False when the actor was freed.
    bool finishActorTick(int i);
    void updateItem(int i);
    // Frees a dying or crashed actor with its last effect, and pays its end bonus to the flying players 0 and 1.
    void endActor(int i, int effect, float scale, int param);
    void payEndBonus(const actors::Actor& actor);
    // Adds to a player's pending points, held to the int range.
    void payPlayer(int player, std::int64_t points);
    // Part bases, yaws and centres from the world position and yaw. A live actor's parts take its yaw except turning
    // turrets; a dying actor's only its armoured parts.
    void placeParts(actors::Actor& actor, bool dying);

    // Pattern interpreter and fire programs.
    void updateActor(int i);
    void applyActorDamage(int i);
    // Runs the state's command; false when the command freed the actor.
    bool runPatternCommand(int i, const actors::PatternPointState& state);
    void restartPattern(actors::Actor& actor, int pattern);
    void setMotionWord(actors::Actor& actor, int word);
    bool spawnChild(int i, const actors::PatternPointState& state);
    void animateParts(actors::Actor& actor, const engine::Vector3& movement);
    void collideActorParts(int i);
    const actors::TargetEntry& aimPart(actors::Actor& actor, int p, int own, engine::Vector3& muzzle);
    engine::Vector3 partMuzzle(const actors::Actor& actor, int p) const;
    void runFireProgram(actors::Actor& actor);
    void fireChargedBeam(actors::Actor& actor, int p, int own, int beamType);
    void fireWideBeam(actors::Actor& actor, int p);

    // Actor drawing. The render-list adders give the next free record of their list, or nullptr when it is full
    // (the record is then dropped) or when the object or texture slot is outside the Stage's arrays.
    void drawActors();
    void drawActor(int slot);
    ObjectDrawEntry* newDrawEntry();
    engine::Sprite* newSprite();
    engine::Strip* newStrip();
    Shadow* newShadow();
    // An entry of the plain look: shaded, opaque, at the model's own size, placing type 0 at `at` turned by `yaw`.
    ObjectDrawEntry* addObjectEntry(int object, const engine::Vector3& at, int yaw);
    // A billboard of texture slot `slot` between the texels (u0, v0) and (u1, v1), its corners at the offsets.
    engine::Sprite* addSprite(int slot, const engine::Color& color, float u0, float v0, float u1, float v1,
                              engine::Vector2 offset0, engine::Vector2 offset1, const engine::Vector3& at);

    // Shots.
    void createShot(int side, int type, actors::Actor* owner, const actors::TargetEntry* target,
                    const engine::Vector3& position, int yaw, int pitch, int flag);
    void freeShot(int i);
    void initShots();
    void resetShotPool();
    void removeShotsOfSide(int side);
    void updateShots();
    // The point a shot's target names (an actor part or a ship), or nullptr when its indices name none.
    const engine::Vector3* shotTargetPoint(const actors::Shot& shot) const;
    bool shotTargetValid(const actors::Shot& shot) const;
    // The body tests of one sub-step point; false when the shot was freed.
    bool hitActorsAt(int i, const engine::Vector3& s, int yaw);
    bool hitShipsAt(int i, const engine::Vector3& s, int yaw);
    void hitActorPart(int i, actors::Actor& actor, int part, const engine::Vector3& s, int yaw);
    // The reach of every actor a player shot can hit, and the actors a shot's sweep can reach.
    void boundActorsForShots();
    void gatherShotCandidates(const engine::Vector3& from, const engine::Vector3& to, float radius);
    // Guidance after the sub-steps (old: the position the tick began from, last: the last sub-step point); false
    // when it freed the shot.
    bool guideShot(int i, engine::Vector3& next, const engine::Vector3& old, const engine::Vector3& last);
    void lobShot(actors::Shot& shot, engine::Vector3& next, const engine::Vector3& old, int flight, int apex,
                 float apexSquare);
    void payHitScore(const actors::Actor* owner, const actors::Actor& target, int part, int amount);

    // Shot drawing.
    void drawShots();

    // Effects.
    void createEffect(int type, const engine::Vector3& position, int angle, float scale, int param,
                      const engine::Vector3* follow);
    void initEffects();
    void updateEffects();
    void drawEffects();
    void freeEffect(int i);

    // The game-flow screens' accessors: values, or the address of the field for the mutable ones.
    std::int32_t defaultSoundVariant() const { return 0; }
    float getHeading() const { return heading; }
    engine::Vector3* cameraPoint() { return &cameraReference; }
    PlayerStatus* mutablePlayerStatus(int i) { return &playerStatuses[i]; }
    const PlayerStatus& playerStatus(int i) const { return playerStatuses[i]; }
    const engine::Color* clearColor() const { return &fogColor; }
    std::int32_t courseIndex() const { return stageIndex; }
    engine::Texture* textureSlots() { return textures; }
    float* mutableScreenFlash() { return &screenFlash; }
    float getScreenFlash() const { return screenFlash; }
    std::int32_t getHitFlash() const { return hitFlash; }
    actors::Actor* getShips() { return ships; }
    float getTurnBank() const { return turnBank; }
    float getClimbPitch() const { return climbPitch; }
    float getCameraDistance() const { return cameraDistance; }
    float getCameraPitch() const { return cameraPitch; }
    float getCameraYaw() const { return cameraYaw; }
    engine::Vector3* getCoursePosition() { return &coursePosition; }
    std::int32_t getCurrentStep() const { return currentStep; }
    std::int32_t* mutablePlayStartStep() { return &playStartStep; }
    std::int32_t getPlayStartStep() const { return playStartStep; }
    std::int32_t getScenerySelector() const { return scenerySelector; }
    std::int32_t* getScoreThresholds() { return scoreThresholds; }
    std::int32_t getStartBombs() const { return startBombs; }
    std::int32_t getStartCounter() const { return startCounter; }
    std::int32_t getStartLives() const { return startLives; }
    std::int32_t getStepsThisTick() const { return stepsThisTick; }
    std::int32_t getEventTimer() const { return eventTimer; }
    std::int32_t getPlayingShipCount() const { return playingShipCount; }
    float getCameraShake() const { return cameraShake; }
    actors::Actor* getBoss() { return boss; }
    std::int32_t getBossDestroyed() const { return bossDestroyed; }
    std::int32_t* mutableBannerTrigger() { return &bannerTrigger; }
    std::int32_t getBannerTrigger() const { return bannerTrigger; }
    std::int32_t getViewKind() const { return viewKind; }
    std::int32_t* mutableCourseHalt() { return &courseHalt; }
    std::int32_t* mutableStageEnd() { return &stageEnd; }
    std::int32_t getStageEnd() const { return stageEnd; }
    std::int32_t getBossMode() const { return bossMode; }
    StageCourse* getCourse() { return &course; }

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
    // The option ship's state, kept per ship slot: its trail, the trail's next write index, its options (element 0
    // not used) and its bomb's camera counter.
    engine::Vector3 optionTrail[actors::kShipCount][kOptionTrailLength]{};
    std::int32_t optionTrailIndex[actors::kShipCount]{};
    engine::Vector3 optionCourse[actors::kShipCount][kOptionSlots]{};
    engine::Vector3 optionWorld[actors::kShipCount][kOptionSlots]{};
    std::int32_t bombCameraCounters[actors::kShipCount]{};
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

    // Scratch of the shot pass, rebuilt every tick: the barrier shots, the hit reach of every actor and the actors
    // one shot's sweep can reach.
    std::int32_t barriers[actors::kShotCapacity]{};
    std::int32_t barrierCount{};
    actors::ActorReach actorReach[actors::kActorCapacity]{};
    // The hittable actors in order of their reach along the sorting axis (x or z, whichever spreads them more),
    // and the longest reach along it.
    std::int32_t reachOrder[actors::kActorCapacity]{};
    std::int32_t reachCount{};
    std::int32_t reachAxis{};
    float reachLongest{};
    std::int32_t shotCandidates[actors::kActorCapacity]{};
    std::int32_t shotCandidateCount{};
    // 1: player shots test every actor in every sub-step, as the reach bound must give the same hits.
    std::int32_t shotTestsUncut{};

    // The wave ground's tables, which persist from its set-up through the course ticks.
    SeaWaves seaWaves{};
};

// a × (50 + a random 0..49) / 100, then above 120 it becomes 100 and above 10 it becomes 20.
float randomEffectScale(float a);

// The followed vector of an effect that follows nothing: null.
const engine::Vector3* nullVector();

}  // namespace stage
