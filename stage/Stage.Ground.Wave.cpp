// The wave ground. Not built yet: the course runs over it with nothing drawn.

#include "stage/Stage.h"

namespace stage {

void Stage::initWaveScenery() {}
void Stage::updateWaveScenery() {}
void Stage::drawWaveScenery() {}

}  // namespace stage
