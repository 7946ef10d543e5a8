#pragma once
// Readable sources of the data set. A source is read line by line; each line is split into tokens at blanks and tabs,
// text after '#' is a comment, and every failure names the file and the line so the build log points at the entry.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// A bad entry in a source file. `line` is 0 when the fault concerns the file as a whole.
class SourceError : public std::runtime_error {
public:
    SourceError(std::string file, int line, const std::string& message);
    const std::string& file() const { return file_; }
    int line() const { return line_; }

private:
    std::string file_;
    int line_;
};

// "file:line: error: message", the form compilers use, so editors and CI logs jump to the entry.
std::string describe(const SourceError& error);

struct SourceLine {
    int number = 0;
    std::string text;                 // the raw line, without its end-of-line characters
    std::vector<std::string> tokens;  // blank-separated, comments removed
};

class SourceText {
public:
    // Reads the whole file; a file that cannot be read is a SourceError at line 0.
    static SourceText load(const std::string& path);
    static SourceText fromString(std::string path, std::string_view text);

    const std::string& path() const { return path_; }
    const std::vector<SourceLine>& lines() const { return lines_; }

    [[noreturn]] void fail(const SourceLine& line, const std::string& message) const;
    [[noreturn]] void fail(const std::string& message) const;

    // Token parsers that name the line on failure.
    double number(const SourceLine& line, std::size_t index) const;
    std::int64_t integer(const SourceLine& line, std::size_t index) const;
    void expectTokens(const SourceLine& line, std::size_t count) const;

private:
    std::string path_;
    std::vector<SourceLine> lines_;
};

// Reads a whole file as bytes; throws SourceError naming the file when it cannot.
std::string readFileBytes(const std::string& path);

}  // namespace tools
