#include "tools/databuilder/SourceText.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace tools {

SourceError::SourceError(std::string file, int line, const std::string& message)
    : std::runtime_error(message), file_(std::move(file)), line_(line)
{
}

std::string describe(const SourceError& error)
{
    std::string where = error.file();
    if (error.line() > 0)
        where += ":" + std::to_string(error.line());
    return where + ": error: " + error.what();
}

std::string readFileBytes(const std::string& path)
{
    // Binary mode stops CRLF from being translated, so readFileBytes returns the file byte for
    // byte.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw SourceError(path, 0, "cannot read the file");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

SourceText SourceText::load(const std::string& path)
{
    return fromString(path, readFileBytes(path));
}

SourceText SourceText::fromString(std::string path, std::string_view text)
{
    SourceText source;
    source.path_ = std::move(path);
    int number = 0;
    std::size_t start = 0;
    // A final newline does not create an extra empty line: "a\n" yields one line, and empty text
    // yields no lines.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view raw = text.substr(start, end - start);
        // Stripping one '\r' lets CRLF files tokenize like LF files; line.text keeps everything
        // else.
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        start = end + 1;
        SourceLine line;
        line.number = ++number;
        line.text = std::string(raw);
        // When there is no '#', find returns npos and substr keeps the whole line.
        std::string_view content = raw.substr(0, raw.find('#'));
        std::size_t pos = 0;
        while (pos < content.size()) {
            while (pos < content.size() && (content[pos] == ' ' || content[pos] == '\t'))
                ++pos;
            std::size_t tokenEnd = pos;
            while (tokenEnd < content.size() && content[tokenEnd] != ' ' && content[tokenEnd] != '\t')
                ++tokenEnd;
            // Skips the empty span left by trailing blanks, so tokens never holds an empty string.
            if (tokenEnd > pos)
                line.tokens.emplace_back(content.substr(pos, tokenEnd - pos));
            pos = tokenEnd;
        }
        source.lines_.push_back(std::move(line));
    }
    return source;
}

void SourceText::fail(const SourceLine& line, const std::string& message) const
{
    throw SourceError(path_, line.number, message);
}

void SourceText::fail(const std::string& message) const
{
    throw SourceError(path_, 0, message);
}

void SourceText::expectTokens(const SourceLine& line, std::size_t count) const
{
    // count includes the keyword token, so the message reports count - 1 values.
    if (line.tokens.size() != count)
        fail(line, "'" + (line.tokens.empty() ? std::string() : line.tokens[0]) + "' takes " +
                       std::to_string(count - 1) + " value(s), found " + std::to_string(line.tokens.size() - 1));
}

double SourceText::number(const SourceLine& line, std::size_t index) const
{
    if (index >= line.tokens.size())
        fail(line, "a number is missing");
    const std::string& token = line.tokens[index];
    double value = 0;
    // from_chars does not depend on the locale and accepts "inf" and "nan", so isfinite rejects
    // those. The end check rejects partly parsed tokens such as "1.5x".
    auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (error != std::errc() || end != token.data() + token.size() || !std::isfinite(value))
        fail(line, "'" + token + "' is not a number");
    return value;
}

std::int64_t SourceText::integer(const SourceLine& line, std::size_t index) const
{
    if (index >= line.tokens.size())
        fail(line, "a whole number is missing");
    const std::string& token = line.tokens[index];
    std::int64_t value = 0;
    const char* begin = token.data();
    int base = 10;
    // Only a bare "0x" or "0X" prefix switches to base 16. A lone "0x", or "-0x10", is parsed in
    // base 10 and fails the end check. A value too large for int64 makes from_chars return an
    // error.
    if (token.size() > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X')) {
        begin += 2;
        base = 16;
    }
    auto [end, error] = std::from_chars(begin, token.data() + token.size(), value, base);
    if (error != std::errc() || end != token.data() + token.size())
        fail(line, "'" + token + "' is not a whole number");
    return value;
}

}  // namespace tools
