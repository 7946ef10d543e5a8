#pragma once
// The course of one stage: sky, fog and light, cloud sizes, the command list that lays out the path, the scenery
// placements and the enemy spawns. Its file is a run-length coded image of the 80976-byte record, every 32-bit field
// two 16-bit values, low half first.

#include <cstdint>

#include "engine/Color.h"
#include "engine/Lights.h"
#include "engine/Vector.h"
#include "platform/ErrorContext.h"
#include "stage/CourseCommand.h"
#include "stage/CourseRecords.h"
#include "stage/StageConstants.h"

namespace stage {

struct StageCourse {
    std::int32_t unused0;
    engine::Color skyTopColor;
    engine::Color skyHorizonColor;
    engine::Color skyMiddleColor;
    std::int32_t unused52;
    engine::Color fogColor;
    float fogStart;
    float fogEnd;
    std::int32_t unused80;
    engine::ParallelLight light;
    std::int32_t unused112;
    float planarScale;  // planar-mapping scale of texture slot 1
    std::int32_t bossTimeLimit;  // seconds
    std::int32_t unused124;
    float cloudWidth;
    float cloudHeight;
    std::int32_t unused136;
    float cloudBase;
    std::int32_t horizonBand;
    std::int32_t unused148;
    // The twelve bytes in front of the command list read as one more command record when the path height before
    // the first command is needed: its step, its code (the side-view yaw) and its height key.
    std::int32_t leadStep;
    std::int32_t sideViewYaw;
    float leadHeight;
    CourseCommand commands[kCourseCommandCapacity];
    std::int32_t commandCount;
    SceneryPlacement placements[kPlacementCapacity];
    std::int32_t placementCount;
    ActorSpawn spawns[kSpawnCapacity];
    std::int32_t spawnCount;

    CourseCommand leadCommand() const { return {leadStep, sideViewYaw, leadHeight}; }
    // The last step the commands lay out: the step of the record before the last, from which the last record's
    // code holds for good (kCourseStartStep, where play begins, for a course of fewer than two records).
    std::int32_t lastStep() const;

    // Reads a course file. A missing or damaged file ends the program; on success every field comes from the file.
    // Placements and spawns that name an index outside its pool or a negative step are dropped with a message, the
    // others keep their order.
    void loadFrom(const char* name);
    // The data builder's writer. Failing to open or write the file ends the program.
    void saveOn(const char* name) const;

    // The record as the 80976-byte image of the file, field by field. readImage takes the image as it is and
    // reports whether its three counts fit their lists; it checks nothing else.
    bool readImage(const std::uint8_t (&image)[kCourseImageBytes]);
    void writeImage(std::uint8_t (&image)[kCourseImageBytes]) const;

    static const platform::ErrorContext errors;
};

static_assert(sizeof(StageCourse) == kCourseImageBytes);

}  // namespace stage
