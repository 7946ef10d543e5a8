/*
 * Converts the ranking and the demo recordings between their readable sources and the game's
 * binary forms, leaving the byte layout to the console's encoders and decoders. compileRanking and
 * dumpRanking round-trip the ten ranking places. compileDemos first gathers named scripts of input
 * runs and the demo lines. Once the whole source is read, it expands each demo's script into
 * per-frame pressed and held values and saves it through the recording's own writer. dumpDemo
 * decodes a recording from memory and folds its frames back into runs, ending with a demo line
 * that names the one script it emits.
 */
#include "tools/databuilder/GameFiles.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>

#include "console/ConsoleAutoPlayInput.h"
#include "console/RankingEntry.h"
#include "tools/databuilder/Output.h"

namespace tools {

std::string compileRanking(const SourceText& source)
{
    console::Ranking ranking {};
    // Holds the source line that gave each place, zero while not yet given. It serves both as the
    // duplicate check and for the error message, and it lets places appear in any order.
    int given[console::kRankingSize] = {};
    for (const SourceLine& line : source.lines()) {
        if (line.tokens.empty())
            continue;
        source.expectTokens(line, 5);
        const std::int64_t place = source.integer(line, 0);
        if (place < 1 || place > console::kRankingSize)
            source.fail(line, "the place must lie in 1..10");
        if (given[place - 1])
            source.fail(line, "place " + std::to_string(place) + " was already given on line " +
                                  std::to_string(given[place - 1]));
        given[place - 1] = line.number;
        console::RankingEntry& entry = ranking[place - 1];
        const std::int64_t aircraft = source.integer(line, 1);
        if (aircraft < 0 || aircraft > 2)
            source.fail(line, "the aircraft must lie in 0..2");
        std::string name = line.tokens[2];
        if (name.size() > 3)
            source.fail(line, "a name has at most three letters");
        // '.' becomes a blank, so a short name still fits one token: "AB." is stored as "AB ".
        for (char& c : name) {
            if (c == '.')
                c = ' ';
            else if (c < 'A' || c > 'Z')
                source.fail(line, "a name is made of the letters A..Z ('.' for a blank)");
        }
        const std::int64_t course = source.integer(line, 3);
        if (course < 0 || course > 7)
            source.fail(line, "the course must lie in 0..7");
        const std::int64_t score = source.integer(line, 4);
        // A score must be non-negative, a multiple of 10 and at most 2000000000, which also keeps
        // the cast to int32 below in range.
        if (score < 0 || score % 10 != 0 || score > 2000000000)
            source.fail(line, "a score is a multiple of 10");
        entry.aircraft = static_cast<std::int32_t>(aircraft);
        console::setRankingName(entry, name.c_str());
        entry.stage = static_cast<std::int32_t>(course);
        entry.score = static_cast<std::int32_t>(score);
        // Compared only with a place above that was already given, and equal scores pass.
        if (place > 1 && given[place - 2] && ranking[place - 2].score < entry.score)
            source.fail(line, "the ranking is best first: this score beats the place above");
    }
    // After all lines are read, every place 1..10 must be present, and the first missing one is
    // reported.
    for (int i = 0; i < console::kRankingSize; ++i)
        if (!given[i])
            source.fail("place " + std::to_string(i + 1) + " is missing");
    std::uint8_t bytes[console::kRankingFileBytes];
    console::encodeRanking(ranking, bytes);
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

std::string dumpRanking(const std::string& bytes)
{
    if (bytes.size() != static_cast<std::size_t>(console::kRankingFileBytes))
        throw std::runtime_error("TopTen.dat holds " + std::to_string(bytes.size()) + " bytes, not 160");
    std::uint8_t raw[console::kRankingFileBytes];
    std::copy(bytes.begin(), bytes.end(), raw);
    console::Ranking ranking;
    console::decodeRanking(raw, ranking);
    std::string text = "# place aircraft name course score\n";
    for (int i = 0; i < console::kRankingSize; ++i) {
        // Blanks go back to '.', and an empty name becomes "...", so each line keeps five tokens
        // for compileRanking to read back.
        std::string name = ranking[i].name;
        for (char& c : name)
            if (c == ' ')
                c = '.';
        if (name.empty())
            name = "...";
        text += std::to_string(i + 1) + " " + std::to_string(ranking[i].aircraft) + " " + name + " " +
                std::to_string(ranking[i].stage) + " " + std::to_string(ranking[i].score) + "\n";
    }
    return text;
}

namespace {

// The recorded inputs in the order of the record's pairs.
const char* const kInputNames[6] = {"left", "up", "right", "down", "fire", "bomb"};

// A named script: the line that defined it, its runs in source order, and their frame total, which
// compileDemos keeps within the recording's length.
struct DemoScript {
    int line = 0;
    std::vector<std::pair<int, unsigned>> runs;  // frames, input bits
    int frames = 0;
};

}  // namespace

void compileDemos(const SourceText& source, const std::string& folder)
{
    // std::map nodes do not move when others are inserted, so `current` stays valid while later
    // scripts are added.
    std::map<std::string, DemoScript> scripts;
    DemoScript* current = nullptr;
    struct Recording {
        const SourceLine* line;
        int course, variant, aircraft, power, start;
        std::string script;
    };
    // Demo lines are kept until the whole source is read, so a demo may name a script defined
    // further down.
    std::vector<Recording> recordings;
    for (const SourceLine& line : source.lines()) {
        if (line.tokens.empty())
            continue;
        const std::string& key = line.tokens[0];
        if (key == "script") {
            source.expectTokens(line, 2);
            if (scripts.count(line.tokens[1]))
                source.fail(line, "script '" + line.tokens[1] + "' was already defined");
            current = &scripts[line.tokens[1]];
            current->line = line.number;
        } else if (key == "frames") {
            if (!current)
                source.fail(line, "'frames' belongs to a script");
            const std::int64_t count = source.integer(line, 1);
            if (count < 1 || count > console::kAutoPlayFrames)
                source.fail(line, "a run lasts 1..450 frames");
            unsigned bits = 0;
            for (std::size_t i = 2; i < line.tokens.size(); ++i) {
                int found = -1;
                for (int k = 0; k < 6; ++k)
                    if (line.tokens[i] == kInputNames[k])
                        found = k;
                if (found < 0)
                    source.fail(line, "unknown input '" + line.tokens[i] + "' (left, up, right, down, fire, bomb)");
                // Bit k follows kInputNames: left 1, up 2, right 4, down 8, fire 16, bomb 32. So
                // "frames 5 left fire" gives 17, and naming an input twice just sets its bit
                // again.
                bits |= 1u << found;
            }
            // 5 is left plus right, and 10 is up plus down.
            if ((bits & 5u) == 5u || (bits & 10u) == 10u)
                source.fail(line, "a lever cannot be held both ways");
            current->runs.push_back({static_cast<int>(count), bits});
            current->frames += static_cast<int>(count);
            if (current->frames > console::kAutoPlayFrames)
                source.fail(line, "the script runs past 450 frames");
        } else if (key == "demo") {
            // A demo line closes the current script, so a `frames` line after it fails until a new
            // `script` line.
            current = nullptr;
            if (line.tokens.size() != 11 || line.tokens[3] != "aircraft" || line.tokens[5] != "power" ||
                line.tokens[7] != "start" || line.tokens[9] != "script")
                source.fail(line, "expected 'demo <course> <variant> aircraft <a> power <p> start <step> script <name>'");
            Recording r {&line,
                         static_cast<int>(source.integer(line, 1)),
                         static_cast<int>(source.integer(line, 2)),
                         static_cast<int>(source.integer(line, 4)),
                         static_cast<int>(source.integer(line, 6)),
                         static_cast<int>(source.integer(line, 8)),
                         line.tokens[10]};
            if (r.course < 0 || r.course > 7 || r.variant < 0 || r.variant > 2)
                source.fail(line, "recordings are numbered by course 0..7 and variant 0..2");
            recordings.push_back(r);
        } else {
            source.fail(line, "unknown entry '" + key + "'");
        }
    }
    std::set<int> written;
    for (const Recording& r : recordings) {
        const auto script = scripts.find(r.script);
        if (script == scripts.end())
            source.fail(*r.line, "script '" + r.script + "' is not defined");
        // Variants lie in 0..2, so course * 10 + variant is unique per pair: course 3, variant 2
        // gives 32.
        if (!written.insert(r.course * 10 + r.variant).second)
            source.fail(*r.line, "this recording was already given");
        auto record = std::make_unique<console::ConsoleAutoPlayInput>();
        // Slot 0 is always 0, and start, aircraft and power fill slots 1..3, the slots dumpDemo
        // reads back.
        record->header[0] = 0;
        record->header[1] = r.start;
        record->header[2] = r.aircraft;
        record->header[3] = r.power;
        if (!console::autoPlayHeaderValid(*record))
            source.fail(*r.line, "the game refuses this header (aircraft 0..2, power 0..6, start step 0..99999)");
        // Each input's pair as the dispatcher keeps it: pressed while down; held -1 while up, 0 on the frame of the
        // press, then one more each frame it stays down. Frames after the script's end hold nothing.
        int held[6] = {-1, -1, -1, -1, -1, -1};
        // Example: fire held for 3 frames and then released gives pressed 1, 1, 1, 0 and held 0,
        // 1, 2, -1.
        int frame = 0;
        auto emit = [&](unsigned bits) {
            for (int k = 0; k < 6; ++k) {
                const bool down = (bits >> k) & 1u;
                held[k] = down ? held[k] + 1 : -1;
                record->input[2 * k][frame] = down ? 1 : 0;
                record->input[2 * k + 1][frame] = held[k];
            }
            ++frame;
        };
        for (const auto& [frames, bits] : script->second.runs)
            for (int f = 0; f < frames; ++f)
                emit(bits);
        // Pads the record to its full length with frames that hold nothing.
        while (frame < console::kAutoPlayFrames)
            emit(0);
        char name[32];
        std::snprintf(name, sizeof name, console::kAutoPlayNameFormat, r.course, r.variant);
        // The recording is saved inside AUTOPLAY under the folder, so that directory is made
        // first.
        std::filesystem::create_directories(std::filesystem::path(folder) / "AUTOPLAY");
        writeInDataFolder(folder, [&] { record->saveOn(name); });
    }
}

std::string dumpDemo(const std::string& bytes, int course, int variant)
{
    // The game's decoder reads a stream; the recording is handed to it from memory.
    std::string copy = bytes;
    // fmemopen is POSIX and needs a writable buffer, so a copy of the bytes is handed over.
    std::FILE* file = ::fmemopen(copy.data(), copy.size(), "rb");
    if (!file)
        throw std::runtime_error("cannot read the recording");
    std::uint8_t raw[console::kAutoPlayRecordBytes];
    const console::DecodeResult result = console::decodeAutoPlay(file, raw);
    std::fclose(file);
    // Only a decode that reports Complete is accepted; any other result is refused.
    if (result != console::DecodeResult::Complete)
        throw std::runtime_error("the recording does not decode to exactly 21616 bytes");
    auto record = std::make_unique<console::ConsoleAutoPlayInput>();
    console::autoPlayFromBytes(raw, *record);
    std::string text = "script dumped\n";
    int frame = 0;
    // Runs are built from the pressed flags alone. compileDemos rebuilds the held values from
    // them. The padded frames at the end come out as a last run with no inputs, which compiles
    // back to the same frames.
    while (frame < console::kAutoPlayFrames) {
        unsigned bits = 0;
        for (int k = 0; k < 6; ++k)
            bits |= (record->input[2 * k][frame] ? 1u : 0u) << k;
        int run = 1;
        // A run never crosses the record's end, so it stays within the run length that
        // compileDemos accepts.
        while (frame + run < console::kAutoPlayFrames) {
            unsigned next = 0;
            for (int k = 0; k < 6; ++k)
                next |= (record->input[2 * k][frame + run] ? 1u : 0u) << k;
            if (next != bits)
                break;
            ++run;
        }
        text += "  frames " + std::to_string(run);
        for (int k = 0; k < 6; ++k)
            if ((bits >> k) & 1u)
                text += std::string(" ") + kInputNames[k];
        text += "\n";
        frame += run;
    }
    // The demo line names the "dumped" script written at the head. Course and variant come from
    // the caller, because the header does not carry them.
    return text + "demo " + std::to_string(course) + " " + std::to_string(variant) + " aircraft " +
           std::to_string(record->header[2]) + " power " + std::to_string(record->header[3]) + " start " +
           std::to_string(record->header[1]) + " script dumped\n";
}

}  // namespace tools
