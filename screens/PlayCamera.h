#pragma once
// The play screen's camera: behind the course camera's reference point by its distance, turned by its pitch (held
// to +-85 degrees) and yaw, banked with the turns, pulled back while a bomb runs and shaken by a dying boss.

#include "screens/ScreenStates.h"
#include "stage/Stage.h"

namespace screens {

Camera playCamera(const stage::Stage& stage);
// The ranking demo's: the same without the shake, the bomb's pull-back added after the turns.
Camera demoCourseCamera(const stage::Stage& stage);

// How far a bomb's camera counter pulls the camera back.
float bombPullBack(std::int32_t counter);

}  // namespace screens
