/*
 * Checks how Stage loads a course from disk. Before each test the fixture fills a scratch folder
 * with flat PTX textures and saves one copy of the same course for every stage. It also swaps the
 * shared random table for the predictable R[j] = 7j + 3, starting at a known position, and builds
 * a triangle shape and the objects. Each test then calls loadStage, loadTextureSet or
 * loadStageExtraTexture and checks several results: the fields copied from the course, the random
 * draws the clouds consume, part radii, lighting, translucent slots, and the exit taken when a
 * course file is missing. TearDown resets the shared tables so the fake random table does not
 * reach later suites.
 */
#include "stage/Stage.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/PtxCodec.h"
#include "engine/Trigonom.h"
#include "host/Exit.h"
#include "tests/stage/StageTestShapes.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/TestSupport.h"

namespace {

using stage::Stage;
using stage::StageCourse;

// Number of texture files written, Tex00 through Tex70.
constexpr int kTextureFiles = 71;
// Random position set before each load; the cloud tests index random[kRandomStart + n] to predict
// each draw.
constexpr std::uint32_t kRandomStart = 100;

// One flat-colour 256 x 256 picture as a PTX file, encoded once for every texture number.
const std::string& flatTextureFile()
{
    // The whole picture is grey 0x80 in all four channels, 256 * 256 * 4 bytes. An encoding
    // failure is reported in whichever test first asks for the bytes.
    static const std::string bytes = [] {
        std::vector<std::uint8_t> rgba(256 * 256 * 4, 0x80);
        std::vector<std::uint8_t> out;
        EXPECT_EQ(engine::writePtx(rgba.data(), 256, 256, engine::kPtxStandardQuality, out), engine::PtxStatus::ok);
        return std::string(out.begin(), out.end());
    }();
    return bytes;
}

class StageLoading : public testsupport::GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        // Without a GL context the base class skips the test, so nothing below may touch the stage
        // or the files.
        if (IsSkipped())
            return;
        // Course files are saved under this folder as Stage\CourseN.dat.
        std::filesystem::create_directories(folder.file("Stage"));
        for (int file = 0; file < kTextureFiles; ++file)
            writeTexture(file);
        // A random table whose entries are easy to predict: R[j] = 7j + 3.
        engine::TrigonomTables& tables = engine::Trigonom::tables();
        // The table is cleared first so nothing from another suite's table survives; loaded = true
        // then marks the hand-filled table as usable.
        tables.reset();
        for (int j = 0; j < engine::kRandomTableSize; ++j)
            tables.random[j] = static_cast<std::uint32_t>(7 * j + 3);
        tables.loaded = true;
        engine::setRandomPosition(kRandomStart);

        // The part-radius test relies on shape 0 having radius 10: 150 percent gives 15, 50
        // percent gives 5.
        stagetests::buildTriangleShape(*stage, 0, 10.0f);
        stagetests::buildObjects(*stage);
        stage->initialize();
        stage->setObjectGroupMode(3);
        // The same course is saved as Course1 to CourseN. Stage index k reads file k + 1:
        // loadStage(0) reads Course1, and loadStage(7) reads Course8.
        fillCourse();
        for (int k = 1; k <= stage::kStageCount; ++k)
            course->saveOn(courseName(k).c_str());
    }

    // Runs even for a skipped test, so the shared table is always reset.
    void TearDown() override { engine::Trigonom::tables().reset(); }

    void writeTexture(int file)
    {
        char name[32];
        std::snprintf(name, sizeof name, "Texture/Tex%02d.raw", file);
        folder.write(name, flatTextureFile());
    }

    // A backslash separator; the missing-course message prints the name exactly like this.
    static std::string courseName(int number) { return "Stage\\Course" + std::to_string(number) + ".dat"; }

    void fillCourse()
    {
        StageCourse& c = *course;
        // Zeroes every field first, so fields not set below, such as fog density and the commands
        // past the third, load as 0.
        std::memset(&c, 0, sizeof c);
        c.skyTopColor = {0.1f, 0.2f, 0.3f, 1.0f};
        c.skyHorizonColor = {0.4f, 0.5f, 0.6f, 1.0f};
        c.skyMiddleColor = {0.7f, 0.8f, 0.9f, 1.0f};
        c.fogColor = {0.25f, 0.5f, 0.75f, 1.0f};
        c.fogStart = 300.0f;
        c.fogEnd = 8000.0f;
        c.light.color = {1.0f, 0.5f, 0.25f, 0.8f};
        c.light.direction = {0.0f, -1.0f, 0.5f};
        c.planarScale = 123.5f;
        c.cloudWidth = 100.0f;
        c.cloudHeight = 30.0f;
        c.cloudBase = 500.0f;
        c.horizonBand = 1;
        c.sideViewYaw = 900;
        c.commandCount = 3;
        c.commands[0] = {2000, 8, 0.0f};
        c.commands[1] = {9000, 2, 50.0f};
        c.commands[2] = {0x7FFFFFFF, 38, 50.0f};
    }

    testsupport::ScratchFolder folder;
    // Turns the program's exit into a host::ExitCalled exception that a test can expect.
    testsupport::ExitTrap trap;
    std::unique_ptr<Stage> stage = std::make_unique<Stage>();
    std::unique_ptr<StageCourse> course = std::make_unique<StageCourse>();
};

