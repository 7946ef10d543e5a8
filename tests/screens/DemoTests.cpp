// The attract demo on the built data set: the kinds alternating with their music, the replay of the recording's
// pairs, its length and its ends by a coin or a start, the fast-forward, refused recordings, and the TOP 10 table.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "console/ConsoleAutoPlayInput.h"
#include "engine/Trigonom.h"
#include "platform/ProgramSettings.h"
#include "screens/DemoRanking.h"
#include "screens/ScreenConventions.h"
#include "tests/screens/ScreenFixture.h"

namespace {

using console::GameState;
using screenstest::kCoin;
using screenstest::kStart;

// A random position whose next draw of randomGlobal(3) is `variant`.
std::uint32_t positionDrawing(int variant)
{
    for (std::uint32_t p = 0;; ++p) {
        engine::setRandomPosition(p);
        if (engine::randomGlobal(3) == variant) {
            engine::setRandomPosition(p);
            return p;
        }
    }
}

class Demo : public screenstest::ScreenFixture {
protected:
    // The title set up on `course`, then the demo's set-up next.
    void toDemo(int course, int variant = 0)
    {
        toTitle();
        step();
        world().loadStage(course);
        console->gameState = GameState::Demo;
        console->subState = 0;
        positionDrawing(variant);
    }

    // A recording of course 2, variant 1, whose pairs differ on every frame: pressed = frame % 2 and
    // held = 1000 x value + frame.
    void writeDistinctRecording(std::int32_t startStep)
    {
        auto record = std::make_unique<console::ConsoleAutoPlayInput>();
        record->header[1] = startStep;
        record->header[2] = 1;
        record->header[3] = 2;
        for (int v = 0; v < console::kAutoPlayValues; ++v)
            for (int f = 0; f < console::kAutoPlayFrames; ++f)
                record->input[v][f] = v % 2 == 0 ? f % 2 : 1000 * v + f;
        record->saveOn("AUTOPLAY\\AUTOPLAY.21");
    }

    void writeHeader(const char* name, std::int32_t start, std::int32_t aircraft, std::int32_t power)
    {
        auto record = std::make_unique<console::ConsoleAutoPlayInput>();
        std::memset(record.get(), 0, sizeof *record);
        record->header[1] = start;
        record->header[2] = aircraft;
        record->header[3] = power;
        // Written byte by byte, past the writer's own checks.
        std::uint8_t bytes[console::kAutoPlayRecordBytes];
        console::autoPlayToBytes(*record, bytes);
        std::FILE* file = std::fopen((folder.path() + "/AUTOPLAY/" + name).c_str(), "wb");
        ASSERT_NE(file, nullptr);
        ASSERT_TRUE(console::encodeAutoPlay(bytes, file));
        std::fclose(file);
    }

