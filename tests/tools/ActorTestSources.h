#pragma once
// The shipped actor sources, for the tests that compile them or break one thing in them.

#include <functional>
#include <string>
#include <vector>

#include "tools/databuilder/ActorSource.h"
#include "tools/databuilder/SourceText.h"

namespace tools {

inline std::vector<SourceText> shippedSources()
{
    std::vector<SourceText> sources;
    for (const char* name : {"Effects.act", "Shots.act", "Types.act", "Patterns.act"})
        sources.push_back(SourceText::load(std::string(VORK_DATA_SOURCES) + "/actors/" + name));
    return sources;
}

// The shipped sources with one more file appended, so each case breaks one thing in an otherwise sound set: the
// error that compiling them, then `check` on the compiled set, reports, or "no error".
inline std::string errorWith(const std::string& extra, const std::function<void(const ActorSet&)>& check = {})
{
    std::vector<SourceText> sources = shippedSources();
    sources.push_back(SourceText::fromString("extra.act", extra));
    try {
        const ActorSet set = compileActors(sources);
        if (check)
            check(set);
    } catch (const SourceError& error) {
        return describe(error);
    }
    return "no error";
}

}  // namespace tools
