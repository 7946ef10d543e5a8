#include "screens/PlayWorld.h"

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

void recordWorld(stage::Stage& stage)
{
    stage.clearRenderLists();
    stage.drawPlayers();
    stage.drawActors();
    stage.drawShots();
    stage.drawEffects();
}

}  // namespace screens
