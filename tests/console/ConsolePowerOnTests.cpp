/*
 * Drives the console through its power-on sequence against data files written into a scratch
 * folder. It checks the step-by-step log, the loaded tables and shape pools, and the way each
 * missing or malformed file ends the program. The fixture writes valid data before each test. A
 * failing test overwrites one file, then runs init and the frames through failingPowerOn, which
 * returns the captured exit code and printed text. With input 0, each frame advances subState by
 * one through thirteen steps, and the fourteenth frame moves gameState to Title.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/console/ConsoleFixture.h"

namespace {

using namespace console;
using consoletest::ConsoleFixture;
using consoletest::ShapeFile;

// The last log line expected after each power-on frame, indexed by step; step 0 only starts the
// log with its header line.
const char* const kLogAfterStep[13] = {
    ">start VORK 3D initialization process", " :", " :loading file", " :loading completed", " :",
    " :loading file", " :loading completed", " :", " :loading file", " :loading completed", " :",
    " :loading file", " :loading completed",
};
// Log length after each step grows by two every third step: 1 after step 0, 3 after steps 1 to 3,
// and so on up to 9 after steps 10 to 12.
const int kLogCountAfterStep[13] = {1, 3, 3, 3, 5, 5, 5, 7, 7, 7, 9, 9, 9};

class PowerOn : public ConsoleFixture {
protected:
    void SetUp() override
    {
        ConsoleFixture::SetUp();
        // When the base set-up has skipped the test, nothing more is prepared.
        if (IsSkipped())
            return;
        consoletest::writePowerOnData(folder);
        // This -500 reaches every sound load and shows up as the second argument of each loadSound
        // entry checked in the first test.
        console->volumeAttenuation = -500;
    }

    // Runs frames until the title state or `limit` frames; returns the frames run.
    int runPowerOn(int limit = 20)
    {
        int frames = 0;
        // The limit keeps a console stuck in PowerOn from looping forever; a normal run leaves the
        // loop after 14 frames.
        while (console->gameState == GameState::PowerOn && frames < limit) {
            frame(0);
            ++frames;
        }
        return frames;
    }

    consoletest::Termination failingPowerOn()
    {
        // Both calls run inside terminationOf, so a termination reported from processPowerOn is
        // captured as a code and printed text instead of ending the test run.
        return consoletest::terminationOf([&] {
            init();
            runPowerOn();
        });
    }
};

TEST_F(PowerOn, FourteenFramesReachTheTitleWithTheLog)
{
    init();
    // Frames 1 to 13 stay in PowerOn, subState counts the steps taken, and frameCounter holds -1
    // the whole time.
    for (int step = 0; step < 13; ++step) {
        frame(0);
        ASSERT_EQ(console->gameState, GameState::PowerOn) << step;
        EXPECT_EQ(console->subState, step + 1);
        EXPECT_EQ(console->powerOnLog().count(), kLogCountAfterStep[step]) << step;
        EXPECT_STREQ(console->powerOnLog().line(console->powerOnLog().count() - 1), kLogAfterStep[step]) << step;
        EXPECT_EQ(console->frameCounter, -1);
    }
    // Clearing the recorder first lets the next check see only what the fourteenth frame draws.
    gl.calls.clear();
    gl.primitives.clear();
    frame(0);
    EXPECT_EQ(console->gameState, GameState::Title);
    EXPECT_EQ(console->subState, 0);
    // Entering Title resets subState and starts frameCounter at 0.
    EXPECT_EQ(console->frameCounter, 0);
    EXPECT_TRUE(gl.primitives.empty()) << "the last step draws nothing";

    const char* const finalLog[] = {
        ">start VORK 3D initialization process", ">load texture", " :loading completed", ">load sound",
        " :loading completed", ">load shape", " :loading completed", ">load actor", " :loading completed",
        ">VORK 3D initialization process completed",
    };
    // After the last step the log holds ten lines: the start line, a '>load' line and a completion
    // line for each of the four resource kinds, and the closing line.
    ASSERT_EQ(console->powerOnLog().count(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_STREQ(console->powerOnLog().line(i), finalLog[i]);

    // Spot checks of the loaded table and roll text, and of the 100 sound loads, whose names run
    // from 00 to 99 and carry the -500 attenuation set in SetUp.
    EXPECT_FLOAT_EQ(console->stage.pitchTable[900], 900.5f);
    EXPECT_STREQ(console->rollText[0], "STAFF");
    ASSERT_EQ(sound.log.size(), 100u);
    EXPECT_EQ(sound.log[0], "loadSound(Sound\\00-0.wav,-500)");
    EXPECT_EQ(sound.log[99], "loadSound(Sound\\99-0.wav,-500)");
}

TEST_F(PowerOn, ShapesTakeTheirPoolsAndObjectsTheirColours)
{
    init();
    runPowerOn();
    ASSERT_EQ(console->gameState, GameState::Title);
    stage::Stage& s = console->stage;
    const engine::ShapeImage* shape0 = s.shapes[0].levels();
    const engine::ShapeImage* shape1 = s.shapes[1].levels();
    const engine::ShapeImage* shape2 = s.shapes[2].levels();
    // Each shape has three levels, and each level points into shared pools: shape 0 starts at
    // vertex 0, shape 1 at vertex 3, and shape 2 at vertex 7, with its level 2 at 10.
    EXPECT_EQ(shape0[0].valid, 1);
    EXPECT_EQ(shape0[1].valid, 0);
    EXPECT_EQ(shape0[2].vertices, s.vertexPool);
    EXPECT_EQ(shape0[2].numIndices, 3);
    // Levels 0 and 1 of shape 1 point at the same vertices, so several levels can share one start.
    EXPECT_EQ(shape1[1].vertices, s.vertexPool + 3);
    EXPECT_EQ(shape1[1].normals, s.normalPool + 1);
    EXPECT_EQ(shape1[1].vertexIndex, s.vertexIndexPool + 3);
    EXPECT_EQ(shape1[1].textureId, s.textureIdPool + 1);
    EXPECT_EQ(shape1[0].vertices, s.vertexPool + 3);
    EXPECT_EQ(shape1[2].uv, s.uvPool + 3);
    EXPECT_EQ(shape2[0].vertices, s.vertexPool + 7);
    EXPECT_EQ(shape2[0].normals, s.normalPool + 3);
    EXPECT_EQ(shape2[0].textureId, s.textureIdPool + 3);
    EXPECT_EQ(shape2[2].vertices, s.vertexPool + 10);
    EXPECT_EQ(shape2[2].normalIndex, s.normalIndexPool + 12);
    EXPECT_EQ(shape2[2].textureId, s.textureIdPool + 4);
    EXPECT_EQ(shape2[1].vertices, s.vertexPool + 7);
    // An absent shape keeps nothing of its stored records.
    const engine::ShapeImage* shape3 = s.shapes[3].levels();
    // A missing shape's levels are zeroed, and their pointers rest at the start of the pools
    // rather than at null.
    for (int l = 0; l < 3; ++l) {
        EXPECT_EQ(shape3[l].valid, 0);
        EXPECT_EQ(shape3[l].numIndices, 0);
        EXPECT_EQ(shape3[l].vertices, s.vertexPool);
    }
    EXPECT_EQ(s.objects[3].elementCount, 0);
    // The vertex and index totals are the 13 and 15 that appear in the sum-mismatch message of the
    // bad-shape test.
    EXPECT_EQ(s.colorCount, 15);
    EXPECT_EQ(s.vertexCount, 13);
    EXPECT_EQ(s.indexCount, 15);

    // Pattern starts rise by 0, 1, 10 and 11 points to the total of 22; valueBStart follows
    // pointStart, while stateStart runs its own count.
    EXPECT_EQ(s.patternPointCount, 22);
    const int points[] = {0, 0, 1, 11, 22};
    const int states[] = {0, 0, 1, 2, 4};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(s.patterns[i].pointStart, points[i]) << i;
        EXPECT_EQ(s.patterns[i].valueBStart, points[i]) << i;
        EXPECT_EQ(s.patterns[i].stateStart, states[i]) << i;
    }
}

TEST_F(PowerOn, MissingFilesEndTheProgramNamingThem)
{
    // Each pass first rewrites every file, so only the one named file is missing.
    for (const char* name : {"Table.dat", "Material.dat", "Shape.dat", "Actor.dat"}) {
        consoletest::writePowerOnData(folder);
        std::remove(folder.file(name).c_str());
        const auto end = failingPowerOn();
        // Every missing file ends with code 255 and a message from class Console that names the
        // file.
        EXPECT_EQ(end.code, 255);
        EXPECT_EQ(end.printed, consoletest::terminationText(
                                   "class Console", std::string("can't open file ") + name + " in processPowerOn()"));
    }
}

TEST_F(PowerOn, BadShapeFilesEndTheProgramWithTheirFault)
{
    struct Case {
        const char* name;
        void (*change)(ShapeFile&);
        const char* text;
    };
    // Each case changes one field of an otherwise valid ShapeFile. The sum case prints three
    // pairs, the first holding the altered 14 against 13.
    const Case cases[] = {
        {"sum", [](ShapeFile& f) { f.vertexCount = 14; },
         "mismatch in shape resource sum in processPowerOn()\n14/13\n5/5\n15/15"},
        {"vertex count", [](ShapeFile& f) { f.vertexCount = 15001; },
         "invalid count 15001 in Shape.dat in processPowerOn()"},
        {"corner count", [](ShapeFile& f) { f.cornerCount = 16; }, "invalid count 16 in Shape.dat in processPowerOn()"},
        {"corner index", [](ShapeFile& f) { f.vertexIndex[2] = 3; },
         "invalid index in level 0 of shape 0 in processPowerOn()"},
        {"normal index", [](ShapeFile& f) { f.normalIndex[5] = -1; },
         "invalid index in level 1 of shape 1 in processPowerOn()"},
        {"texture id", [](ShapeFile& f) { f.textureId[4] = 25; },
         "invalid index in level 2 of shape 2 in processPowerOn()"},
        {"level count", [](ShapeFile& f) { f.levels[1][1].corners = 7; },
         "invalid level 1 of shape 1 in processPowerOn()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh default ShapeFile for each case keeps earlier changes from carrying over.
        ShapeFile file;
        c.change(file);
        folder.write("Shape.dat", consoletest::asString(file.bytes()));
        const auto end = failingPowerOn();
        EXPECT_EQ(end.code, 255);
        EXPECT_EQ(end.printed, consoletest::terminationText("class Console", c.text));
    }
    // Cutting one byte off a valid file makes the read itself fail, giving 'can't read' instead of
    // a format message.
    const std::string whole = consoletest::asString(ShapeFile().bytes());
    folder.write("Shape.dat", whole.substr(0, whole.size() - 1));
    EXPECT_EQ(failingPowerOn().printed,
              consoletest::terminationText("class Console", "can't read file Shape.dat in processPowerOn()"));
}

TEST_F(PowerOn, BadActorFilesEndTheProgramWithTheirFault)
{
    struct Case {
        std::vector<std::uint8_t> file;
        const char* text;
    };
    // 500 state values of 111 each are enough to overflow the state heap.
    std::vector<std::int32_t> manyStates(500, 111);
    // actorFile takes the pattern point counts and then two further counts. 60000 points overflow
    // the point heap, -1 is rejected as the count of pattern 1, and 60001 or -4 in the later
    // fields are rejected as counts in Actor.dat.
    const Case cases[] = {
        {consoletest::actorFile({60000}, 0, 0), "pattern point heap overflow(60000) in processPowerOn()"},
        {consoletest::actorFile(manyStates, 0, 0), "pattern point state heap overflow(6000) in processPowerOn()"},
        {consoletest::actorFile({3, -1}, 0, 0), "invalid point count(-1) of pattern 1 in processPowerOn()"},
        {consoletest::actorFile({}, 60001, 0), "invalid count 60001 in Actor.dat in processPowerOn()"},
        {consoletest::actorFile({}, 0, -4), "invalid count -4 in Actor.dat in processPowerOn()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        folder.write("Actor.dat", consoletest::asString(c.file));
        const auto end = failingPowerOn();
        EXPECT_EQ(end.code, 255);
        EXPECT_EQ(end.printed, consoletest::terminationText("class Console", c.text));
    }
    // A valid four-pattern file cut to 120000 bytes fails in the read rather than in the checks.
    const std::string whole = consoletest::asString(consoletest::actorFile({0, 1, 10, 11}, 22, 4));
    folder.write("Actor.dat", whole.substr(0, 120000));
    EXPECT_EQ(failingPowerOn().printed,
              consoletest::terminationText("class Console", "can't read file Actor.dat in processPowerOn()"));
}

TEST_F(PowerOn, TheLogIsDrawnInTheLayoutOfTheScreen)
{
    // The low-resolution setting and a 320 x 240 screen select the small layout whose line
    // positions are checked.
    platform::programSettings().lowResolution = 1;
    init(320, 240);
    runPowerOn();
    // Rewinding the recorder to the last drawn step: nine lines in font 0, 8 pixels apart.
    console->gameState = GameState::PowerOn;
    console->subState = 12;
    gl.calls.clear();
    gl.primitives.clear();
    frame(0);
    ASSERT_FALSE(gl.primitives.empty());
    // A drawn step begins by clearing to black.
    EXPECT_EQ(gl.calls[0], "clearColor 0 0 0 0");
    // The ninth line " :loading completed" starts at y 64 from the top.
    const std::vector<consoletest::Vertex>& last = gl.primitives[8];
    ASSERT_FALSE(last.empty());
    EXPECT_FLOAT_EQ(last[0].x, 0);
    // Vertex y counts from the bottom, so 240 - y puts the line's top at 8 x 8 = 64 and its bottom
    // 8 further down, at 72.
    EXPECT_FLOAT_EQ(240 - last[0].y, 64);
    EXPECT_FLOAT_EQ(240 - last[2].y, 72);
}

}  // namespace
