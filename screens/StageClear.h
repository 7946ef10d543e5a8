#pragma once
// The stage clear's tables: the course played after each, and where its fixed camera stands.

#include <cstdint>

#include "engine/Vector.h"

namespace screens {

// The course played after `course` in the order 0, 1, 6, 2, 3, 7, 4, 5; -1 after the last (the ending).
int nextCourse(int course);

// The camera's offset from the course position, before it is turned by the heading; s is the course steps of the
// last tick. Every course has one: those without a clear sequence take the last main course's.
engine::Vector3 clearCameraOffset(int course, std::int32_t s);

}  // namespace screens
