#include "screens/PlayWorld.h"

#include "actors/ActorConstants.h"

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

void runDemoToStartStep(stage::Stage& stage)
{
    const std::int32_t start = stage.getPlayStartStep();
    int stalled = 0;
    while (stage.getCurrentStep() < start) {
        const std::int32_t before = stage.getCurrentStep();
        stage.updateCourse();
        stage.updateActors();
        if (stage.getCurrentStep() != before) {
            stalled = 0;
            continue;
        }
        // A hold an actor asked for lets the course go on after its ticks; without one, or with one renewed for
        // ever, the course cannot reach the start step and the run would never end.
        if (stage.getEventTimer() == 0 || ++stalled > actors::kCourseHoldTicks)
            break;
    }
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
