// The gorge ground. Not built yet: the course runs over it with nothing drawn.

#include "stage/Stage.h"

namespace stage {

void Stage::initGorgeScenery() {}
void Stage::updateGorgeScenery() {}
void Stage::drawGorgeScenery() {}

}  // namespace stage
