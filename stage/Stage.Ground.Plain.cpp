// The plain ground. Not built yet: the course runs over it with nothing drawn.

#include "stage/Stage.h"

namespace stage {

void Stage::initPlainScenery() {}
void Stage::updatePlainScenery() {}
void Stage::drawPlainScenery() {}

}  // namespace stage
