#include "stage/Stage.h"

namespace stage {

const platform::ErrorContext Stage::errors("class Stage");

static_assert(kObjectCount == engine::kShapeCount);

void Stage::initialize()
{
    textureMipmap = 1;
    textureLinear = 1;
    objectGroupMode = -1;
    shadowsOn = 1;
    debugOverlay = 0;
    zoomAdaptive = 0;
    defaultZoom = kDefaultZoom;
    frameWaited = 0;
    rankBase = 1;
    matrixToolMode = 0;
    startLives = kStartLives;
    startCounter = kStartCounter;
    startBombs = kStartBombs;
    // The third status is left as it is; the title and the ending reset all three.
    playerStatuses[0].reset();
    playerStatuses[1].reset();
    for (int i = 0; i < kScoreThresholdCount; ++i)
        scoreThresholds[i] = kScoreThresholds[i];
    noTarget.serial = 0;
    noTarget.actorIndex = actors::kSentinelActor;
    noTarget.part = 0;
    actors[actors::kSentinelActor].serial = 0;
    // Read by the first rank step before anything else writes them.
    rankTicks = 0;
    playingShipCount = 0;
}

float Stage::floorHeightAt(const engine::Vector3& point) const
{
    if (!(point.z > kFloorLookupNearZ && point.z < kFloorLookupFarZ))
        return 0.0f;
    return static_cast<float>(hitMatrix.floorAt(StageHitCheckingMatrix::cellAt(point.x, point.z)));
}

const actors::ShotType& Stage::shotTypeRow(int type) const
{
    // Both indices held to their tables: the rank step keeps the rank in 0..4, and a row outside the table
    // would read past it.
    const int row = type < 0 ? 0 : type >= actors::kShotTypeCount ? actors::kShotTypeCount - 1 : type;
    const int column = rank < 0 ? 0 : rank >= actors::kRankCount ? actors::kRankCount - 1 : rank;
    return shotTypes[row * actors::kRankCount + column];
}

}  // namespace stage
