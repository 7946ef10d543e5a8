#pragma once
// Data files written by the console's and the stage's own writers: the ranking "TopTen.dat", the demo recordings
// "AUTOPLAY\AUTOPLAY.cv" and the terrain matrices "Stage\MatrixN.dat".

#include <string>

#include "tools/databuilder/SourceText.h"

namespace tools {

// data/text/TopTen.txt: ten lines `<place 1..10> <aircraft 0..2> <name> <course 0..7> <score>`, best first; a name
// of up to three letters A..Z, '.' standing for a blank.
std::string compileRanking(const SourceText& source);
std::string dumpRanking(const std::string& bytes);

// data/demos/Demos.txt: scripts of held inputs and the recordings made from them (see the file's head). Writes every
// recording the source names into `folder`, by the game's name for it.
void compileDemos(const SourceText& source, const std::string& folder);
// The readable form of recording `course`, `variant`: a script of its frames as runs of held inputs and the demo
// line with its header, which compiles back to the same file.
std::string dumpDemo(const std::string& bytes, int course, int variant);

// data/stages/MatrixN.txt: `course <CourseN.txt>` and `ground <rule>` make the matrix from the course by the rule of
// the stage's generator (CourseMatrix.h) and check the course against it; without them the matrix starts open.
// `floor <h>` and `ceiling <h>` set the whole matrix and `rows <from step> <to step> [columns <first> <last>] floor
// <h> ceiling <h>` a stretch, in file order over the rule's matrix. Written by the matrix's own writer to
// `outputPath`; a rule reads the random table of "TRIGONOM.TBL" in the output's data folder.
void compileMatrix(const SourceText& source, const std::string& outputPath);
// The readable form of a matrix file, read with the matrix's own reader: the heights of its first cell for the whole
// matrix and a `rows` line for every stretch of equal rows and columns that differs, which compiles back to the file.
std::string dumpMatrix(const std::string& path);

}  // namespace tools
