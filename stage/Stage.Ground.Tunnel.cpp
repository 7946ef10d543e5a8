// The tunnel ground. Not built yet: the course runs over it with nothing drawn.

#include "stage/Stage.h"

namespace stage {

void Stage::initTunnelScenery() {}
void Stage::updateTunnelScenery() {}
void Stage::drawTunnelScenery() {}

}  // namespace stage
