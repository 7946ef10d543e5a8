// Courses through the stage's own course record, writer and reader.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "stage/StageCourse.h"
#include "tools/databuilder/CourseSource.h"
#include "tools/databuilder/Output.h"

namespace tools {

namespace {

// Copies the four channels in the order r, g, b, a. The parameter is a reference to a whole
// four-float array, so a shorter array does not compile.
engine::Color colourOf(const float (&c)[4])
{
    engine::Color colour;
    colour.r = c[0];
    colour.g = c[1];
    colour.b = c[2];
    colour.a = c[3];
    return colour;
}

// "%.9g" keeps nine significant digits, which is enough to read a float back to the same value.
// For example, 0.1f prints as 0.100000001, and 1500 prints as 1500 with no decimal point.
std::string number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

// Only red, green and blue are written; alpha never appears in the dump.
std::string colourText(const engine::Color& c)
{
    return number(c.r) + " " + number(c.g) + " " + number(c.b);
}

}  // namespace

// Resets a heap-held record to its value-initialised state, copies the compiled source into it
// field by field, and saves it with the record's own writer. The bytes on disk are therefore laid
// out by saveOn, not by this function.
void writeCourseFile(const CourseSource& source, const std::string& outputPath)
{
    auto course = std::make_unique<stage::StageCourse>();
    *course = stage::StageCourse {};
    course->skyTopColor = colourOf(source.skyTop);
    course->skyHorizonColor = colourOf(source.skyHorizon);
    course->skyMiddleColor = colourOf(source.skyMiddle);
    course->fogColor = colourOf(source.fog);
    course->fogStart = source.fogStart;
    course->fogEnd = source.fogEnd;
    course->light.color = colourOf(source.lightColour);
    // The direction is stored exactly as the source gives it, without normalising.
    course->light.direction = engine::Vector3 {source.lightDirection[0], source.lightDirection[1], source.lightDirection[2]};
    course->planarScale = source.planarScale;
    course->bossTimeLimit = source.bossTimeLimit;
    course->cloudWidth = source.cloudWidth;
    course->cloudHeight = source.cloudHeight;
    course->cloudBase = source.cloudBase;
    course->horizonBand = source.horizonBand;
    course->sideViewYaw = source.sideViewYaw;
    // The source's start height goes into the record's leadHeight; the dump prints it back under
    // "start-height".
    course->leadHeight = source.startHeight;
    // Each count is stored as a 32-bit integer, and only that many leading entries are filled. The
    // entries after them keep the reset values from above.
    course->commandCount = static_cast<std::int32_t>(source.commands.size());
    for (std::size_t i = 0; i < source.commands.size(); ++i)
        course->commands[i] = {source.commands[i].step, source.commands[i].code, source.commands[i].height};
    course->placementCount = static_cast<std::int32_t>(source.placements.size());
    for (std::size_t i = 0; i < source.placements.size(); ++i) {
        const PlacementSource& p = source.placements[i];
        course->placements[i] = {p.objectIndex, p.step, engine::Vector3 {p.position[0], p.position[1], p.position[2]},
                                 p.yaw};
    }
    course->spawnCount = static_cast<std::int32_t>(source.spawns.size());
    for (std::size_t i = 0; i < source.spawns.size(); ++i) {
        const SpawnSource& s = source.spawns[i];
        course->spawns[i] = {s.actorType, s.step, engine::Vector3 {s.position[0], s.position[1], s.position[2]}, s.yaw,
                             s.pattern};
    }
    // Splits the output path into the data folder and the bare file name that the record's writer
    // is given.
    const auto [folder, name] = stageFolderAndName(outputPath, "a course file");
    // Creates the parent folders first, so a build into a folder that does not exist yet can still
    // write.
    std::filesystem::create_directories(std::filesystem::path(outputPath).parent_path());
    // The name is copied into the lambda as n because a structured binding cannot be captured
    // directly before C++20. saveOn sees only the bare name; the folder is handled by
    // writeInDataFolder.
    writeInDataFolder(folder, [&, n = name] { course->saveOn(n.c_str()); });
}

// Reads the file through the record's reader inside the same folder wrapper. It then writes one
// line per field in a fixed order, followed by one line for each command, placement and spawn up
// to the stored counts.
std::string dumpCourseFile(const std::string& path)
{
    auto course = std::make_unique<stage::StageCourse>();
    const auto [folder, name] = stageFolderAndName(path, "a course file");
    writeInDataFolder(folder, [&, n = name] { course->loadFrom(n.c_str()); });
    std::string text = "# " + name + "\n";
    text += "sky-top " + colourText(course->skyTopColor) + "\n";
    text += "sky-middle " + colourText(course->skyMiddleColor) + "\n";
    text += "sky-horizon " + colourText(course->skyHorizonColor) + "\n";
    text += "fog " + colourText(course->fogColor) + "\n";
    // Written as the fog start, then the fog end.
    text += "fog-range " + number(course->fogStart) + " " + number(course->fogEnd) + "\n";
    text += "light " + colourText(course->light.color) + " direction " + number(course->light.direction.x) + " " +
            number(course->light.direction.y) + " " + number(course->light.direction.z) + "\n";
    text += "planar-scale " + number(course->planarScale) + "\n";
    // These three fields are printed with std::to_string rather than with number.
    text += "boss-time " + std::to_string(course->bossTimeLimit) + "\n";
    text += "clouds " + number(course->cloudWidth) + " " + number(course->cloudHeight) + " " +
            number(course->cloudBase) + "\n";
    text += "horizon-band " + std::to_string(course->horizonBand) + "\n";
    text += "side-view-yaw " + std::to_string(course->sideViewYaw) + "\n";
    text += "start-height " + number(course->leadHeight) + "\n";
    for (int i = 0; i < course->commandCount; ++i) {
        const stage::CourseCommand& c = course->commands[i];
        // A code that courseCommandSourceName cannot name returns null. The dump then stops with
        // an error giving that command's index, instead of writing the line.
        const char* codeName = courseCommandSourceName(c.code);
        if (!codeName)
            throw std::runtime_error("command " + std::to_string(i) + " has a code this language cannot name");
        // A step equal to kLastCommandStep is written as "end". The order on the line is step,
        // height, then the code's name.
        text += "command " + (c.step == kLastCommandStep ? std::string("end") : std::to_string(c.step)) + " " +
                number(c.height) + " " + codeName + "\n";
    }
    for (int i = 0; i < course->placementCount; ++i) {
        const stage::SceneryPlacement& p = course->placements[i];
        // Only x and y of the position are written, in the order step, object index, x, y, yaw.
        text += "place " + std::to_string(p.step) + " " + std::to_string(p.objectIndex) + " " + number(p.position.x) +
                " " + number(p.position.y) + " " + std::to_string(p.yaw) + "\n";
    }
    for (int i = 0; i < course->spawnCount; ++i) {
        const stage::ActorSpawn& s = course->spawns[i];
        // Each value after the step carries a label, and "height" is position.y. The position's z
        // is not written.
        text += "spawn " + std::to_string(s.step) + " type " + std::to_string(s.actorType) + " pattern " +
                std::to_string(s.pattern) + " x " + number(s.position.x) + " height " + number(s.position.y) +
                " yaw " + std::to_string(s.yaw) + "\n";
    }
    return text;
}

}  // namespace tools