TEST_F(StageLoading, TakesSkyFogLightAndCommandsFromTheCourse)
{
    // Set to non-zero values so that the zero counts checked below show loadStage clearing them.
    stage->spriteCount = 9;
    stage->shadowCount = 9;
    stage->loadStage(2);
    const Stage& s = *stage;

    EXPECT_EQ(s.stageIndex, 2);
    // Loading stage 2 sets the scenery selector and texture set to 2 as well.
    EXPECT_EQ(s.scenerySelector, 2);
    EXPECT_EQ(s.textureSet, 2);
    EXPECT_EQ(s.skyTopColor.b, 0.3f);
    EXPECT_EQ(s.skyHorizonColor.r, 0.4f);
    EXPECT_EQ(s.skyMiddleColor.g, 0.8f);
    EXPECT_EQ(s.fogColor.b, 0.75f);
    EXPECT_EQ(s.fogStart, 300.0f);
    EXPECT_EQ(s.fogEnd, 8000.0f);
    // Density is still 0 from the memset; fog is switched on regardless.
    EXPECT_EQ(s.fogDensity, 0.0f);
    EXPECT_EQ(s.fogOn, 1);
    EXPECT_EQ(s.light.color.g, 0.5f);
    EXPECT_EQ(s.light.direction.z, 0.5f);
    EXPECT_EQ(s.textures[1].planarScale, 123.5f);
    for (int slot : {0, 1, 3, 4})
        EXPECT_EQ(s.textures[slot].translucent, 0) << slot;
    EXPECT_EQ(s.cloudWidth, 100.0f);
    EXPECT_EQ(s.cloudHeight, 30.0f);
    EXPECT_EQ(s.cloudBase, 500.0f);
    EXPECT_EQ(s.horizonBand, 1);
    EXPECT_EQ(s.sideViewYaw, 900);
    // ASSERT stops the test if the stage's command pointer is not into its own copy of the course,
    // before the next lines read through it.
    ASSERT_EQ(s.commands, s.course.commands);
    EXPECT_EQ(s.commandCount, 3);
    EXPECT_EQ(s.commands[1].code, 2);
    for (int count : {s.drawEntryCount, s.spriteCount, s.plateCount, s.stripCount, s.shadowCount})
        EXPECT_EQ(count, 0);
    // No matrix file: the open default.
    EXPECT_EQ(s.hitMatrix.floor[5000][20], -20000);
    EXPECT_EQ(s.hitMatrix.ceiling[5000][20], 20000);

    GLfloat fog[4] = {};
    // loadStage also hands the fog colour to the GL context, which is read back here.
    glGetFloatv(GL_FOG_COLOR, fog);
    EXPECT_FLOAT_EQ(fog[0], 0.25f);
    EXPECT_FLOAT_EQ(fog[1], 0.5f);
    EXPECT_FLOAT_EQ(fog[2], 0.75f);
}

