/*
 * Checks stage::commandName on raw codes and on a CourseCommand. Named codes give their display
 * text, and codes outside the named set give empty text. A pointer returned earlier still reads
 * its own name after later calls.
 */
#include "stage/CourseCommand.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CommandName, NamesTheCodesThatHaveOne)
{
    struct Case {
        int code;
        const char* name;
    };
    const Case cases[] = {
        {1, "MOVE FORWARD"}, {2, "MOVE LEFT 1"}, {3, "MOVE RIGHT 1"}, {5, "MOVE RIGHT 2"}, {6, "SPEED 0"},
        {10, "SPEED 4"}, {11, "HEIGHT 0"}, {15, "HEIGHT 100"}, {17, "OBJECT 25"}, {24, "CLOUD 75"},
        {26, "FOG 0"}, {30, "FOG 100"}, {31, "EVENT 0"}, {35, "EVENT 4"}, {36, "FLY"}, {37, "SCRAMBLE"},
        {38, "BOSS MODE START!"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(stage::commandName(c.code), c.name) << c.code;
}

TEST(CommandName, CodesWithoutANameGiveAnEmptyTextNotThePreviousName)
{
    for (int code : {0, 39, 40, 41, -1, 1000}) {
        // Naming code 38 first means a result that merely kept the previous name would show up
        // here as BOSS MODE START!.
        stage::commandName(38);
        const stage::CourseCommand command{100, code, 0.0f};
        EXPECT_STREQ(stage::commandName(command), "") << code;
    }
    // The first pointer is kept across another call, so each name must stay readable after later
    // calls.
    const char* first = stage::commandName(36);
    stage::commandName(37);
    EXPECT_STREQ(first, "FLY");
}

}  // namespace
