/*
 * Tests how StageCourse is saved to and loaded from its token file, and the lastStep rule of its
 * command list. Each fixture test works in a scratch folder with a Stage subfolder. It saves with
 * saveOn under a backslash name that is read back at the slash path, and loads into a second heap
 * course pre-filled with a junk byte so that memcmp over the whole object proves every byte came
 * from the file. Failures are observed through an exit trap: the program must end with code 255,
 * print a report and write the same report to ERROR.TXT, and for damaged files leave the course
 * unchanged.
 */
#include "stage/StageCourse.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/Exit.h"
#include "tests/stage/TokenFileBytes.h"
#include "tests/support/TestSupport.h"

namespace {

using stage::StageCourse;
using stagetests::tokenFile;

constexpr const char* kCourseName = "Stage\\Course1.dat";
constexpr const char* kCoursePath = "Stage/Course1.dat";
// First word of a run token, followed by the value word and the repeat count; every other word is
// a single value.
constexpr std::uint32_t kMarker = 0x7FFFFFFF;

class CourseFile : public testing::Test {
protected:
    // saveOn and loadFrom name files under Stage, so the subfolder must exist before any test
    // writes there.
    void SetUp() override { std::filesystem::create_directories(folder.file("Stage")); }

    // Every field distinct, negative ints and fractional floats included.
    static void fillRealistic(StageCourse& c)
    {
        // Zeroing first gives every byte of the object, unused fields included, a defined value
        // before memcmp compares it.
        std::memset(&c, 0, sizeof c);
        c.skyTopColor = {0.1f, 0.2f, 0.3f, 1.0f};
        c.skyHorizonColor = {0.4f, 0.5f, 0.6f, 1.0f};
        c.skyMiddleColor = {0.7f, 0.8f, 0.9f, 0.5f};
        c.fogColor = {0.25f, 0.5f, 0.75f, 1.0f};
        c.fogStart = 100.5f;
        c.fogEnd = 9000.0f;
        c.light.color = {1.0f, 0.5f, 0.25f, 0.8f};
        c.light.direction = {-0.5f, -1.0f, 0.25f};
        c.planarScale = 123.5f;
        c.bossTimeLimit = 120;
        c.cloudWidth = 100.0f;
        c.cloudHeight = 30.0f;
        c.cloudBase = 500.0f;
        c.horizonBand = 1;
        // leadStep sits at byte 152, just before sideViewYaw and leadHeight; the three read back
        // together as the lead command.
        c.leadStep = -1;
        c.sideViewYaw = 900;
        c.leadHeight = 40.0f;
        c.commandCount = 5;
        for (int i = 0; i < c.commandCount; ++i)
            c.commands[i] = {1000 * (i + 1), 6 + i, 10.0f * static_cast<float>(i) - 25.0f};
        // Command 4's step is the largest int32 value, checking that the top of the range survives
        // the trip.
        c.commands[4].step = 0x7FFFFFFF;
        // Object indexes i % 600 stay below 600, and spawn types and patterns stay in range, so
        // loading this course drops nothing and prints nothing.
        c.placementCount = 300;
        for (int i = 0; i < c.placementCount; ++i)
            c.placements[i] = {i % 600, 10000 + 7 * i, {static_cast<float>(i % 17) - 8.5f, 3.0f, 20000.0f + 14.0f * static_cast<float>(i)}, -i};
        c.spawnCount = 40;
        for (int i = 0; i < c.spawnCount; ++i)
            c.spawns[i] = {3 + i, 11000 + 100 * i, {-50.0f, 60.0f, 22000.0f + 200.0f * static_cast<float>(i)}, 1800 - i, 499 - i};
    }

