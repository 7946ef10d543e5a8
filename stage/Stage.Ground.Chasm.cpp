// The chasm ground. Not built yet: the course runs over it with nothing drawn.

#include "stage/Stage.h"

namespace stage {

void Stage::initChasmScenery() {}
void Stage::updateChasmScenery() {}
void Stage::drawChasmScenery() {}

}  // namespace stage
