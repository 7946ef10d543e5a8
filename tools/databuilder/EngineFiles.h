#pragma once
// Data files written by the engine's own writers: "TRIGONOM.TBL" by Trigonom::makeTableFile.

#include <string>

#include "tools/databuilder/SourceText.h"

namespace tools {

// data/tables/Trigonom.txt: `seed <64-bit number>` of the random table. The sine and cosine tables are the
// engine's own; the file is written by the engine's writer into the folder of `outputPath`.
void compileTrigonom(const SourceText& source, const std::string& outputPath);

// The readable form: the seed when the random table is the one our generator makes from a seed we can name (the
// source's or the engine's default), followed by every table entry as comments.
std::string dumpTrigonom(const std::string& bytes, const std::string& seedHintSource = {});

}  // namespace tools
