/*
 * Maps course command codes to fixed names through a table indexed by code, giving an empty text
 * to any code outside it.
 */
#include "stage/CourseCommand.h"
#include "stage/StageConstants.h"

namespace stage {

namespace {

constexpr const char* kCommandNames[kLastNamedCommandCode + 1] = {
    "",
    "MOVE FORWARD",
    "MOVE LEFT 1",
    "MOVE RIGHT 1",
    "MOVE LEFT 2",
    "MOVE RIGHT 2",
    "SPEED 0",
    "SPEED 1",
    "SPEED 2",
    "SPEED 3",
    "SPEED 4",
    "HEIGHT 0",
    "HEIGHT 25",
    "HEIGHT 50",
    "HEIGHT 75",
    "HEIGHT 100",
    "OBJECT 0",
    "OBJECT 25",
    "OBJECT 50",
    "OBJECT 75",
    "OBJECT 100",
    "CLOUD 0",
    "CLOUD 25",
    "CLOUD 50",
    "CLOUD 75",
    "CLOUD 100",
    "FOG 0",
    "FOG 25",
    "FOG 50",
    "FOG 75",
    "FOG 100",
    "EVENT 0",
    "EVENT 1",
    "EVENT 2",
    "EVENT 3",
    "EVENT 4",
    "FLY",
    "SCRAMBLE",
    "BOSS MODE START!",
};

}  // namespace

const char* commandName(std::int32_t code)
{
    // Both ends are checked before indexing, so any int32 can be passed.
    if (code < 0 || code > kLastNamedCommandCode)
        return "";
    return kCommandNames[code];
}

}  // namespace stage
