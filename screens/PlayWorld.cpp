#include "screens/PlayWorld.h"

#include "screens/PlayCamera.h"

namespace screens {

void setUpPlayWorld(stage::Stage& stage, std::int32_t gameMode)
{
    stage.clearTargets();
    stage.initCourse(gameMode);
    stage.initPlayers(1);
    stage.initActors();
    stage.initShots();
    stage.initEffects();
}

// A tick that advances no step means the course cannot move (its speed is 0), which would never end.
void runToStartStep(stage::Stage& stage)
{
    std::int32_t& start = *stage.mutablePlayStartStep();
    if (start <= 0)
        return;
    while (stage.getCurrentStep() < start) {
        *stage.mutableCourseHalt() = 0;
        const std::int32_t before = stage.getCurrentStep();
        stage.updateCourse();
        if (stage.getCurrentStep() == before)
            break;
    }
    stage.skipSpawnsBefore(start);
    start = 0;
}

void tickPlayWorld(stage::Stage& stage)
{
    stage.updateCourse();
    stage.updatePlayers();
    stage.updateActors();
    stage.updateShots();
    stage.updateEffects();
}

bool bossTimeIsUp(const stage::Stage& stage, std::int32_t ticksPerSecond)
{
    const actors::Actor* boss = stage.boss;
    return stage.getBossMode() == 1 && stage.getBossDestroyed() == 0 && boss != nullptr &&
           static_cast<std::int64_t>(boss->age) ==
               static_cast<std::int64_t>(stage.course.bossTimeLimit) * ticksPerSecond;
}

Camera recordPlayFrame(stage::Stage& stage, int width, int height)
{
    stage.clearRenderLists();
    stage.drawPlayers();
    stage.drawActors();
    stage.drawShots();
    stage.drawEffects();
    const Camera camera = playCamera(stage);
    stage.projectActorParts(camera.eye, camera.direction, camera.up, width, height);
    return camera;
}

}  // namespace screens