TEST_F(StageLoading, PlayStartsAheadOnlyOnTheFirstTwoStages)
{
    // Only stages 0 and 1 get a non-zero start step.
    const int expected[stage::kStageCount] = {24000, 24500, 0, 0, 0, 0, 0, 0};
    for (int k = 0; k < stage::kStageCount; ++k) {
        stage->loadStage(k);
        EXPECT_EQ(stage->playStartStep, expected[k]) << k;
    }
}

TEST_F(StageLoading, EachCloudTakesTwoSharedDrawsStripFirst)
{
    stage->loadStage(0);
    const auto& random = engine::Trigonom::tables().random;
    for (int i = 0; i < stage::kCloudCount; ++i) {
        const engine::Sprite& cloud = stage->clouds[i];
        // Each cloud takes two draws, strip then lift. For cloud 0, R[100] = 703 and 703 % 4 = 3,
        // so uv0.y = 0.75; R[101] = 710 and 710 % 10 = 0, so y = 0 + 500 - 5 = 495.
        const std::uint32_t strip = random[kRandomStart + 2 * i] % 4;
        const std::uint32_t lift = random[kRandomStart + 2 * i + 1] % 10;
        ASSERT_EQ(cloud.uv0.y, 0.25f * static_cast<float>(strip)) << i;
        ASSERT_EQ(cloud.uv1.y, 0.25f * static_cast<float>(strip) + 0.25f) << i;
        // The 5 is a sixth of the course's cloud height 30, as the low-cloud test's 1.4 / 6 also
        // shows.
        ASSERT_EQ(cloud.position.y, static_cast<float>(lift) + 500.0f - 5.0f) << i;
        ASSERT_EQ(cloud.texture, &stage->textures[0]);
        // Half of cloudWidth 100 on the left, and half of cloudHeight 30 on top.
        ASSERT_EQ(cloud.offset0.x, -50.0f);
        ASSERT_EQ(cloud.offset1.y, 15.0f);
        ASSERT_EQ(cloud.color.a, 1.0f);
    }
    // 484 clouds (slots 0 to 483) at two draws each: 968.
    EXPECT_EQ(engine::randomPosition(), kRandomStart + 968);
}

TEST_F(StageLoading, LowCloudsTakeNoAltitudeDraw)
{
    // Course1 is the file loadStage(0) reads.
    course->cloudHeight = 1.4f;
    course->saveOn(courseName(1).c_str());
    stage->loadStage(0);
    // Computed in double and then narrowed, matching the loader's arithmetic bit for bit.
    const float expected = static_cast<float>(500.0 - 1.4f / 6.0);
    for (const engine::Sprite& cloud : stage->clouds)
        ASSERT_EQ(cloud.position.y, expected);
    // With no altitude draw, cloud 483 uses the very next entry, R[100 + 483], for its strip, and
    // the position ends 484 past the start.
    EXPECT_EQ(stage->clouds[483].uv0.y, 0.25f * static_cast<float>(engine::Trigonom::tables().random[kRandomStart + 483] % 4));
    EXPECT_EQ(engine::randomPosition(), kRandomStart + 484);
}

TEST_F(StageLoading, AHugeOrMissingCloudHeightIsSafe)
{
    // NaN and both huge signs; the test passes if each load returns without ending the program or
    // crashing.
    for (float height : {std::nanf(""), 1.0e30f, -1.0e30f}) {
        course->cloudHeight = height;
        course->saveOn(courseName(1).c_str());
        stage->loadStage(0);
    }
    SUCCEED();
}

