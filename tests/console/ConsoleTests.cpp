/*
 * Checks console set-up. It covers how stored settings are validated into difficulty, coin and
 * price fields without any write back, the fields and GL state after init, ranking loading with
 * its defaults, projection switching, and the bounded print buffer. The fixture's store supplies
 * four stored settings and records writes. init is called again after each change to the store or
 * the files so the new inputs are read.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "tests/console/ConsoleFixture.h"

namespace {

using namespace console;
using consoletest::ConsoleFixture;

class ConsoleSetUp : public ConsoleFixture {};

// Four stored settings and the four values expected after checking, in the order difficulty,
// coinType, demoSound, totalCoins, plus the start and continue prices that follow.
struct StoredCase {
    std::int32_t stored[4];
    std::int32_t expected[4];
    std::int32_t startPrice;
    std::int32_t continuePrice;
};

TEST_F(ConsoleSetUp, StoredSettingsAreCheckedAndNothingIsWrittenBack)
{
    // The all -1 row and the out-of-range row fall back to the defaults 1, 2, 1, 0. A total of
    // 1000000 is kept while 1000001 is not, and each coin type shown gives its own pair of prices.
    const StoredCase cases[] = {
        {{-1, -1, -1, -1}, {1, 2, 1, 0}, 1, 1},
        {{2, 4, 0, 12345}, {2, 4, 0, 12345}, 2, 1},
        {{0, 1, 1, 1000000}, {0, 1, 1, 1000000}, -2, -2},
        {{3, 8, 2, 1000001}, {1, 2, 1, 0}, 1, 1},
        {{1, 7, 1, 5}, {1, 7, 1, 5}, 5, 5},
        {{1, 0, 1, 0}, {1, 0, 1, 0}, 0, 0},
    };
    for (const StoredCase& c : cases) {
        std::memcpy(store.stored, c.stored, sizeof c.stored);
        init();
        EXPECT_EQ(console->difficulty, c.expected[0]);
        EXPECT_EQ(console->coinType, c.expected[1]);
        EXPECT_EQ(console->demoSound, c.expected[2]);
        EXPECT_EQ(console->totalCoins, c.expected[3]);
        EXPECT_EQ(console->startPrice, c.startPrice);
        EXPECT_EQ(console->continuePrice, c.continuePrice);
    }
    // Even rows replaced by defaults are never saved back to the store.
    EXPECT_TRUE(store.writes.empty());
}

TEST_F(ConsoleSetUp, FieldsAfterSetUp)
{
    store.stored[0] = 2;
    init(320, 240);
    EXPECT_EQ(console->mode, -1);
    EXPECT_EQ(console->menuPlayer, 0);
    EXPECT_EQ(console->gameState, GameState::PowerOn);
    EXPECT_EQ(console->ticksPerSecond, 32);
    EXPECT_EQ(console->framePeriod, 31);
    EXPECT_EQ(console->projection, 0);
    EXPECT_EQ(console->viewportWidth, 320);
    EXPECT_EQ(console->viewportHeight, 240);
    EXPECT_EQ(console->frameCounter, 0);
    EXPECT_EQ(console->recording, 0);
    // The stored HARD reaches the rank base only when the operator menu closes.
    EXPECT_EQ(console->stage.rankBase, 1);
    // Set-up leaves the shared random sequence at position 904.
    EXPECT_EQ(engine::randomPosition(), 904u);
    // 0.41421356 is tan 22.5°, half of the 45° field of view passed to perspective. fovTanX is
    // that times 4/3, about 0.5522847, although this viewport is 320 x 240.
    EXPECT_FLOAT_EQ(console->stage.fovTanY, 0.41421356f);
    EXPECT_NEAR(console->stage.fovTanX, 0.5522847, 1e-6);
}

TEST_F(ConsoleSetUp, RankingDefaultsWithoutAFileAndTheFileWhenPresent)
{
    init();
    for (int i = 0; i < kRankingSize; ++i) {
        // Default table: scores fall by 5000 from 50000, aircraft cycle 0, 1, 2, and every entry
        // is named ACE at stage 0.
        EXPECT_EQ(console->ranking[i].score, 50000 - 5000 * i);
        EXPECT_EQ(console->ranking[i].aircraft, i % 3);
        EXPECT_STREQ(console->ranking[i].name, "ACE");
        EXPECT_EQ(console->ranking[i].stage, 0);
    }
    Ranking written;
    setDefaultRanking(written);
    // Inserting one entry makes the written table differ from the defaults, so the byte comparison
    // proves the file was read.
    insertRanking(written, 2, "XYZ", 4, 99990);
    std::FILE* file = std::fopen(folder.file("TopTen.dat").c_str(), "wb");
    ASSERT_TRUE(writeRanking(file, written));
    std::fclose(file);
    init();
    EXPECT_EQ(0, std::memcmp(console->ranking, written, sizeof written));

    // A 100-byte file of 'A' is not accepted, and the defaults come back.
    folder.write("TopTen.dat", std::string(100, 'A'));
    init();
    EXPECT_EQ(console->ranking[0].score, 50000);
}

TEST_F(ConsoleSetUp, GlStateInItsOrder)
{
    init();
    // Gives the index of the first matching call, or -1 when there is none. A missing call then
    // fails the order check, because -1 is never greater than previous.
    auto at = [&](const std::string& call) {
        for (std::size_t i = 0; i < gl.calls.size(); ++i)
            if (gl.calls[i] == call)
                return static_cast<int>(i);
        return -1;
    };
    using consoletest::RecordingGl;
    const std::string order[] = {
        "hint " + RecordingGl::number(GL_PERSPECTIVE_CORRECTION_HINT) + " " + RecordingGl::number(GL_NICEST),
        "blendFunc " + RecordingGl::number(GL_SRC_ALPHA) + " " + RecordingGl::number(GL_ONE_MINUS_SRC_ALPHA),
        "depthFunc " + RecordingGl::number(GL_LEQUAL),
        "fogi " + RecordingGl::number(GL_FOG_MODE) + " " + RecordingGl::number(GL_EXP),
        "enable " + RecordingGl::number(GL_BLEND),
        "disable " + RecordingGl::number(GL_FOG),
        "viewport 0 0 512 384",
        "perspective 45 1.33333 18 18000",
    };
    int previous = -1;
    for (const std::string& call : order) {
        const int index = at(call);
        EXPECT_GT(index, previous) << call;
        previous = index;
    }
}

TEST_F(ConsoleSetUp, ProjectionSwitchesPushOnceAndSetViewportKeepsTheTwoDimensionalView)
{
    init();
    gl.calls.clear();
    // The second switch to projection 1 records nothing, so the 2-D matrix is pushed only once and
    // a later pop stays balanced.
    console->changeProjectionBy(1);
    console->changeProjectionBy(1);
    EXPECT_EQ(gl.calls, (std::vector<std::string>{"matrixMode PROJECTION", "pushMatrix", "loadIdentity",
                                                  "ortho2D 0 512 0 384", "disable 2929", "matrixMode MODELVIEW"}));
    gl.calls.clear();
    // While in 2-D, setViewport pops back to the perspective and rebuilds it for the new size. It
    // then pushes a fresh ortho2D of 320 x 240, leaving projection at 1.
    console->setViewport(0, 0, 320, 240);
    EXPECT_EQ(console->projection, 1);
    EXPECT_EQ(gl.calls, (std::vector<std::string>{
                            "viewport 0 0 320 240", "matrixMode PROJECTION", "popMatrix", "loadIdentity",
                            "perspective 45 1.33333 18 18000", "enable 2929", "matrixMode MODELVIEW",
                            "matrixMode PROJECTION", "pushMatrix", "loadIdentity", "ortho2D 0 320 0 240",
                            "disable 2929", "matrixMode MODELVIEW"}));
    gl.calls.clear();
    // Returning to 0 only pops the saved perspective and re-enables the capability that was
    // disabled; no loadIdentity follows.
    console->changeProjectionBy(0);
    EXPECT_EQ(gl.calls, (std::vector<std::string>{"matrixMode PROJECTION", "popMatrix", "enable 2929",
                                                  "matrixMode MODELVIEW"}));
}

TEST_F(ConsoleSetUp, AnUnknownProjectionEndsTheProgram)
{
    init();
    // 2 is not an accepted projection, so the program ends with code 255 and the message, and
    // ERROR.TXT appears in the folder.
    const auto end = consoletest::terminationOf([&] { console->changeProjectionBy(2); });
    EXPECT_EQ(end.code, 255);
    EXPECT_EQ(end.printed,
              consoletest::terminationText("class Console", "invalid projection type(2) in changeProjectionBy()"));
    EXPECT_TRUE(folder.exists("ERROR.TXT"));
}

TEST_F(ConsoleSetUp, PrintFormatsIntoABoundedBuffer)
{
    init();
    gl.primitives.clear();
    // A 3000-character argument is cut to 1023 glyphs, at four vertices each, and drawn as one
    // primitive.
    console->print(0, 0, 0, "%s", std::string(3000, 'W').c_str());
    ASSERT_EQ(gl.primitives.size(), 1u);
    EXPECT_EQ(gl.primitives[0].size(), 4u * 1023);
    gl.primitives.clear();
    // printText draws its string as given: '100%d' is five glyphs, with the % not taken as a
    // format.
    console->printText(0, 0, 1, "100%d");
    EXPECT_EQ(gl.primitives[0].size(), 4u * 5);
}

}  // namespace
