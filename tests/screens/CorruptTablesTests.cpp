// The game on damaged tables: "TRIGONOM.TBL" and "Table.dat" of the built data set overwritten with NaN, infinities,
// values near the end of the float range and denormals. The files are accepted as they are; what must hold is that
// the arithmetic stays defined (the sanitizer build halts on any undefined behaviour) and that the game plays on:
// two players fly each course, one per case, weaving, firing and bombing, and every frame is drawn.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/EngineLimits.h"
#include "engine/Trigonom.h"
#include "stage/PlayerStatus.h"
#include "stage/StageConstants.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/ScriptedFlight.h"

namespace {

using console::GameState;
using screenstest::kFire;
using screenstest::kRight;
using screenstest::kStart;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kHuge = std::numeric_limits<float>::max();
constexpr float kDenormal = std::numeric_limits<float>::denorm_min();
constexpr int kPlayFrames = 420;  // past both bombs of player 1's script

// Every word of both files cycles through `values`, the random table's included.
struct Case {
    const char* name;
    std::vector<float> values;
    int course;
    bool firstPlayerTakesAircraft1;  // and the second the option ship; otherwise aircraft 0 and 1
};

const Case kCases[] = {
    {"NaN", {kNaN}, 0, true},
    {"plus infinity", {kInf}, 1, false},
    {"minus infinity", {-kInf}, 2, true},
    {"huge", {kHuge, -kHuge, 1e30f, -2.5e37f}, 3, false},
    {"denormal", {kDenormal, -1e-40f, 2e-39f}, 4, true},
    {"mixed", {kNaN, kInf, 0.5f, -kInf, kHuge, kDenormal, -0.0f, -kHuge}, 5, false},
    {"huge and NaN", {kHuge, kNaN, -kHuge}, 6, true},
    {"infinities", {kInf, -kInf}, 7, false},
};

void writeWords(const std::filesystem::path& file, long bytes, const std::vector<float>& values)
{
    std::string image(static_cast<std::size_t>(bytes), '\0');
    for (std::size_t i = 0; i * 4 < image.size(); ++i)
        std::memcpy(&image[i * 4], &values[i % values.size()], 4);  // little-endian, as the files are
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(image.data(), static_cast<std::streamsize>(bytes));
}

class CorruptTables : public screenstest::ScreenFixture, public testing::WithParamInterface<Case> {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        if (IsSkipped())
            return;
        const Case& c = GetParam();
        const std::filesystem::path data = folder.path();
        writeWords(data / engine::kTrigonomFileName, engine::kTrigonomFileSize, c.values);
        writeWords(data / "Table.dat", stage::kPitchTableSize * 4L, c.values);
        engine::Trigonom::tables().reset();
        engine::Trigonom::ensureLoaded();
    }

    // Two players join, confirm and skip the intro of the case's course.
    void toTwoPlayerPlay(const Case& c)
    {
        toSelect(2);
        run(13);
        if (c.firstPlayerTakesAircraft1)
            step(kRight);
        step(0, kStart);
        step(kFire);
        step(0, kFire);
        while (state() == GameState::AircraftSelect)
            step();
        ASSERT_EQ(state(), GameState::StageIntro);
        console->stageIndex = c.course;
        while (state() == GameState::StageIntro)
            step(kFire, kFire);
        ASSERT_EQ(state(), GameState::Play);
    }
};

TEST_P(CorruptTables, TwoPlayersFlyAndEveryFrameIsDrawn)
{
    const Case& c = GetParam();
    ASSERT_TRUE(std::isnan(engine::tableSin(0)) || engine::tableSin(0) == c.values[0]);
    toTwoPlayerPlay(c);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(player(0).state, stage::kPlayerFlying);
    ASSERT_EQ(player(1).state, stage::kPlayerFlying);
    step();  // the play screen's set-up
    const int firstStep = world().currentStep;
    int drawn = 0;
    for (int t = 0; t < kPlayFrames && state() == GameState::Play; ++t) {
        // A player who ran out of lives continues at once, so that both fly to the end.
        for (int p = 0; p < 2; ++p) {
            if (player(p).lives < 1)
                player(p).lives = 3;
        }
        step(testsupport::scriptedFlightWord(0, t), testsupport::scriptedFlightWord(1, t));
        drawn += gl.calls.empty() ? 0 : 1;
    }
    EXPECT_EQ(state(), GameState::Play);
    EXPECT_EQ(drawn, kPlayFrames);
    EXPECT_GT(world().currentStep, firstStep);
}

std::string caseName(const testing::TestParamInfo<Case>& param)
{
    std::string name;
    for (const char* p = param.param.name; *p != '\0'; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Fills, CorruptTables, testing::ValuesIn(kCases), caseName);

}  // namespace