    testsupport::ScratchFolder folder;
    testsupport::ExitTrap trap;
    // Held on the heap because the object carries 3400 record slots.
    std::unique_ptr<StageCourse> course = std::make_unique<StageCourse>();
};

// Runs an action that must end the program with 255 and returns what it printed.
template <typename Action>
std::string terminationOf(Action action)
{
    const testsupport::Termination end = testsupport::terminationOf(action);
    // An exit code other than 255 fails the test, but the printed text is still returned for
    // comparison.
    EXPECT_EQ(end.code, 255);
    return end.printed;
}

TEST_F(CourseFile, AnAllZeroImageIsOneRunToken)
{
    std::memset(course.get(), 0, sizeof(StageCourse));
    course->saveOn(kCourseName);
    // With every value zero, the 40488 16-bit values collapse into a single run token: marker, 0,
    // 40488.
    EXPECT_EQ(folder.read(kCoursePath), tokenFile(1, {kMarker, 0, 40488}, 4));
}

TEST_F(CourseFile, ACommandCountOfOneSplitsTheRun)
{
    std::memset(course.get(), 0, sizeof(StageCourse));
    // commandCount sits at value index 2482 (byte 4964). Its low half 1 splits the zeros into a
    // run of 2482, the single 1, and a run of 38005 that takes in the zero high half: 2482 + 1 +
    // 38005 = 40488.
    course->commandCount = 1;
    course->saveOn(kCourseName);
    const std::string expected = tokenFile(3, {kMarker, 0, 2482, 1, kMarker, 0, 38005}, 4);
    // Seven 4-byte words plus four bytes ahead of them.
    EXPECT_EQ(expected.size(), 32u);
    EXPECT_EQ(folder.read(kCoursePath), expected);

    auto loaded = std::make_unique<StageCourse>();
    // Pre-filling with 0x77 makes any byte that loading skipped differ in the memcmp.
    std::memset(loaded.get(), 0x77, sizeof(StageCourse));
    loaded->loadFrom(kCourseName);
    EXPECT_EQ(std::memcmp(loaded.get(), course.get(), sizeof(StageCourse)), 0);
}

TEST_F(CourseFile, NegativeValuesAreWrittenSignExtended)
{
    std::memset(course.get(), 0, sizeof(StageCourse));
    course->commandCount = 1;
    course->unused0 = -1;  // two values 0xFFFF
    course->saveOn(kCourseName);
    // unused0 opens the image, so the first token is a run of two 0xFFFF values whose value word
    // is written sign-extended to 0xFFFFFFFF.
    EXPECT_EQ(folder.read(kCoursePath).substr(0, 16), tokenFile(4, {kMarker, 0xFFFFFFFF, 2}, 4));
}

TEST_F(CourseFile, ARealisticCourseRoundTrips)
{
    fillRealistic(*course);
    course->saveOn(kCourseName);
    auto loaded = std::make_unique<StageCourse>();
    std::memset(loaded.get(), 0x55, sizeof(StageCourse));
    testing::internal::CaptureStdout();
    loaded->loadFrom(kCourseName);
    // A course whose placements and spawns are all in range loads without printing any message.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(std::memcmp(loaded.get(), course.get(), sizeof(StageCourse)), 0);
    EXPECT_EQ(loaded->bossTimeLimit, 120);
    // leadCommand views leadStep, sideViewYaw and leadHeight (bytes 152, 156 and 160, just before
    // the commands at 164) as one command record. Its code is therefore sideViewYaw's 900 and its
    // height leadHeight's 40.
    EXPECT_EQ(loaded->leadCommand().code, 900);
    EXPECT_EQ(loaded->leadCommand().height, 40.0f);
}

TEST_F(CourseFile, TheImageHasTheFileLayout)
{
    fillRealistic(*course);
    // Each array in the image is followed by its count. The 400 commands of 12 bytes from byte 164
    // end at the command count in 4964, and the 2000 placements of 24 bytes from 4968 end at the
    // placement count in 52968. The 1000 spawns of 28 bytes from 52972 end at the spawn count in
    // 80972.
    std::uint8_t image[stage::kCourseImageBytes];
    course->writeImage(image);
    // Bytes are little-endian; byte 3 is widened to unsigned before the shift by 24, so a high bit
    // there does not shift into an int's sign bit.
    auto int32At = [&image](int offset) {
        return static_cast<std::int32_t>(image[offset] | image[offset + 1] << 8 | image[offset + 2] << 16 |
                                         static_cast<std::uint32_t>(image[offset + 3]) << 24);
    };
    auto floatAt = [&](int offset) { return std::bit_cast<float>(int32At(offset)); };
    EXPECT_EQ(floatAt(4), 0.1f);
    EXPECT_EQ(floatAt(20), 0.4f);
    EXPECT_EQ(floatAt(48), 0.5f);
    EXPECT_EQ(floatAt(56), 0.25f);
    EXPECT_EQ(floatAt(72), 100.5f);
    EXPECT_EQ(floatAt(76), 9000.0f);
    EXPECT_EQ(floatAt(84), 1.0f);
    EXPECT_EQ(floatAt(100), -0.5f);
    EXPECT_EQ(floatAt(108), 0.25f);
    EXPECT_EQ(floatAt(116), 123.5f);
    EXPECT_EQ(int32At(120), 120);
    EXPECT_EQ(floatAt(128), 100.0f);
    EXPECT_EQ(floatAt(132), 30.0f);
    EXPECT_EQ(floatAt(140), 500.0f);
    EXPECT_EQ(int32At(144), 1);
    EXPECT_EQ(int32At(152), -1);
    EXPECT_EQ(int32At(156), 900);
    EXPECT_EQ(floatAt(160), 40.0f);
    EXPECT_EQ(int32At(164), 1000);
    EXPECT_EQ(int32At(168), 6);
    EXPECT_EQ(floatAt(172), -25.0f);
    EXPECT_EQ(int32At(4964), 5);
    // Byte 4968 + 24 + 4 is the second field of placement 1, its step 10000 + 7 × 1.
    EXPECT_EQ(int32At(4968 + 24 + 4), 10007);
    EXPECT_EQ(int32At(52968), 300);
    // Spawn records are 28 bytes, so this is spawn 1's last field, 499 − 1.
    EXPECT_EQ(int32At(52972 + 28 + 24), 498);
    EXPECT_EQ(int32At(80972), 40);

    auto copy = std::make_unique<StageCourse>();
    // readImage takes the bytes back without a file and must rebuild an identical object.
    ASSERT_TRUE(copy->readImage(image));
    EXPECT_EQ(std::memcmp(copy.get(), course.get(), sizeof(StageCourse)), 0);
}

// The values of a handmade image whose counts are sound: command count 1, no placements, no spawns; the first
// `singles` values alternate 1 and 2, the rest are 7.
std::vector<std::uint32_t> blockBoundaryTokens(int singles, int& tokens, std::vector<std::uint16_t>& values)
{
    std::vector<std::uint32_t> words;
    tokens = 0;
    values.clear();
    auto single = [&](std::uint16_t v) {
        words.push_back(v);
        values.push_back(v);
        ++tokens;
    };
    auto run = [&](std::uint16_t v, int count) {
        words.insert(words.end(), {kMarker, v, static_cast<std::uint32_t>(count)});
        values.insert(values.end(), static_cast<std::size_t>(count), v);
        ++tokens;
    };
    for (int i = 0; i < singles; ++i)
        single(static_cast<std::uint16_t>(1 + i % 2));
    // Whatever the number of singles, this run ends at value 2481. The single 1 that follows is
    // then the command count's low half at value 2482, and the 0 after it is the high half.
    run(7, 2482 - singles);
    single(1);
    single(0);
    // Values 2484..26483 are 7. The next two zeros are the placement count at 26484, and after the
    // last run the final two zeros are the spawn count at 40486.
    run(7, 26484 - 2484);
    single(0);
    single(0);
    run(7, 40486 - 26486);
    single(0);
    single(0);
    return words;
}

TEST_F(CourseFile, RunTokensSplitAcrossReadBlocksDecode)
{
    // 1022 singles put the first run's count word at word 1024, the second block; 1023 its value word too.
    for (int singles : {1022, 1023}) {
        int tokens = 0;
        std::vector<std::uint16_t> values;
        const std::vector<std::uint32_t> words = blockBoundaryTokens(singles, tokens, values);
        // The tokens must cover exactly the 40488 values of the image.
        ASSERT_EQ(values.size(), 40488u);
        folder.write(kCoursePath, tokenFile(tokens, words, 4));

        course->loadFrom(kCourseName);
        std::uint8_t image[stage::kCourseImageBytes];
        course->writeImage(image);
        for (int i = 0; i < stage::kCourseImageWords; ++i) {
            // Each decoded value is read back from the image as two little-endian bytes and
            // matched with what the tokens encoded.
            ASSERT_EQ(image[2 * i] | image[2 * i + 1] << 8, values[static_cast<std::size_t>(i)]) << singles << " word " << i;
        }
    }
}

TEST_F(CourseFile, DamagedFilesEndTheProgramThroughTheCourseReporter)
{
    int tokens = 0;
    std::vector<std::uint16_t> values;
    const std::vector<std::uint32_t> valid = blockBoundaryTokens(10, tokens, values);
    const std::string good = tokenFile(tokens, valid, 4);
    std::vector<std::uint32_t> overlong = valid;
    // A run of five 3s after the last value pushes the total past 40488.
    overlong.insert(overlong.end(), {kMarker, 3, 5});
    std::vector<std::uint32_t> oneShort = valid;
    // Dropping the final single leaves the image one value short, at 40487.
    oneShort.pop_back();

    // Builds a nine-token file whose only nonzero values are the three counts, each split into low
    // and high 16-bit halves at values 2482, 26484 and 40486. Runs of 2482, 24000 and 14000 zeros
    // fill the rest.
    auto withCounts = [](std::int32_t commands, std::int32_t placements, std::int32_t spawns) {
        auto low = [](std::int32_t v) { return static_cast<std::uint32_t>(static_cast<std::uint32_t>(v) & 0xFFFF); };
        auto high = [](std::int32_t v) { return static_cast<std::uint32_t>(static_cast<std::uint32_t>(v) >> 16); };
        return tokenFile(9, {kMarker, 0, 2482, low(commands), high(commands), kMarker, 0, 26484 - 2484, low(placements),
                             high(placements), kMarker, 0, 40486 - 26486, low(spawns), high(spawns)}, 4);
    };
    // Fifteen 4-byte words plus four leading bytes.
    ASSERT_EQ(withCounts(1, 0, 0).size(), 64u);

    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty file", ""},
        {"negative token count", tokenFile(-3, valid, 4)},
        {"count promises more tokens than the file holds", tokenFile(tokens + 1, valid, 4)},
        {"file ends inside a run token", good.substr(0, good.size() - 4)},
        {"file ends inside a word", good.substr(0, good.size() - 1)},
        {"a run past the record", tokenFile(tokens + 1, overlong, 4)},
        {"one value too few", tokenFile(tokens - 1, oneShort, 4)},
        {"no course command", withCounts(0, 0, 0)},
        {"401 course commands", withCounts(401, 0, 0)},
        {"2001 placements", withCounts(1, 2001, 0)},
        {"negative spawn count", withCounts(1, 0, -1)},
    };
    // Both courses hold 0x33 in every byte, so memcmp after each failure shows that loadFrom left
    // the course unchanged.
    std::memset(course.get(), 0x33, sizeof(StageCourse));
    auto untouched = std::make_unique<StageCourse>();
    std::memset(untouched.get(), 0x33, sizeof(StageCourse));
    const std::string expected = "Error in struct StageCourse - Termination\n\tbroken file Stage\\Course1.dat in loadFrom()\n";
    for (const Case& c : cases) {
        folder.write(kCoursePath, c.bytes);
        EXPECT_EQ(terminationOf([&] { course->loadFrom(kCourseName); }), expected) << c.what;
        EXPECT_EQ(folder.read("ERROR.TXT"), expected) << c.what;
        EXPECT_EQ(std::memcmp(course.get(), untouched.get(), sizeof(StageCourse)), 0) << c.what;
    }

