/*
 * Answers two questions for the stage clear: which course follows, found by searching a fixed
 * order table, and where its camera stands, chosen by course.
 */
#include "screens/StageClear.h"

#include <iterator>

#include "screens/ScreenConstants.h"

namespace screens {

namespace {

constexpr int kCourseOrder[] = {0, 1, 6, 2, 3, 7, 4, 5};

}  // namespace

int nextCourse(int course)
{
    // The search stops one short of the end so that i + 1 stays inside the table; course 5 and any
    // course not listed return -1.
    constexpr int kLast = static_cast<int>(std::size(kCourseOrder)) - 1;
    for (int i = 0; i < kLast; ++i) {
        if (kCourseOrder[i] == course)
            return kCourseOrder[i + 1];
    }
    return -1;
}

engine::Vector3 clearCameraOffset(int course, std::int32_t s)
{
    // Only courses 3 and 4 ignore this and use a fixed distance of 360.
    const float ahead = static_cast<float>(s) * kClearEyeStepFactor;
    switch (course) {
    case 0:
        return {100.0f, 50.0f, ahead};
    case 1:
        return {-100.0f, 50.0f, ahead};
    case 2:
        return {50.0f, 50.0f, ahead};
    case 3:
    case 4:
        return {-50.0f, 50.0f, 360.0f};
    default:
        return {-50.0f, 50.0f, ahead};
    }
}

}  // namespace screens