    int framesToTitle(std::uint32_t word = 0, int limit = 1000)
    {
        for (int f = 1; f <= limit; ++f) {
            step(word);
            if (state() == GameState::Title)
                return f;
        }
        return -1;
    }
};

// From power-on without input: the title leaves to the demo on frame 674; the demos alternate chase, ranking, chase.
// The chase kind leaves the title's music alone; the ranking kind starts the course's, and only it plays sounds.
TEST_F(Demo, TheKindsAlternateFromPowerOnWithTheirMusic)
{
    toTitle();
    std::vector<std::string> setUps;
    std::vector<int> kinds;
    std::vector<int> courses;
    for (int f = 1; f <= 3 * (674 + 452); ++f) {
        const bool setUp = state() == GameState::Demo && console->subState == 0;
        const std::size_t from = sound.log.size();
        step();
        if (setUp) {
            kinds.push_back(console->demoScreen.kind);
            courses.push_back(world().stageIndex);
            std::string calls;
            for (const std::string& call : soundsSince(from))
                calls += call + ";";
            setUps.push_back(calls);
        }
    }
    EXPECT_EQ(kinds, (std::vector<int>{1, 0, 1}));
    ASSERT_EQ(setUps.size(), 3u);
    EXPECT_EQ(setUps[0], "");
    EXPECT_EQ(setUps[1], "playMusic(" + std::to_string(screens::courseMusic(courses[1])) + ");");
    EXPECT_EQ(setUps[2], "");
}

TEST_F(Demo, TheRankingKindPlaysTheMusicOfItsCourse)
{
    for (const auto& [course, music] : {std::pair{6, 1}, std::pair{7, 2}, std::pair{4, 5}}) {
        toDemo(course);
        console->demoScreen.kind = screens::kChaseDemo;
        const std::size_t from = sound.log.size();
        step();
        ASSERT_EQ(console->demoScreen.kind, screens::kRankingDemo);
        EXPECT_EQ(soundsSince(from), (std::vector<std::string>{"playMusic(" + std::to_string(music) + ")"}))
            << course;
        run(40);
        EXPECT_GT(countSound("playRequestedSounds"), 0);
    }
}

TEST_F(Demo, TheChaseKindRequestsNoSounds)
{
    toDemo(0);
    const std::size_t from = sound.log.size();
    run(100);
    EXPECT_EQ(console->demoScreen.kind, screens::kChaseDemo);
    for (std::size_t i = from; i < sound.log.size(); ++i)
        EXPECT_NE(sound.log[i], "playRequestedSounds");
}

// On running frame i player 1's six pairs are the recording's column i - 1; start, coin and test stay the cabinet's.
// (While the ship appears, its own tick sets the fire button's held count back to 0 once.)
TEST_F(Demo, PlayerOneReplaysTheRecordingPairByPair)
{
    writeDistinctRecording(0);
    toDemo(2, 1);
    step();
    ASSERT_EQ(console->subState, 1);
    for (int i = 1; i <= 449; ++i) {
        step(i % 7 == 0 ? kStart : 0);
        const stage::PlayerStatus& first = player(0);
        for (int v = 0; v < console::kAutoPlayValues; ++v) {
            if (v == console::kFireHeld && i <= 32)
                continue;
            const stage::PlayerInput& pair = first.inputs[v / 2];
            ASSERT_EQ(v % 2 == 0 ? pair.pressed : pair.held, v % 2 == 0 ? (i - 1) % 2 : 1000 * v + i - 1) << i;
        }
        ASSERT_EQ(first.inputs[stage::kInputStart].pressed, i % 7 == 0 ? 1 : 0) << i;
    }
}

// Set-up on frame 1, 450 replayed frames, the leaving frame 452 returns the title with player 1 idle and the music
// stopped.
TEST_F(Demo, ItLasts452FramesAndFades)
{
    toDemo(2);
    std::vector<int> fades;
    for (int f = 1; f <= 451; ++f) {
        step();
        ASSERT_EQ(state(), GameState::Demo) << f;
        if (f <= 12 || f >= 444)
            fades.push_back(fade());
    }
    EXPECT_EQ(fades, (std::vector<int>{100, 90, 80, 70, 60, 50, 40, 30, 20, 10, -1, -1, -1, 14, 28, 42, 57, 71, 85,
                                       100}));
    const std::size_t from = sound.log.size();
    step();
    EXPECT_EQ(state(), GameState::Title);
    EXPECT_EQ(player(0).state, stage::kPlayerIdle);
    EXPECT_EQ(soundsSince(from), (std::vector<std::string>{"stopMusic"}));
}

TEST_F(Demo, ACoinEndsItTwoFramesLater)
{
    toDemo(2);
    run(30);
    step(kCoin);
    EXPECT_EQ(console->credits, 1);
    EXPECT_EQ(framesToTitle(), 2);
}

TEST_F(Demo, InFreePlayAHeldStartEndsItAndWithAPriceItDoesNot)
{
    toDemo(2);
    run(30);
    // Start held on player 2's controls for many frames: only the pressed flag counts.
    for (int f = 0; f < 20; ++f)
        step(0, kStart);
    EXPECT_EQ(state(), GameState::Demo);
    console->startPrice = 0;
    step(0, kStart);
    EXPECT_EQ(console->subState, 2);
    step();
    EXPECT_EQ(state(), GameState::Title);
}

TEST_F(Demo, TheCourseRunsForwardToTheRecordingsStartStep)
{
    writeDistinctRecording(24000);
    toDemo(2, 1);
    step();
    EXPECT_GE(world().getCurrentStep(), 24000);
    // The demo keeps the start step; the title's next course sets its own.
    EXPECT_EQ(world().getPlayStartStep(), 24000);

    writeDistinctRecording(0);
    toDemo(2, 1);
    step();
    // Where the course's set-up leaves it.
    EXPECT_EQ(world().getCurrentStep(), 10000);
}

// A header the game cannot play is said once and the demo leaves without playing: no ship, no music, no tick.
TEST_F(Demo, ARefusedRecordingIsSkippedWithAMessage)
{
    struct Case {
        std::int32_t start, aircraft, power;
        const char* text;
    };
    const Case cases[] = {
        {0x7FFFFFFF, 7, 99, "invalid header(2147483647, 7, 99) in file AUTOPLAY\\AUTOPLAY.30 in loadFrom()"},
        {-5, 0, 0, "invalid header(-5, 0, 0) in file AUTOPLAY\\AUTOPLAY.30 in loadFrom()"},
        {0, 3, 0, "invalid header(0, 3, 0) in file AUTOPLAY\\AUTOPLAY.30 in loadFrom()"},
        {0, 0, 7, "invalid header(0, 0, 7) in file AUTOPLAY\\AUTOPLAY.30 in loadFrom()"},
    };
    for (const Case& c : cases) {
        writeHeader("AUTOPLAY.30", c.start, c.aircraft, c.power);
        toDemo(3, 0);
        const int kind = console->demoScreen.kind;
        const std::int32_t step0 = world().getCurrentStep();
        const std::size_t from = sound.log.size();
        testing::internal::CaptureStdout();
        step();
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(printed, std::string("Error in struct ConsoleAutoPlayInput - Message\n\t") + c.text + "\n");
        EXPECT_EQ(console->demoScreen.kind, kind);
        EXPECT_EQ(world().getCurrentStep(), step0);
        EXPECT_EQ(player(0).state, stage::kPlayerIdle);
        step();
        EXPECT_EQ(state(), GameState::Title);
        EXPECT_EQ(soundsSince(from), (std::vector<std::string>{"stopMusic"}));
    }
}

TEST_F(Demo, AMissingRecordingEndsTheProgram)
{
    std::remove((folder.path() + "/AUTOPLAY/AUTOPLAY.40").c_str());
    toDemo(4, 0);
    const auto end = consoletest::terminationOf([&] { step(); });
    EXPECT_EQ(end.code, 255);
    EXPECT_EQ(end.printed, consoletest::terminationText("struct ConsoleAutoPlayInput",
                                                        "can't open file AUTOPLAY\\AUTOPLAY.40 in loadFrom()"));
}

TEST(DemoStageNumbers, CoursesCountInPlayOrder)
{
    const int expected[] = {1, 2, 4, 5, 7, 8, 3, 6};
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(screens::stageNumber(c), expected[c]) << c;
    EXPECT_EQ(screens::stageNumber(8), 6);
    EXPECT_EQ(screens::stageNumber(-1), 6);
    EXPECT_EQ(screens::stageNumber(99), 6);
}

class DemoRanking : public screenstest::ScreenFixture {
protected:
    // The second frame of a ranking demo on course 2: the table shows.
    std::string tableTexts(bool low)
    {
        if (low) {
            platform::programSettings().lowResolution = 1;
            init(320, 240);
            while (state() == GameState::PowerOn)
                step();
        } else {
            toTitle();
        }
        step();
        world().loadStage(2);
        console->gameState = GameState::Demo;
        console->subState = 0;
        console->demoScreen.kind = screens::kChaseDemo;
        for (int i = 0; i < console::kRankingSize; ++i) {
            console->ranking[i] = console::defaultRankingEntry(i);
            console->ranking[i].stage = i % 8;
        }
        std::memcpy(console->ranking[3].name, "ABCD", 4);
        std::memcpy(console->ranking[4].name, "%n%s", 4);
        step();
        std::string table;
        for (const std::string& text : texts()) {
            if (text.rfind("1P", 0) != 0 && text.find("INSERT") == std::string::npos &&
                text.find("PRESS") == std::string::npos && text.rfind("Lv.", 0) != 0)
                table += text + "\n";
        }
        return table;
    }
};

// Names without their NUL, or with a '%', show their first three characters as they are.
TEST_F(DemoRanking, TheTableInTheLargeLayout)
{
    EXPECT_EQ(tableTexts(false), R"(- TOP 10 PILOTS -@169,12
ACE@179,42
1 STG@234,42
  50000@300,42
ACE@179,72
2 STG@234,72
  45000@300,72
ACE@179,102
4 STG@234,102
  40000@300,102
ABC@179,132
5 STG@234,132
  35000@300,132
%n%@179,162
7 STG@234,162
  30000@300,162
ACE@179,192
8 STG@234,192
  25000@300,192
ACE@179,222
3 STG@234,222
  20000@300,222
ACE@179,252
6 STG@234,252
  15000@300,252
ACE@179,282
1 STG@234,282
  10000@300,282
ACE@179,312
2 STG@234,312
   5000@300,312
)");
}

TEST_F(DemoRanking, TheTableInTheSmallLayout)
{
    EXPECT_EQ(tableTexts(true), R"(- TOP 10 PILOTS -@92,30
ACE@104,45
1 STG@144,45
  50000@192,45
ACE@104,60
2 STG@144,60
  45000@192,60
ACE@104,75
4 STG@144,75
  40000@192,75
ABC@104,90
5 STG@144,90
  35000@192,90
%n%@104,105
7 STG@144,105
  30000@192,105
ACE@104,120
8 STG@144,120
  25000@192,120
ACE@104,135
3 STG@144,135
  20000@192,135
ACE@104,150
6 STG@144,150
  15000@192,150
ACE@104,165
1 STG@144,165
  10000@192,165
ACE@104,180
2 STG@144,180
   5000@192,180
)");
}

}  // namespace
