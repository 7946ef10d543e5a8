// The scenery dispatch: the ground that scenerySelector names runs its init at the course start, its update in every
// course tick and its draw in every drawn frame. A selector outside 0..7 runs none.

#include "stage/Stage.h"

namespace stage {

void Stage::initScenery()
{
    switch (scenerySelector) {
    case 0: initValleyScenery(); break;
    case 1: initPlainScenery(); break;
    case 2: initChasmScenery(); break;
    case 3: initWaveScenery(); break;
    case 4: initHighlandScenery(); break;
    case 5: initTunnelScenery(); break;
    case 6: initSkyScenery(); break;
    case 7: initGorgeScenery(); break;
    default: break;
    }
}

void Stage::updateScenery()
{
    switch (scenerySelector) {
    case 0: updateValleyScenery(); break;
    case 1: updatePlainScenery(); break;
    case 2: updateChasmScenery(); break;
    case 3: updateWaveScenery(); break;
    case 4: updateHighlandScenery(); break;
    case 5: updateTunnelScenery(); break;
    case 6: updateSkyScenery(); break;
    case 7: updateGorgeScenery(); break;
    default: break;
    }
}

void Stage::drawCourse()
{
    switch (scenerySelector) {
    case 0: drawValleyScenery(); break;
    case 1: drawPlainScenery(); break;
    case 2: drawChasmScenery(); break;
    case 3: drawWaveScenery(); break;
    case 4: drawHighlandScenery(); break;
    case 5: drawTunnelScenery(); break;
    case 6: drawSkyScenery(); break;
    case 7: drawGorgeScenery(); break;
    default: break;
    }
}

}  // namespace stage
