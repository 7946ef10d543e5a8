#include "tools/databuilder/CoursePath.h"

#include <stdexcept>

namespace tools {

namespace {

// The part of the course state the builder needs; the speed ramp and the turns run on the frame counter and do not
// shape heights, events or the ground.
struct CourseState {
    int heightPercent = 50;
    int event = 0;
    int camera = 0;
    int scramble = 0;
    bool stageEnd = false;

    void execute(int code)
    {
        if (code >= 11 && code <= 15)
            heightPercent = (code - 11) * 25;
        else if (code >= 31 && code <= 35)
            event = code - 31;
        else if (code == kFlyCode || code == kScrambleCode)
            scramble = code == kScrambleCode ? 1 : 0;
        else if (code == kStageEndCode)
            stageEnd = true;
        else if (code == 39 || code == 40)
            camera = code - 39;
    }
};

}  // namespace

CoursePath::CoursePath(const std::vector<CourseCommandSource>& commands, float startHeight)
{
    if (commands.empty() || commands.back().step != kLastCommandStep)
        throw std::logic_error("a course path needs a list that ends with a record it never reaches");
    steps_.resize(kPathSteps);
    // The record in front of the list: its height is the start height and its slope 0.
    const CourseCommandSource front {0, 0, startHeight, 0};
    auto record = [&](int index) -> const CourseCommandSource& {
        return index < 0 ? front : commands[static_cast<std::size_t>(index)];
    };

    CourseState state;
    int c = 0;
    state.execute(commands[0].code);
    float slope = 0;
    // Step 0 carries the first record's height and empty attributes.
    steps_[0].height = commands[0].height;
    for (int s = 1; s < kPathSteps; ++s) {
        if (s == kSetUpSteps + 1) {
            // The set-up ends: it forgets the flag and the stage end its commands set.
            state.scramble = 0;
            state.stageEnd = false;
        }
        const int due = s <= kSetUpSteps ? s : s - 1;
        if (record(c).step <= due) {
            ++c;
            state.execute(record(c).code);
            slope = (record(c).height - record(c - 1).height) / static_cast<float>(record(c).step - record(c - 1).step);
            if (record(c).code == kStageEndCode) {
                if (s <= kSetUpSteps) {
                    if (swallowedStageEnd_ < 0)
                        swallowedStageEnd_ = c;
                } else if (stageEndStep_ < 0) {
                    stageEndStep_ = s - 1 - kCourseAhead;
                    stageEndCommand_ = c;
                }
            }
        }
        const float previous = steps_[static_cast<std::size_t>(s - 1)].height;
        const float target = static_cast<float>(s - record(c - 1).step) * slope + record(c - 1).height;
        CoursePathStep& step = steps_[static_cast<std::size_t>(s)];
        step.height = previous + (target - previous) * 0.02f;
        step.event = static_cast<std::int8_t>(state.event);
        step.heightPercent = static_cast<std::int8_t>(state.heightPercent);
        step.camera = static_cast<std::int8_t>(state.camera);
        step.scramble = static_cast<std::int8_t>(state.scramble);
        step.command = static_cast<std::int16_t>(c);
    }
}

}  // namespace tools
