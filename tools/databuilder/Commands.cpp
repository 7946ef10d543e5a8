#include "tools/databuilder/Commands.h"

#include <functional>
#include <stdexcept>

#include "tools/databuilder/Output.h"
#include "tools/databuilder/SimpleFiles.h"
#include "tools/databuilder/SourceText.h"

namespace tools {

namespace {

struct Kind {
    const char* name;
    std::function<std::string(const SourceText&)> compile;
    std::function<std::string(const std::string&)> dump;
};

const Kind kKinds[] = {
    {"audio-config", compileAudioConfig, [](const std::string& bytes) { return bytes; }},
    {"pitch-table", compilePitchTable, dumpPitchTable},
    {"staff-roll", compileStaffRoll, dumpStaffRoll},
};

const Kind& findKind(const std::string& name)
{
    for (const Kind& kind : kKinds)
        if (name == kind.name)
            return kind;
    throw std::runtime_error("unknown kind '" + name + "' (" + kindList() + ")");
}

}  // namespace

std::string kindList()
{
    std::string list;
    for (const Kind& kind : kKinds)
        list += (list.empty() ? "" : ", ") + std::string(kind.name);
    return list;
}

void compileCommand(const std::string& kind, const std::string& source, const std::string& output, int extraCount,
                    char**)
{
    const Kind& entry = findKind(kind);
    if (extraCount != 0)
        throw std::runtime_error("'" + kind + "' takes no options");
    writeIfChanged(output, entry.compile(SourceText::load(source)));
}

std::string dumpFile(const std::string& kind, const std::string& file)
{
    return findKind(kind).dump(readFileBytes(file));
}

}  // namespace tools
