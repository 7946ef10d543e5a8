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

}  // namespace tools
