#pragma once
// "Shape.dat": the models of data/models/ packed into the Stage's geometry pools in the layout the power-on loader
// reads. The manifest data/models/Shapes.txt names the model of every shape slot; each model is read with the engine's
// own model-building path (Shape::initBy over "<name>-<level>.obj" and ".tex").

#include <string>

#include "tools/databuilder/SourceText.h"

namespace tools {

inline constexpr int kShapeFileSlots = 600;

// Compiles the manifest; the models are read from the manifest's folder (through a copy, so the engine's reader can
// never rewrite a source). Writes "Shape.dat" at `outputPath` unless its bytes are unchanged.
void compileShapes(const SourceText& manifest, const std::string& outputPath);

// The readable form: every shape's own levels written with the engine's model writers as "shape<slot>-<level>.obj"
// and ".tex" into `folder`, with the manifest "Shapes.txt" naming them; compiling that manifest gives the same file.
// Returns the manifest's text.
std::string dumpShapes(const std::string& bytes, const std::string& folder);

}  // namespace tools
