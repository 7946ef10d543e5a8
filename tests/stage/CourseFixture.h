#pragma once
// A Stage on the heap with the generated trigonometry tables and a course of chosen commands, for the course, camera
// and scenery tests. The random table can be replaced by one whose entry i is i, so that each draw tells how many
// came before it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>

#include "engine/Trigonom.h"
#include "stage/Stage.h"

namespace stagetests {

inline constexpr std::int32_t kNever = 1 << 30;  // a record step no course reaches

// Command codes by name.
inline constexpr int kForward = 1, kLeft1 = 2, kLeft2 = 4, kSpeed2 = 8, kSpeed20 = 10, kHeight0 = 11, kHeight50 = 13,
                     kHeight100 = 15, kObject0 = 16, kObject100 = 20, kCloud0 = 21, kCloud50 = 23, kCloud100 = 25,
                     kFog50 = 28, kFog75 = 29, kFog100 = 30, kEvent3 = 34, kFly = 36, kScramble = 37, kStageEnd = 38,
                     kCameraCourse = 39, kCameraSide = 40;

class CourseTest : public testing::Test {
protected:
    static void SetUpTestSuite() { engine::Trigonom::loadGeneratedTables(); }
    static void TearDownTestSuite() { engine::Trigonom::tables().reset(); }

    void SetUp() override
    {
        // Each test starts from the generated tables, whatever an earlier test did to the random one.
        engine::Trigonom::loadGeneratedTables();
        stage->fovTanX = 0.55228475f;
        stage->fovTanY = 0.41421356f;
        for (int i = 0; i < stage::kPitchTableSize; ++i)
            stage->pitchTable[i] = 0.25f + 0.3f * static_cast<float>(i) / 900.0f;
    }

    void setCommands(std::initializer_list<stage::CourseCommand> list, float leadHeight = 0.0f)
    {
        int n = 0;
        for (const stage::CourseCommand& c : list)
            stage->course.commands[n++] = c;
        stage->course.commandCount = n;
        stage->course.leadHeight = leadHeight;
        stage->commands = stage->course.commands;
        stage->commandCount = n;
    }

    // A straight level course at speed 8 from step 160 on: the path is exactly (0, height, 2s), yaw 0.
    void setStraightCourse(float height = 0.0f) { setCommands({{0, kSpeed2, height}, {kNever, kForward, height}}, height); }

    void start(int selector = -1)
    {
        stage->scenerySelector = selector;
        stage->initCourse(0);
    }

    // Entry i of the random table is i.
    static void useCountingRandomTable()
    {
        for (int i = 0; i < engine::kRandomTableSize; ++i)
            engine::Trigonom::tables().random[i] = static_cast<std::uint32_t>(i);
    }

    // A fixed xorshift sequence over the whole 32-bit range, entries of 2^31 and above included.
    static void useScrambledRandomTable()
    {
        std::uint32_t x = 2463534242u;
        for (int i = 0; i < engine::kRandomTableSize; ++i) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            engine::Trigonom::tables().random[i] = x;
        }
    }

    bool pathIsFinite() const
    {
        for (int i = 0; i < stage::kPathRingSteps; ++i) {
            const engine::Vector3& p = stage->path[i];
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) || !std::isfinite(stage->pathYaw[i]))
                return false;
        }
        return true;
    }

    std::unique_ptr<stage::Stage> stage = std::make_unique<stage::Stage>();
};

}  // namespace stagetests
