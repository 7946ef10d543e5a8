// The highland ground. Not built yet: the course runs over it with nothing drawn.

#include "stage/Stage.h"

namespace stage {

void Stage::initHighlandScenery() {}
void Stage::updateHighlandScenery() {}
void Stage::drawHighlandScenery() {}

}  // namespace stage
