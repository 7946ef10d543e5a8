// The sky ground. Not built yet: the course runs over it with nothing drawn.

#include "stage/Stage.h"

namespace stage {

void Stage::initSkyScenery() {}
void Stage::updateSkyScenery() {}
void Stage::drawSkyScenery() {}

}  // namespace stage