    // The limits themselves are accepted: 400 commands, 2000 placements and 1000 spawns end
    // nothing. What loading prints is captured only to keep it off the test output.
    folder.write(kCoursePath, withCounts(400, 2000, 1000));
    testing::internal::CaptureStdout();
    course->loadFrom(kCourseName);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(course->commandCount, 400);
}

// Loading reads only as many tokens as the file's count promises. Anything appended after them,
// even a further valid run, leaves the loaded course equal to the saved one.
TEST_F(CourseFile, WhateverFollowsTheLastTokenIsNotRead)
{
    fillRealistic(*course);
    course->saveOn(kCourseName);
    const std::string good = folder.read(kCoursePath);
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"the file alone", good},
        {"bytes after the last token", good + std::string(4, '\0')},
        {"a stray byte after the last token", good + std::string(1, '\x7F')},
        {"an uncounted run token after the last token", good + tokenFile(0, {kMarker, 9, 40488}, 4).substr(4)},
        {"a block of text after the last token", good + std::string(5000, 'x')},
    };
    for (const Case& c : cases) {
        folder.write(kCoursePath, c.bytes);
        auto loaded = std::make_unique<StageCourse>();
        std::memset(loaded.get(), 0x55, sizeof(StageCourse));
        testing::internal::CaptureStdout();
        loaded->loadFrom(kCourseName);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.what;
        EXPECT_EQ(std::memcmp(loaded.get(), course.get(), sizeof(StageCourse)), 0) << c.what;
    }
}