TEST_F(StageLoading, PartRadiiComeFromTheModelsAndShipRadiiFromPartZero)
{
    actors::ActorType& ship = stage->actorTypes[0];
    ship.partCount = 1;
    ship.partShape[0] = 0;
    ship.partSizePercent[0] = 150;
    actors::ActorType& enemy = stage->actorTypes[7];
    enemy.partCount = 2;
    enemy.partShape[1] = 0;
    enemy.partSizePercent[1] = 50;
    enemy.partRadius[2] = 99.0f;  // past the count: kept
    actors::ActorType& damaged = stage->actorTypes[8];
    damaged.partCount = 20;
    // A shape number with no model behind it; its part radius is expected to come out 0.
    damaged.partShape[15] = 600;
    damaged.partSizePercent[0] = 100;

    stage->loadStage(3);
    EXPECT_EQ(ship.partRadius[0], 15.0f);
    // 5.25 is 0.35 of part zero's 15.
    EXPECT_EQ(stage->shipRadii[0], 5.25f);
    EXPECT_EQ(enemy.partRadius[1], 5.0f);
    EXPECT_EQ(enemy.partRadius[2], 99.0f);
    EXPECT_EQ(damaged.partRadius[0], 10.0f);
    EXPECT_EQ(damaged.partRadius[15], 0.0f);
}

TEST_F(StageLoading, TheObjectsAreLitByTheCourseLight)
{
    // Mode 0 here, where the fixture used 3, so that object 5 takes the course light.
    stage->setObjectGroupMode(0);
    stage->loadStage(1);
    const engine::Color& fixed = stage->objects[5].image[0].shadingColorArray[0];
    // Each channel is 0.67 times the light colour (1, 0.5, 0.25); alpha is the light's 0.8. Object
    // 500 is left at full green.
    EXPECT_FLOAT_EQ(fixed.r, 0.67f);
    EXPECT_FLOAT_EQ(fixed.g, 0.335f);
    EXPECT_FLOAT_EQ(fixed.b, 0.1675f);
    EXPECT_FLOAT_EQ(fixed.a, 0.8f);
    EXPECT_EQ(stage->objects[500].image[0].shadingColorArray[0].g, 1.0f);
}

TEST_F(StageLoading, FixedSetsMarkTheirTranslucentSlotsAfterLoading)
{
    stage->loadTextureSet(16);
    stage->loadTextureSet(19);
    for (int slot = 0; slot < engine::kTextureSlots; ++slot) {
        // After sets 16 and 19, slots 11, 12 to 16 and 17 are translucent and every other slot is
        // opaque.
        const bool translucent = slot == 11 || slot == 17 || (slot >= 12 && slot <= 16);
        EXPECT_EQ(stage->textures[slot].translucent, translucent ? 1 : 0) << slot;
    }
    // Loading set 18 afterwards clears slots 12 to 16 again.
    stage->loadTextureSet(18);
    for (int slot = 12; slot <= 16; ++slot)
        EXPECT_EQ(stage->textures[slot].translucent, 0) << slot;
}

TEST_F(StageLoading, UnknownSetsAndNegativeExtrasLoadNothing)
{
    // With the texture folder gone, any file open would fail and, through the trap, throw.
    std::filesystem::remove_all(folder.file("Texture"));
    stage->loadTextureSet(20);  // would end the program if it opened a file
    EXPECT_EQ(stage->textureSet, 20);
    // A negative stage is recorded but loads nothing, so textureSet keeps its 20.
    stage->loadStageExtraTexture(-1);
    EXPECT_EQ(stage->extraTextureStage, -1);
    EXPECT_EQ(stage->textureSet, 20);

    // Only Tex10 is restored, and the extra texture for stage 4 loads with just that file present.
    writeTexture(10);
    stage->loadStageExtraTexture(4);
    EXPECT_EQ(stage->extraTextureStage, 4);
    EXPECT_EQ(stage->textureSet, 12);
}

TEST_F(StageLoading, AMissingCourseEndsTheProgram)
{
    std::filesystem::remove(folder.file("Stage/Course8.dat"));
    // The exit message goes to stdout and is compared in full, including the tab and the backslash
    // path.
    testing::internal::CaptureStdout();
    EXPECT_THROW(stage->loadStage(7), host::ExitCalled);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Error in struct StageCourse - Termination\n\tcan't open file Stage\\Course8.dat in loadFrom()\n");
}

}  // namespace
