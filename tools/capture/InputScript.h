#pragma once
// The inputs of a capture: from a given frame on, the two players' input words, held until a later line changes
// them. One line a change:
//
//     # frame  player 1       [player 2]
//     20       test
//     22       none
//     30       down+start     0x000
//
// A word is a number (decimal or 0x hex) or input names joined by '+': left up right down fire bomb start coin test,
// or none. A word ending in "~N" taps: held N frames, up N frames, again and again from the line's frame on
// ("fire~2"). Frames rise strictly from line to line; '#' starts a comment.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace capture {

inline constexpr int kMaxScriptFrames = 1'000'000;
// A script is a short text; a file that goes on past these is not one (a device such as /dev/zero never ends).
inline constexpr std::size_t kMaxScriptBytes = 1 << 20;
inline constexpr std::size_t kMaxScriptLineLength = 255;  // characters, without the line's end

struct InputChange {
    int frame = 0;
    std::uint32_t words[2] = {0, 0};
    int taps[2] = {0, 0};  // above 0: the word is held that many frames, then up as many
};

class InputScript {
public:
    // Replaces the script with `text`; on a bad line, false and `error` as "name:line: message".
    bool parse(const std::string& text, const std::string& name, std::string& error);
    // Reads the file at `path` (at most kMaxScriptBytes) and parses it; false and `error` when it cannot be read, is
    // too large (naming the line the limit falls in) or has a bad line.
    bool readFile(const std::string& path, std::string& error);
    // The words in force at `frame`.
    void wordsAt(int frame, std::uint32_t (&words)[2]) const;

    const std::vector<InputChange>& changes() const { return changes_; }

private:
    std::vector<InputChange> changes_;
};

// Parses one input word; false when a name or number is not one.
bool parseInputWord(const std::string& text, std::uint32_t& word);

}  // namespace capture