TEST_F(CourseFile, AMissingFileEndsTheProgramNamingIt)
{
    const std::string expected = "Error in struct StageCourse - Termination\n\tcan't open file Stage\\Course9.dat in loadFrom()\n";
    EXPECT_EQ(terminationOf([&] { course->loadFrom("Stage\\Course9.dat"); }), expected);
    EXPECT_EQ(folder.read("ERROR.TXT"), expected);
}

TEST_F(CourseFile, PlacementsAndSpawnsOutsideTheirPoolsAreDroppedInOrder)
{
    fillRealistic(*course);
    // Each out-of-range field set below drops its record, with one message that names the record's
    // index in the file rather than its index after earlier drops.
    course->placementCount = 5;
    course->placements[1].objectIndex = 600;
    course->placements[3].step = -1;
    course->spawnCount = 6;
    course->spawns[0].actorType = 100;
    course->spawns[2].pattern = 500;
    course->spawns[4].pattern = -1;
    course->spawns[5].step = -7;
    course->saveOn(kCourseName);

    auto loaded = std::make_unique<StageCourse>();
    testing::internal::CaptureStdout();
    loaded->loadFrom(kCourseName);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Error in struct StageCourse - Message\n\tinvalid scenery placement 1 in loadFrom()\n"
              "Error in struct StageCourse - Message\n\tinvalid scenery placement 3 in loadFrom()\n"
              "Error in struct StageCourse - Message\n\tinvalid actor spawn 0 in loadFrom()\n"
              "Error in struct StageCourse - Message\n\tinvalid actor spawn 2 in loadFrom()\n"
              "Error in struct StageCourse - Message\n\tinvalid actor spawn 4 in loadFrom()\n"
              "Error in struct StageCourse - Message\n\tinvalid actor spawn 5 in loadFrom()\n");
    // The kept records close up in file order: placements 0, 2 and 4, and spawns 1 and 3, whose
    // types are 3 + 1 and 3 + 3.
    ASSERT_EQ(loaded->placementCount, 3);
    EXPECT_EQ(loaded->placements[0].objectIndex, 0);
    EXPECT_EQ(loaded->placements[1].objectIndex, 2);
    EXPECT_EQ(loaded->placements[2].objectIndex, 4);
    ASSERT_EQ(loaded->spawnCount, 2);
    EXPECT_EQ(loaded->spawns[0].actorType, 4);
    EXPECT_EQ(loaded->spawns[1].actorType, 6);
}

