#pragma once
// One record of a course's command list, and the names of the command codes (a course editor's texts; nothing in
// the game shows them).

#include <cstdint>

namespace stage {

struct CourseCommand {
    std::int32_t step;  // the step where this record's segment ends and the next record takes over
    std::int32_t code;  // the command in force during the segment, 0..40
    float height;       // path height at `step`; the path runs linearly between the keys
};

static_assert(sizeof(CourseCommand) == 12);

// The name of a command code, or "" for the codes without one (0, 39, 40, anything else). Each code has its own
// constant text, so a call never changes what an earlier call returned.
const char* commandName(std::int32_t code);
inline const char* commandName(const CourseCommand& command) { return commandName(command.code); }

}  // namespace stage
