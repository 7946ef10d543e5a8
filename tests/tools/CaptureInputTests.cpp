// The capture tool's inputs and trace lines without running the game: the script's words, taps and limits, the
// command line's options and refusals, the trace line's fields, and the choice of a play sheet's moments.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/SoundVoiceAllocator.h"
#include "tests/support/TestSupport.h"
#include "tools/capture/Capture.h"
#include "tools/capture/FrameTrace.h"
#include "tools/capture/PlayCapture.h"

namespace {

// The two players' words a script holds at a frame.
struct FrameWords {
    int frame;
    // The first player's word, as the bits the script's input names set; the tap test below reads
    // fire as 0x10.
    std::uint32_t first;
    std::uint32_t second;
};

// Reads both players' words at each listed frame in turn, and tags every mismatch with its frame,
// so a long table shows which frame drifted.
void expectWords(const capture::InputScript& script, std::initializer_list<FrameWords> expected)
{
    for (const FrameWords& e : expected) {
        std::uint32_t words[2];
        script.wordsAt(e.frame, words);
        EXPECT_EQ(words[0], e.first) << "frame " << e.frame;
        EXPECT_EQ(words[1], e.second) << "frame " << e.frame;
    }
}

TEST(CaptureTraceLine, PlayersCountdownsMusicAndSoundsInTheirPlaces)
{
    capture::TraceRow row;
    row.gameState = 6;
    row.subState = 1;
    row.menuOpen = 0;
    row.menuScreen = 0;
    row.players[0] = 3;
    row.countdowns[0] = 19;
    row.players[1] = 1;
    row.countdowns[1] = 4;
    row.credits = 2;
    row.coins = 1;
    row.fade = 57;
    // A fresh sound log adds nothing to the line: with no music, stop or sound calls, the line
    // ends at the fade field.
    capture::SoundLog sound;
    EXPECT_EQ(capture::traceLine(812, row, sound),
              "frame 812 state 6 sub 1 menu 0 screen 0 players 3:19 1:4 credits 2 coins 1 fade 57");
    // Sounds played directly are logged apart from those requested through the voice allocator;
    // the requests 7, 3, 7, 0 read back as "requested 3 7", each once, in rising order and without
    // 0.
    sound.playSound(56, 0);
    sound.playMusic(10);
    // The request counts are platform state shared across tests, so they are reset before this
    // test's requests and again at its end.
    platform::resetSoundVoiceState();
    platform::requestSound(7);
    platform::requestSound(3);
    platform::requestSound(7);
    platform::requestSound(0);
    sound.playRequestedSounds();
    // Music calls read back in the order made: play 10, then the stop and the play of 1 show as
    // "stop 1".
    sound.stopMusic();
    sound.playMusic(1);
    sound.playSound(26, 0);
    // A countdown of -1 drops the ":count" after its player, and a fade of -1 prints as "-".
    row.countdowns[0] = -1;
    row.countdowns[1] = -1;
    row.fade = -1;
    EXPECT_EQ(capture::traceLine(813, row, sound), "frame 813 state 6 sub 1 menu 0 screen 0 players 3 1 credits 2 "
                                                   "coins 1 fade - music 10 stop 1 sound 56 26 requested 3 7");
    // The tick's requests are cleared by the sound port, as the board's clears them; a new frame forgets the calls.
    sound.clearSoundRequests();
    EXPECT_EQ(platform::soundRequestCount(7), 0);
    sound.beginFrame();
    // beginFrame forgets the logged calls but keeps the current music, 1, for the frames that
    // follow.
    EXPECT_EQ(sound.count(), 0);
    EXPECT_EQ(sound.currentMusic(), 1);
    platform::resetSoundVoiceState();
}

TEST(CaptureScript, WordsHoldFromTheirFrameUntilTheNextLine)
{
    capture::InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse("# comment\n\n5 test\n6 none 0x41\n9 left+fire+start  # held\n", "s", error)) << error;
    // Both words are 0 before frame 5; frame 9's left+fire+start ORs to 0x51 and, with no later
    // line, holds to frame 1000, while its missing second word reads 0.
    expectWords(script,
                {{0, 0, 0}, {4, 0, 0}, {5, 0x100, 0}, {6, 0, 0x41}, {8, 0, 0x41}, {9, 0x51, 0}, {1000, 0x51, 0}});
}

