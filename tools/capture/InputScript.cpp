/*
 * Turns script text into a list of InputChange records with strictly rising frames, and tells
 * which two input words are in force at a given frame. parse reads the text line by line and drops
 * comments. It then takes a frame number and one or two words, each of which may end in a ~N tap
 * length. parseInputWord turns names or a number into a bit word. readFile caps how much it reads
 * before it parses. wordsAt replays the changes up to the frame, so each later change overrides
 * the earlier ones.
 */
#include "tools/capture/InputScript.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string_view>

#include "console/PlayerControls.h"

namespace capture {

namespace {

struct InputName {
    std::string_view name;
    int bit;
};

// Holds bit indexes, not masks; parseInputWord ORs in 1 shifted by the index.
constexpr std::array<InputName, console::kInputCount> kInputNames{{
    {"left", console::kInputLeft},
    {"up", console::kInputUp},
    {"right", console::kInputRight},
    {"down", console::kInputDown},
    {"fire", console::kInputFire},
    {"bomb", console::kInputBomb},
    {"start", console::kInputStart},
    {"coin", console::kInputCoin},
    {"test", console::kInputTest},
}};

// Only the bits the dispatcher reads: anything above them would be carried along silently.
constexpr std::uint32_t kInputMask = (1u << console::kInputCount) - 1;

// The 0x prefix counts only when more characters follow it. The whole text must be consumed, so
// "12a", a sign and a value too large for 32 bits all fail.
bool parseNumber(std::string_view text, std::uint32_t& value)
{
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return result.ec == std::errc{} && result.ptr == text.data() + text.size();
}

}  // namespace

bool parseInputWord(const std::string& text, std::uint32_t& word)
{
    if (text.empty())
        return false;
    // A word that starts with a digit is a number, and it is rejected when it sets bits above the
    // known inputs. "0x000" gives 0.
    if (text[0] >= '0' && text[0] <= '9')
        return parseNumber(text, word) && (word & ~kInputMask) == 0;
    word = 0;
    std::string_view rest = text;
    while (true) {
        const std::size_t plus = rest.find('+');
        const std::string_view name = rest.substr(0, plus);
        // "none" adds nothing, so "none+fire" equals "fire" and a repeated name sets the same bit
        // again. An empty name, as in "fire+" or "a++b", matches no entry and fails.
        if (name != "none") {
            bool found = false;
            for (const InputName& input : kInputNames) {
                if (input.name == name) {
                    word |= 1u << input.bit;
                    found = true;
                }
            }
            if (!found)
                return false;
        }
        if (plus == std::string_view::npos)
            return true;
        rest.remove_prefix(plus + 1);
    }
}

bool InputScript::parse(const std::string& text, const std::string& name, std::string& error)
{
    changes_.clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // Clears changes_ so that a failed parse leaves an empty script. number is the line in which
    // the failure occurred.
    auto fail = [&](const std::string& message) {
        error = name + ":" + std::to_string(number) + ": " + message;
        changes_.clear();
        return false;
    };
    while (std::getline(lines, line)) {
        ++number;
        if (line.size() > kMaxScriptLineLength)
            return fail("line longer than " + std::to_string(kMaxScriptLineLength) + " characters");
        // The comment is cut off before the fields are split. Blank and comment-only lines are
        // skipped but still counted for error messages.
        const std::size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        std::istringstream fields(line);
        std::string frameText;
        if (!(fields >> frameText))
            continue;
        std::uint32_t frame = 0;
        if (!parseNumber(frameText, frame) || frame >= kMaxScriptFrames)
            return fail("bad frame number '" + frameText + "'");
        InputChange change;
        change.frame = static_cast<int>(frame);
        // Strictly rising frames let wordsAt stop at the first change that lies past the frame.
        if (!changes_.empty() && change.frame <= changes_.back().frame)
            return fail("frame " + frameText + " does not come after the previous line's");
        std::string wordText;
        int player = 0;
        while (fields >> wordText) {
            if (player == 2)
                return fail("more than two input words");
            // With no '~' the substr below keeps the whole word. "fire~2" gives taps 2 and the
            // word "fire".
            const std::size_t tilde = wordText.find('~');
            if (tilde != std::string::npos) {
                std::uint32_t taps = 0;
                if (!parseNumber(std::string_view(wordText).substr(tilde + 1), taps) || taps == 0 ||
                    taps >= kMaxScriptFrames)
                    return fail("bad tap length in '" + wordText + "'");
                change.taps[player] = static_cast<int>(taps);
            }
            if (!parseInputWord(wordText.substr(0, tilde), change.words[player]))
                return fail("bad input word '" + wordText + "'");
            ++player;
        }
        // A player left out of the line keeps word 0 and taps 0.
        if (player == 0)
            return fail("no input word");
        changes_.push_back(change);
    }
    return true;
}

bool InputScript::readFile(const std::string& path, std::string& error)
{
    changes_.clear();
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) {
        error = "cannot read the script " + path;
        return false;
    }
    // One byte beyond the limit tells a file at the limit from a larger one.
    std::string text(kMaxScriptBytes + 1, '\0');
    const std::size_t size = std::fread(text.data(), 1, text.size(), file.get());
    if (std::ferror(file.get())) {
        error = "cannot read the script " + path;
        return false;
    }
    text.resize(size);
    if (size > kMaxScriptBytes) {
        // Counts the newlines within the first kMaxScriptBytes bytes to name the line where the
        // limit falls.
        const auto line = 1 + std::count(text.begin(), text.begin() + kMaxScriptBytes, '\n');
        error = path + ":" + std::to_string(line) + ": the script is larger than " + std::to_string(kMaxScriptBytes) +
                " bytes";
        return false;
    }
    return parse(text, path, error);
}

void InputScript::wordsAt(int frame, std::uint32_t (&words)[2]) const
{
    words[0] = 0;
    words[1] = 0;
    // Each change at or before the frame overwrites both words, so the last one wins. A line with
    // only one word therefore resets player 2 to 0.
    for (const InputChange& change : changes_) {
        if (change.frame > frame)
            break;
        for (int p = 0; p < 2; ++p) {
            // With "fire~2" at frame 10, frames 10 and 11 give (0 or 1) / 2 = 0, so fire is held.
            // Frames 12 and 13 give 1, so it is up, and frame 14 gives 2, so it is held again.
            const bool up = change.taps[p] > 0 && (frame - change.frame) / change.taps[p] % 2 == 1;
            words[p] = up ? 0 : change.words[p];
        }
    }
}

}  // namespace capture
