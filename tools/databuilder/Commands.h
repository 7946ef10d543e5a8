#pragma once
// The builder's commands by data kind: what compiles each source, what dumps each file.

#include <string>

namespace tools {

// Compiles `source` of the given kind into `output` (rewritten only when its bytes change). Extra arguments are kind
// specific. Throws SourceError for a bad source, std::runtime_error for anything else.
void compileCommand(const std::string& kind, const std::string& source, const std::string& output, int extraCount,
                    char** extra);

// The readable form of a data file of the given kind. Only "shapes" writes files: its models go into `into`, by
// default the folder "<file name>.models" in the working folder, never beside the data file it reads.
std::string dumpFile(const std::string& kind, const std::string& file, const std::string& into = {});

std::string kindList();

}  // namespace tools
