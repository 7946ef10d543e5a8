#pragma once
// The built course k (1..8) in a stage of its ground, read with the stage's own reader, ready for its set-up.

#include <memory>
#include <string>

#include "host/DataPath.h"
#include "stage/Stage.h"

namespace tools {

inline std::unique_ptr<stage::Stage> stageWithBuiltCourse(int k)
{
    auto stage = std::make_unique<stage::Stage>();
    const std::string previous = host::dataFolder();
    host::setDataFolder(VORK_DATA_DIR);
    stage->course.loadFrom(("Stage\\Course" + std::to_string(k) + ".dat").c_str());
    host::setDataFolder(previous);
    stage->commands = stage->course.commands;
    stage->commandCount = stage->course.commandCount;
    stage->scenerySelector = k - 1;
    return stage;
}

}  // namespace tools
