// The frame shell allocates nothing per frame: every operator new of the program is counted while the event loop
// runs frames with keys, coins and the operator menu's service sequences going on. Nor do the course ticks, the
// ground draws and a whole stage frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#include "engine/PrimitiveBatch.h"
#include "engine/Trigonom.h"
#include "platform/ConsoleScene.h"
#include "platform/GameApplication.h"
#include "stage/Stage.h"
#include "tests/platform/FakeMachine.h"
#include "tests/stage/StageTestShapes.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/GlTestContext.h"

namespace {
// Shared with the allocation counter: while counting is true, every operator new of the program
// adds one to allocations.
std::atomic<bool>& counting = testsupport::countingAllocations;
std::atomic<long>& allocations = testsupport::allocationCount;
}  // namespace

namespace {

using namespace platform;

constexpr int kFrames = 300;

// Alternates keys and cabinet inputs through the frames, as a player and an operator would.
void playAlong(fakes::FakeConsole& console)
{
    const int frame = console.frames;
    if (frame % 7 == 0)
        fakes::pressKey(frame % 14 == 0 ? 0x1A : 0x148);
    if (frame % 7 == 3)
        fakes::releaseKey(frame % 14 == 3 ? 0x1A : 0x148);
    fakes::setCabinetSwitch(0x20A, frame % 40 < 2);
    fakes::setCabinetSwitch(0x20D, true);
    fakes::setCabinetSwitch(0x20B, frame % 20 < 10);
    console.menuOpen = frame > 100;
}

TEST(FrameShell, AllocatesNothingPerFrame)
{
    fakes::FakeMachine fake;
    auto prepared = std::make_unique<fakes::FakeConsole>();
    // processFrame returns 0 on frame 300, which ends run(); each frame also advances the timer by
    // 6 ticks.
    prepared->quitAfterFrames = kFrames;
    prepared->timer = &fake.timer;
    prepared->workTicks = 6;
    prepared->onFrame = playAlong;
    // Reserved here so the fake's own push_back of input words never allocates inside the counted
    // run.
    prepared->words.reserve(kFrames + 1);
    // Handed to the factory before the application is built, since its construction takes the
    // console from there.
    fakes::consoleSetup().next = std::move(prepared);
    testing::internal::CaptureStdout();
    auto game = std::make_unique<GameApplication>("VORK 3D", -1, 512, 384, fake.machine);
    testing::internal::GetCapturedStdout();

    counting = true;
    // The volatile pointer keeps this new/delete pair from being elided, so a count of 1 proves
    // the counter is live.
    int* volatile probe = new int(1);
    delete probe;
    ASSERT_EQ(allocations.load(), 1) << "the counter sees allocations";
    // Zeroed so only allocations made by run() are counted.
    allocations = 0;
    game->run();
    counting = false;

    EXPECT_EQ(fakes::consoleSetup().last->frames, kFrames);
    EXPECT_GT(game->scene->lastFrameTime, 0u);
    EXPECT_EQ(allocations.load(), 0);
    // Destroyed after counting stops, so teardown frees aren't mixed into the check.
    game.reset();
}

// A course that turns, climbs, changes its percentages, scrambles and passes placements, for every ground.
TEST(CourseTicks, AllocateNothing)
{
    // Tables are loaded before the stage uses them and reset at the end so later tests start
    // without them.
    engine::Trigonom::loadGeneratedTables();
    auto world = std::make_unique<stage::Stage>();
    const stage::CourseCommand commands[] = {
        {0, 10, 200},      {21000, 23, 200}, {23000, 4, 400},  {25000, 25, 300}, {27000, 20, 350},
        {29000, 15, 300},  {31000, 37, 300}, {33000, 21, 250}, {35000, 36, 300}, {37000, 40, 300},
        {39000, 39, 300},  {1 << 30, 1, 300},
    };
    // Command start values rise through the list; the last, at 1 << 30, lies far past the 30000 or
    // so steps the ticks reach.
    std::copy(std::begin(commands), std::end(commands), world->course.commands);
    world->course.commandCount = static_cast<std::int32_t>(std::size(commands));
    world->course.placementCount = 200;
    // 200 placements spaced 100 apart from 15000, with z 200 apart and the first field cycling
    // 0..49.
    for (int i = 0; i < 200; ++i)
        world->course.placements[i] = {i % 50, 15000 + 100 * i, {0.0f, 0.0f, 30000.0f + 200.0f * i}, 0};
    world->commands = world->course.commands;
    world->commandCount = world->course.commandCount;
    world->fovTanX = 0.55228475f;
    for (int selector = 0; selector < stage::kStageCount; ++selector) {
        world->scenerySelector = selector;
        // Each ground is initialised before counting starts, so its setup allocations are
        // excluded.
        world->initCourse(0);
        allocations = 0;
        counting = true;
        for (int tick = 0; tick < 1500; ++tick) {
            world->updateCourse();
            if (tick % 100 == 0) {
                // Lists are cleared before each draw so every hundredth-tick draw starts from
                // empty lists.
                world->clearRenderLists();
                world->drawCourse();
            }
        }
        counting = false;
        EXPECT_EQ(allocations.load(), 0) << "ground " << selector;
        // Past 30000 shows the ticks really advanced through the commands for this ground.
        EXPECT_GT(world->currentStep, 30000) << selector;
    }
    engine::Trigonom::tables().reset();
}

class StageFrame : public testsupport::GlTest {};

// Every kind of record in the lists, both ways of submitting; the driver's first frames (shader compiles) are not
// counted.
TEST_F(StageFrame, AllocatesNothing)
{
    auto world = std::make_unique<stage::Stage>();
    stage::Stage& s = *world;
    s.initialize();
    s.fovTanY = 0.41421356f;
    s.fovTanX = 0.55228475f;
    stagetests::buildTriangleShape(s, 0, 10.0f);
    stagetests::buildObjects(s);
    for (int i = 0; i < 50; ++i) {
        // 50 entries spread across x in a row of ten and receding in z, one per object.
        stage::ObjectDrawEntry& entry = s.drawEntries[s.drawEntryCount++];
        entry = {};
        entry.object = &s.objects[i];
        entry.alpha = 1.0f;
        entry.position = {static_cast<float>(i % 10 - 5) * 20.0f, 0.0f, -100.0f - 10.0f * static_cast<float>(i)};
    }
    s.cloudCount = 20;
    for (int i = 0; i < 20; ++i) {
        s.clouds[i] = {&s.textures[0], {1, 1, 1, 1}, {0, 0}, {1, 1}, {-50, -20}, {50, 20}, {0, 100, -300.0f * i}};
        s.sprites[s.spriteCount++] = {nullptr, {1, 0, 0, 0.5f}, {0, 0}, {1, 1}, {-5, -5}, {5, 5}, {0, 0, -50.0f * i}};
        engine::Strip& strip = s.strips[s.stripCount++];
        strip = {};
        strip.vertex[1] = {10, 0, 0};
        strip.vertex[2] = {0, 10, 0};
        strip.center = {3, 3, -40.0f * i};
        strip.texture = &s.textures[1];
        stage::Shadow& shadow = s.shadows[s.shadowCount++];
        shadow = {};
        shadow.position.z = 20.0f * i;
    }
    s.plates[s.plateCount++] = {&s.textures[2], {1, 1, 1, 1}, {0, 0}, {1, 1}, {}, {0, 0, -60}};
    s.horizonBand = 1;
    s.fogOn = 1;
    s.fogDensity = 1.0e-4f;

    // Submission mode is global to PrimitiveBatch; reset() at the end puts it back for other
    // tests.
    for (const engine::Submission submission : {engine::Submission::Immediate, engine::Submission::Arrays}) {
        engine::PrimitiveBatch::setSubmission(submission);
        for (int frame = 0; frame < 3; ++frame)
            s.drawStage({0, 20, 0}, {0, 0, -1}, {0, 1, 0});
        allocations = 0;
        counting = true;
        for (int frame = 0; frame < 20; ++frame)
            s.drawStage({0, 20, 0}, {0, 0, -1}, {0, 1, 0});
        counting = false;
        EXPECT_EQ(allocations.load(), 0);
    }
    engine::PrimitiveBatch::reset();
}

}  // namespace
