#pragma once
// The courses' readable form: the stage's sky, fog, light and clouds, the command list that lays out the path, and
// rules that place the scenery and the enemy waves along it. The compiler expands the rules into the course's
// placement and spawn lists (deterministically) and checks what the course code relies on.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/databuilder/CoursePath.h"
#include "tools/databuilder/SourceText.h"

namespace tools {

inline constexpr int kCourseCommands = 400;
inline constexpr int kCoursePlacements = 2000;
inline constexpr int kCourseSpawns = 1000;

struct PlacementSource {
    std::int32_t objectIndex = 0;
    std::int32_t step = 0;
    float position[3] = {0, 0, 0};
    std::int32_t yaw = 0;
};

struct SpawnSource {
    std::int32_t actorType = 0;
    std::int32_t step = 0;
    float position[3] = {0, 0, 0};
    std::int32_t yaw = 0;
    std::int32_t pattern = 0;
    int line = 0;
};

struct CourseSource {
    float skyTop[4] {}, skyMiddle[4] {}, skyHorizon[4] {}, fog[4] {};
    float fogStart = 0, fogEnd = 0;
    float lightColour[4] {}, lightDirection[3] {};
    float planarScale = 0;
    std::int32_t bossTimeLimit = 0;
    float cloudWidth = 0, cloudHeight = 0, cloudBase = 0;
    std::int32_t horizonBand = 0;
    std::int32_t sideViewYaw = 0;
    float startHeight = 0;
    std::vector<CourseCommandSource> commands;
    std::vector<PlacementSource> placements;
    std::vector<SpawnSource> spawns;
    CoursePath path;  // laid from the commands

    // The height of the path the stage lays at a step (0..kPathSteps - 1; the last height beyond).
    float pathHeightAt(std::int32_t step) const;
};

// `course` is the stage index 0..7 (its play start step and intro rules differ).
CourseSource compileCourse(const SourceText& source, int course);

// The step the play begins at: the demo and play screens fast-forward courses 0 and 1.
std::int32_t playStartStep(int course);

// Command codes by their names ("SPEED 2", "MOVE LEFT 1", ...; "CAMERA COURSE" 39 and "CAMERA SIDE" 40).
inline constexpr int kCameraCourseCode = 39;
inline constexpr int kCameraSideCode = 40;

// The name of a command code in the course source language (nullptr for a code it cannot name), and back (-1).
const char* courseCommandSourceName(int code);
int courseCommandCode(const std::string& name);

// A readable listing of the expanded course.
std::string listCourse(const CourseSource& course);

// The game's course file: the record filled from the course and written by the stage's own writer to `outputPath`.
void writeCourseFile(const CourseSource& course, const std::string& outputPath);
// The readable form of a course file, read with the stage's own reader: a source that compiles back to it.
std::string dumpCourseFile(const std::string& path);

}  // namespace tools