// The README's game pictures come from this script: it parses, and its fire taps and bomb fall in the play screen.
TEST(CaptureScript, TheGameTourParses)
{
    capture::InputScript script;
    std::string error;
    ASSERT_TRUE(script.readFile(VORK_CAPTURE_GAME, error)) << error;
    // Frame 428 holds a fire tap for the first player and nothing for the second.
    expectWords(script, {{428, 0x20, 0}});
}

TEST(CaptureScript, ATappedWordIsHeldAndReleasedInTurn)
{
    capture::InputScript script;
    std::string error;
    // "fire~2" holds fire for two frames, then releases it for two, repeating until the next line:
    // frame 19 is 9 frames in, 9 mod 4 = 1, so fire is held; the second player's "left" reads 1
    // throughout.
    ASSERT_TRUE(script.parse("10 fire~2 left\n20 none\n", "s", error)) << error;
    const std::uint32_t fire = 0x10;
    expectWords(script, {{9, 0, 0}, {10, fire, 1}, {11, fire, 1}, {12, 0, 1}, {13, 0, 1}, {14, fire, 1}, {19, fire, 1},
                         {20, 0, 0}});
}

// Each refusal begins "name:line:" with the line where parsing stopped; frame 1000000 and word
// 0x200 are already refused, and "# " plus 254 x's makes a 256-character line.
TEST(CaptureScript, BadLinesNameTheirLine)
{
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"5 test\n5 none\n", "s:2: frame 5 does not come after the previous line's"},
        {"x test\n", "s:1: bad frame number 'x'"},
        {"1000000 test\n", "s:1: bad frame number '1000000'"},
        {"1 jump\n", "s:1: bad input word 'jump'"},
        {"1 up+\n", "s:1: bad input word 'up+'"},
        {"1 0x200\n", "s:1: bad input word '0x200'"},
        {"1 up up up\n", "s:1: more than two input words"},
        {"\n# only a frame\n3\n", "s:3: no input word"},
        {"1 fire~0\n", "s:1: bad tap length in 'fire~0'"},
        {"1 fire~x\n", "s:1: bad tap length in 'fire~x'"},
        {"1 jump~2\n", "s:1: bad input word 'jump~2'"},
        {"1 test\n# " + std::string(254, 'x') + "\n", "s:2: line longer than 255 characters"},
    };
    for (const auto& c : cases) {
        capture::InputScript script;
        std::string error;
        EXPECT_FALSE(script.parse(c.text, "s", error)) << c.text;
        EXPECT_EQ(error, c.error);
        // A failed parse leaves no changes behind, not the lines read before the bad one.
        EXPECT_TRUE(script.changes().empty());
    }
}

// A line of exactly 255 characters is taken; a script of exactly the byte limit is read, one byte more is refused
// with the line the limit falls in.
TEST(CaptureScript, LongLinesAndLargeFilesAreRefused)
{
    capture::InputScript script;
    std::string error;
    // "1 test #" is 8 characters, so 247 x's make a line of exactly 255.
    EXPECT_TRUE(script.parse("1 test #" + std::string(247, 'x') + "\n", "s", error)) << error;

    testsupport::ScratchFolder folder;
    // Lines of eight bytes: 131072 of them fill the limit, the first one a change.
    std::string text = "1 test \n";
    for (std::size_t n = 1; n < capture::kMaxScriptBytes / 8; ++n)
        text += "#234567\n";
    folder.write("full.txt", text);
    folder.write("over.txt", text + "1");
    EXPECT_TRUE(script.readFile(folder.file("full.txt"), error)) << error;
    EXPECT_EQ(script.changes().size(), 1u);
    // The refused file leaves the script empty, not holding the one read before.
    EXPECT_FALSE(script.readFile(folder.file("over.txt"), error));
    EXPECT_EQ(error, folder.file("over.txt") + ":131073: the script is larger than 1048576 bytes");
    EXPECT_TRUE(script.changes().empty());
}