TEST_F(CourseFile, AFailedSaveEndsTheProgram)
{
    fillRealistic(*course);
    // The scratch folder has no NoSuchFolder, so the save cannot open its file.
    EXPECT_EQ(terminationOf([&] { course->saveOn("NoSuchFolder\\Course1.dat"); }),
              "Error in struct StageCourse - Termination\n\tcan't save file NoSuchFolder\\Course1.dat in saveOn()\n");
}

}  // namespace

// The last step the commands lay out is the step of the record before the last, whose code then holds for good.
TEST(CourseLastStep, IsTheStepOfTheRecordBeforeTheLast)
{
    const auto course = std::make_unique<StageCourse>();
    course->commands[0] = {2000, 8, 300.0f};
    course->commands[1] = {90500, 1, 220.0f};
    course->commands[2] = {92500, 38, 220.0f};
    course->commands[3] = {0x7FFFFFFF, 1, 220.0f};
    // Count 4 gives the step of record 2. Count 1 has no record before the last, and counts of 0
    // or below have no records at all, so all three fall back to kCourseStartStep.
    const struct {
        std::int32_t count;
        std::int32_t last;
    } cases[] = {{4, 92500}, {3, 90500}, {2, 2000}, {1, stage::kCourseStartStep}, {0, stage::kCourseStartStep},
                 {-3, stage::kCourseStartStep}};
    for (const auto& c : cases) {
        course->commandCount = c.count;
        EXPECT_EQ(course->lastStep(), c.last) << c.count;
    }
    // A count beyond the list is held to the list.
    course->commands[stage::kCourseCommandCapacity - 2].step = 77000;
    // The count is held to kCourseCommandCapacity, so the record before the last is the one at
    // capacity − 2 whose step was just set.
    course->commandCount = stage::kCourseCommandCapacity + 5;
    EXPECT_EQ(course->lastStep(), 77000);
}
