/*
 * Builds and reads back the engine's trigonometry table file. compileTrigonom takes only a random
 * seed from the source and lets the engine's own writer produce the whole file in the output's
 * folder. dumpTrigonom lists every stored value as comments and names a seed only when
 * regenerating the random table from it reproduces the stored table exactly. readSeed is shared by
 * both, so the source form and the seed hint are parsed by the same rules.
 */
#include "tools/databuilder/EngineFiles.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "engine/Trigonom.h"
#include "tools/databuilder/Output.h"

namespace tools {

namespace {

// Accepts exactly one non-blank line, `seed <n>`. Any other entry, or a second seed line, fails
// and names the earlier line. The check for a missing seed runs after the loop, so a source of
// only blank lines reaches it.
std::uint64_t readSeed(const SourceText& source)
{
    const SourceLine* seedLine = nullptr;
    std::uint64_t seed = 0;
    for (const SourceLine& line : source.lines()) {
        if (line.tokens.empty())
            continue;
        if (line.tokens[0] != "seed")
            source.fail(line, "unknown entry '" + line.tokens[0] +
                                  "' (the tables come from the engine's writer; only the random seed is data)");
        if (seedLine)
            source.fail(line, "the seed was already given on line " + std::to_string(seedLine->number));
        source.expectTokens(line, 2);
        const std::string& token = line.tokens[1];
        std::size_t used = 0;
        try {
            // Base 0 lets the seed be written in decimal, 0x hex or leading-0 octal. `used` must
            // cover the whole token, so "12z" fails, and an out-of-range value throws and is
            // turned into the same failure.
            seed = std::stoull(token, &used, 0);
        } catch (const std::exception&) {
            used = 0;
        }
        // std::stoull accepts a leading minus and wraps it to a large unsigned value, so a sign
        // has to be rejected here.
        if (used != token.size() || token[0] == '-')
            source.fail(line, "'" + token + "' is not a 64-bit seed");
        seedLine = &line;
    }
    if (!seedLine)
        source.fail("the random table's seed is missing ('seed <number>')");
    return seed;
}

}  // namespace

void compileTrigonom(const SourceText& source, const std::string& outputPath)
{
    const std::uint64_t seed = readSeed(source);
    const std::filesystem::path target(outputPath);
    // The engine's writer names the file itself inside the folder, so only the folder of
    // outputPath is handed on, and the requested name must already agree with it.
    if (target.filename() != engine::kTrigonomFileName)
        throw std::runtime_error(std::string("the table file must be named ") + engine::kTrigonomFileName);
    writeInDataFolder(target.parent_path().string(), [seed] { engine::Trigonom::makeTableFile(seed); });
}

std::string dumpTrigonom(const std::string& bytes, const std::string& seedHintSource)
{
    // The loops below read a fixed count of values, so a file of any other size is refused before
    // decoding starts.
    if (bytes.size() != static_cast<std::size_t>(engine::kTrigonomFileSize))
        throw std::runtime_error("TRIGONOM.TBL holds " + std::to_string(bytes.size()) + " bytes, not 45184");
    ByteReader in(bytes);
    std::string sines, cosines, randoms;
    char line[64];
    // The stream is read in order, so these three loops must stay in file order: sines, then
    // cosines, then random words.
    for (int i = 0; i < engine::kTableAngles; ++i) {
        std::snprintf(line, sizeof line, "#   sine %d %.9g\n", i, static_cast<double>(in.f32()));
        sines += line;
    }
    for (int i = 0; i < engine::kTableAngles; ++i) {
        std::snprintf(line, sizeof line, "#   cosine %d %.9g\n", i, static_cast<double>(in.f32()));
        cosines += line;
    }
    std::uint32_t random[engine::kRandomTableSize];
    for (int i = 0; i < engine::kRandomTableSize; ++i) {
        random[i] = in.u32();
        std::snprintf(line, sizeof line, "#   random %d %u\n", i, random[i]);
        randoms += line;
    }
    // Both slots start as the engine's default seed, and a hint replaces the first, so the hint is
    // tried before the default. Without a hint the default is simply tried twice, and `named`
    // keeps only the first matching seed.
    std::uint64_t candidates[2] = {engine::kRandomTableSeed, engine::kRandomTableSeed};
    if (!seedHintSource.empty())
        candidates[0] = readSeed(SourceText::fromString("seed", seedHintSource));
    std::string head = "# TRIGONOM.TBL\n";
    bool named = false;
    for (std::uint64_t seed : candidates) {
        std::uint32_t made[engine::kRandomTableSize];
        engine::Trigonom::makeRandomTable(made, seed);
        if (!named && std::equal(std::begin(made), std::end(made), std::begin(random))) {
            // Written as 16 hex digits with a 0x prefix, which readSeed's base-0 parse reads back.
            std::snprintf(line, sizeof line, "seed 0x%016llX\n", static_cast<unsigned long long>(seed));
            head += line;
            named = true;
        }
    }
    if (!named)
        head += "# the random table comes from no seed this builder knows\n";
    // Every entry stays a comment, so compiling this text uses the seed line alone.
    return head + sines + cosines + randoms;
}

}  // namespace tools
