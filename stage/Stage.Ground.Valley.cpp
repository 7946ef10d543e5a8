// The valley ground. Not built yet: the course runs over it with nothing drawn.

#include "stage/Stage.h"

namespace stage {

void Stage::initValleyScenery() {}
void Stage::updateValleyScenery() {}
void Stage::drawValleyScenery() {}

}  // namespace stage
