/*
 * Tests how SourceText splits a source into numbered lines of tokens, parses numbers by token
 * index, and reports a SourceError as "file:line: error: message". It also tests the Output
 * helpers, which rewrite a built file only when its bytes change and map backslash names to folder
 * paths.
 */
#include "tools/databuilder/SourceText.h"

#include <gtest/gtest.h>

namespace tools {
namespace {

TEST(SourceText, SplitsTokensAtBlanksAndTabsAndDropsComments)
{
    // Blank and comment-only lines stay in the list with no tokens, so line numbers keep matching
    // the file. The kept text loses the "\r" but keeps the comment.
    const SourceText source = SourceText::fromString("a.txt", "one  two\tthree # four\r\n\n# only a comment\nlast");
    ASSERT_EQ(source.lines().size(), 4u);
    EXPECT_EQ(source.lines()[0].tokens, (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(source.lines()[0].text, "one  two\tthree # four");
    EXPECT_TRUE(source.lines()[1].tokens.empty());
    EXPECT_TRUE(source.lines()[2].tokens.empty());
    EXPECT_EQ(source.lines()[3].number, 4);
}

TEST(SourceText, ErrorsNameTheFileAndLine)
{
    const SourceText source = SourceText::fromString("data/x.txt", "\nvalue abc\n");
    try {
        source.number(source.lines()[1], 1);
        FAIL() << "no error";
    } catch (const SourceError& error) {
        EXPECT_EQ(describe(error), "data/x.txt:2: error: 'abc' is not a number");
    }
}

TEST(SourceText, ParsesDecimalAndHexWholeNumbers)
{
    // Token 0 is "v", so values start at index 1. 1.5 is not a whole number, and index 5 lies past
    // the last token.
    const SourceText source = SourceText::fromString("n", "v 42 -7 0x1F 1.5");
    const SourceLine& line = source.lines()[0];
    EXPECT_EQ(source.integer(line, 1), 42);
    EXPECT_EQ(source.integer(line, 2), -7);
    EXPECT_EQ(source.integer(line, 3), 31);
    EXPECT_THROW(source.integer(line, 4), SourceError);
    EXPECT_THROW(source.integer(line, 5), SourceError);
}

TEST(SourceText, AMissingFileIsAnErrorAtLineZero)
{
    try {
        SourceText::load("/nonexistent/source.txt");
        FAIL() << "no error";
    } catch (const SourceError& error) {
        EXPECT_EQ(describe(error), "/nonexistent/source.txt: error: cannot read the file");
    }
}

}  // namespace
}  // namespace tools

#include <filesystem>

#include "tests/support/TestSupport.h"
#include "tools/databuilder/Output.h"

namespace tools {
namespace {

TEST(Output, AFileWithUnchangedBytesIsNotRewritten)
{
    testsupport::ScratchFolder scratch;
    const std::string path = scratch.file("Stage/Table.dat");
    EXPECT_TRUE(writeIfChanged(path, "abc"));
    // Backdating the file by a day shows that an unchanged write leaves the timestamp alone. The
    // ".part" check shows that a real write leaves no temporary file behind.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    std::filesystem::last_write_time(path, old);
    EXPECT_FALSE(writeIfChanged(path, "abc"));
    EXPECT_EQ(std::filesystem::last_write_time(path), old);
    EXPECT_TRUE(writeIfChanged(path, "abd"));
    EXPECT_EQ(scratch.read("Stage/Table.dat"), "abd");
    EXPECT_FALSE(scratch.exists("Stage/Table.dat.part"));
}

TEST(Output, DosNamesMapToFolders)
{
    EXPECT_EQ(outputPath("/data", "Texture\\Tex05.raw"), "/data/Texture/Tex05.raw");
    EXPECT_EQ(outputPath("/data", "Info\\Audio.cfg"), "/data/Info/Audio.cfg");
}

}  // namespace
}  // namespace tools