TEST(CaptureOptions, SeedsTakeTheWholeUnsignedRange)
{
    // Besides zero, the seeds lie past 2147483647 up to the unsigned maximum, beyond what a signed
    // int holds.
    for (const auto& [text, seed] : {std::pair{"0", 0u}, std::pair{"2147483648", 2147483648u},
                                     std::pair{"4294967295", 4294967295u}}) {
        // "--frames 1" gives the run something to do; a seed alone is refused as "nothing to do".
        const std::vector<const char*> arguments = {"vork_capture", "--seed", text, "--frames", "1"};
        capture::CaptureOptions options;
        std::string error;
        ASSERT_TRUE(capture::parseOptions(static_cast<int>(arguments.size()), arguments.data(), options, error))
            << error;
        EXPECT_EQ(options.seed, seed);
    }
}

TEST(CaptureOptions, BadCommandLinesAreRefused)
{
    const struct {
        std::vector<const char*> arguments;
        const char* error;
    } cases[] = {
        {{"vork_capture", "--shot", "12"}, "bad shot '12' (FRAME=FILE.png)"},
        {{"vork_capture", "--shot", "12="}, "bad shot '12=' (FRAME=FILE.png)"},
        {{"vork_capture", "--shot", "-1=a.png"}, "bad shot '-1=a.png' (FRAME=FILE.png)"},
        {{"vork_capture", "--frames"}, "missing value after --frames"},
        {{"vork_capture", "--frames", "ten"}, "bad frame count 'ten'"},
        {{"vork_capture", "--frames", "1000001"}, "bad frame count '1000001'"},
        {{"vork_capture", "--shot", "1000000=a.png"}, "bad shot '1000000=a.png' (FRAME=FILE.png)"},
        {{"vork_capture", "--speed", "2"}, "unknown option --speed"},
        {{"vork_capture", "--seed", "1"}, "nothing to do: no --shot, no --frames and no --models"},
        {{"vork_capture", "--script", "/nonexistent/tour.txt", "--frames", "1"},
         "cannot read the script /nonexistent/tour.txt"},
        {{"vork_capture", "--script", "/", "--frames", "1"}, "cannot read the script /"},
        {{"vork_capture", "--start-step", "100000"}, "bad start step '100000' (0..99999)"},
        {{"vork_capture", "--start-step", "-5"}, "bad start step '-5' (0..99999)"},
        {{"vork_capture", "--play", "8"}, "bad stage '8' (0..7)"},
        {{"vork_capture", "--play", "0", "--rank", "5"}, "bad rank '5' (0..4)"},
        {{"vork_capture", "--play", "0", "--sheet-frames", "0"}, "bad frame count '0' (1..24)"},
        {{"vork_capture", "--play", "0", "--sheet-frames", "25"}, "bad frame count '25' (1..24)"},
        {{"vork_capture", "--pilot", "--shot", "1=a.png"}, "--pilot and --sheet go with --play"},
        {{"vork_capture", "--play", "0", "--frames", "3"}, "--play takes no --models, --frames or --script"},
        {{"vork_capture", "--play", "0", "--models", "m.png"}, "--play takes no --models, --frames or --script"},
        {{"vork_capture", "--play", "0"}, "nothing to do: --play without --shot or --sheet"},
        {{"vork_capture", "--models", "m.png", "--level", "3"}, "bad level of detail '3' (0..2)"},
        {{"vork_capture", "--models", "m.png", "--slots", "5-4"}, "bad slot range '5-4' (A-B within 0..599)"},
        {{"vork_capture", "--models", "m.png", "--slots", "600"}, "bad slot range '600' (A-B within 0..599)"},
        {{"vork_capture", "--models", "m.png", "--course", "8"}, "bad course '8' (0..7)"},
        {{"vork_capture", "--models", "m.png", "--frames", "3"}, "--models takes no --shot or --frames"},
        {{"vork_capture", "--models", "m.png", "--shot", "1=a.png"}, "--models takes no --shot or --frames"},
        {{"vork_capture", "--start-course", "8"}, "bad start course '8' (0..7)"},
        {{"vork_capture", "--start-course", "last"}, "bad start course 'last' (0..7)"},
        {{"vork_capture", "--seed", "4294967296"}, "bad seed '4294967296' (0..4294967295)"},
        {{"vork_capture", "--seed", "-1"}, "bad seed '-1' (0..4294967295)"},
        {{"vork_capture", "--seed", "0x10"}, "bad seed '0x10' (0..4294967295)"},
        {{"vork_capture", "--seed", ""}, "bad seed '' (0..4294967295)"},
        {{"vork_capture", "--script", "/dev/zero", "--frames", "1"},
         "/dev/zero:1: the script is larger than 1048576 bytes"},
    };
    // A fresh options object for each case keeps one case's partial parse from reaching the next.
    for (const auto& c : cases) {
        capture::CaptureOptions options;
        std::string error;
        EXPECT_FALSE(capture::parseOptions(static_cast<int>(c.arguments.size()), c.arguments.data(), options, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(CaptureOptions, APlayCaptureTakesItsStageRankPilotTicksAndSheet)
{
    // "40=a.png" splits at "=" into tick 40 and path a.png.
    const std::vector<const char*> arguments = {"vork_capture", "--play",  "6",       "--pilot", "--rank",
                                                "3",            "--shot",  "40=a.png", "--sheet", "s.png",
                                                "--sheet-frames", "4"};
    capture::CaptureOptions options;
    std::string error;
    ASSERT_TRUE(capture::parseOptions(static_cast<int>(arguments.size()), arguments.data(), options, error)) << error;
    EXPECT_EQ(options.play.stage, 6);
    EXPECT_TRUE(options.play.pilot);
    EXPECT_EQ(options.play.rank, 3);
    ASSERT_EQ(options.play.shots.size(), 1u);
    EXPECT_EQ(options.play.shots[0].tick, 40);
    EXPECT_EQ(options.play.shots[0].path, "a.png");
    EXPECT_EQ(options.play.sheetPath, "s.png");
    EXPECT_EQ(options.play.sheetFrames, 4);
}

// Each chosen tick is the busiest of what is left, its neighbours within the spacing are passed over, and the
// choice comes back earliest first; fewer ticks come back when the run is too short for the count.
TEST(PlaySheet, TheBusiestMomentsLieApartAndComeInOrder)
{
    // With spacing 3, tick 2 (9) is taken first and ticks 0..4, less than 3 away, drop out; then 6
    // (8) takes 4..8 out; then 9 (6), giving {2, 6, 9}. Spacing 1 passes over only the chosen
    // tick, so 6 (8) and then 5 (7) follow 2.
    const std::vector<int> busy = {1, 5, 9, 2, 0, 7, 8, 3, 1, 6};
    const struct {
        int count;
        int spacing;
        std::vector<int> ticks;
    } cases[] = {
        {1, 3, {2}},
        {2, 3, {2, 6}},
        {3, 3, {2, 6, 9}},
        {3, 1, {2, 5, 6}},
        {5, 4, {2, 6}},
        {0, 3, {}},
    };
    // With spacing 4 and count 5, ticks 2 and 6 leave nothing less than 4 away unpassed, so only
    // two come back; count 0 gives none.
    for (const auto& c : cases)
        EXPECT_EQ(capture::busiestTicks(busy, c.count, c.spacing), c.ticks) << c.count << " " << c.spacing;
    // An empty run gives no ticks whatever the count.
    EXPECT_TRUE(capture::busiestTicks({}, 3, 3).empty());
}

}  // namespace
