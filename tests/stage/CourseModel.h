#pragma once
// A second, independent computation of the course path in single precision, written from the course rules rather
// than from the stage code: its own sine and cosine tables, its own angle wrap and ease, its own command list walk.
// Only the path matters here, so only the turn and speed commands are modelled. Every value is rounded to float as
// it is stored, which is what the pins built on it check: an ease or a sum carried in double would drift from it.

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace stagetests {

struct ModelCommand {
    std::int32_t step;
    std::int32_t code;
    float height;
};

struct ModelPoint {
    float x, y, z, yaw;
    std::int32_t speed;
};

class CourseModel {
public:
    static constexpr int kRing = 20001;

    // `lead` is the record in front of the list: its height is the target before the first record's step.
    CourseModel(std::vector<ModelCommand> commands, ModelCommand lead) : commands_(std::move(commands)), lead_(lead)
    {
        for (int i = 0; i < 3600; ++i) {
            const double radians = i / 10.0 * 3.14159265 / 180.0;
            sine_[i] = static_cast<float>(std::sin(radians));
            cosine_[i] = static_cast<float>(std::cos(radians));
        }
        ring_.resize(kRing);
    }

    // Steps 0..20000, each command taken when the step being laid reaches the step of the record before it.
    void start()
    {
        index_ = 0;
        yawSum_ = turn_ = speed_ = targetSpeed_ = 0;
        frame_ = 0;
        ring_[0] = {0.0f, record(0).height, 0.0f, 0.0f, 0};
        execute(record(0).code);
        slope_ = 0.0f;
        for (int s = 1; s <= 20000; ++s) {
            if (record(index_).step <= s)
                takeNext();
            if (s % 16 == 0)
                yawSum_ += turn_;
            if (targetSpeed_ != speed_ && s % 20 == 0)
                speed_ += speed_ < targetSpeed_ ? 1 : -1;
            lay(s);
        }
        current_ = 10000;
    }

    // One course tick: the speed ramp of the tick, then as many steps as the current step's speed, each laying the
    // point 10001 ahead; the turn is added on every step of a tick whose counter is a multiple of 16.
    void tick()
    {
        if (targetSpeed_ != speed_ && frame_ % 20 == 0)
            speed_ += speed_ < targetSpeed_ ? 1 : -1;
        const int steps = ring_[current_ % kRing].speed;
        for (int i = 0; i < steps; ++i) {
            if (current_ + 10000 >= record(index_).step)
                takeNext();
            if (frame_ % 16 == 0)
                yawSum_ += turn_;
            lay(current_ + 10001);
            ++current_;
        }
        frame_ = (frame_ + 1) % 10000;
    }

    const ModelPoint& at(int ringIndex) const { return ring_[ringIndex]; }
    int currentStep() const { return current_; }

private:
    const ModelCommand& record(int i) const { return i < 0 ? lead_ : commands_[i]; }

    void takeNext()
    {
        ++index_;
        execute(record(index_).code);
        const ModelCommand& from = record(index_ - 1);
        const ModelCommand& to = record(index_);
        slope_ = (to.height - from.height) / static_cast<float>(to.step - from.step);
    }

    void execute(int code)
    {
        static const int turns[] = {0, 1, -1, 2, -2};
        static const int speeds[] = {2, 4, 8, 14, 20};
        if (code >= 1 && code <= 5)
            turn_ = turns[code - 1];
        else if (code >= 6 && code <= 10)
            targetSpeed_ = speeds[code - 6];
    }

    static float wrap(float a)
    {
        float r = a - 3600.0f * std::trunc(a / 3600.0f);
        if (r < 0.0f)
            r = r + 3600.0f;
        return r;
    }

    // A thousandth of the shorter arc from a toward b.
    static float ease(float a, float b)
    {
        const float t = 0.001f;
        const float B = wrap(b);
        float A = wrap(a);
        if (B > A && B - A > 1800.0f) {
            A = A + t * ((B - 3600.0f) - A);
            if (A < 0.0f)
                A = A + 3600.0f;
        } else if (B > A) {
            A = A + t * (B - A);
        } else if (A - B > 1800.0f) {
            A = A + t * ((B + 3600.0f) - A);
            if (A >= 3600.0f)
                A = A - 3600.0f;
        } else {
            A = A + t * (B - A);
        }
        return A;
    }

    void lay(int step)
    {
        const ModelPoint& q = ring_[(step - 1) % kRing];
        // (0, 0, 2) turned about the vertical by the previous yaw, truncated to a table index.
        const int angle = ((static_cast<int>(q.yaw) % 3600) + 3600) % 3600;
        const float c = cosine_[angle];
        const float s = sine_[angle];
        const float ox = 0.0f * c + 2.0f * s;
        const float oz = 2.0f * c - 0.0f * s;
        const ModelCommand& key = record(index_ - 1);
        const float target = static_cast<float>(step - key.step) * slope_ + key.height;
        ring_[step % kRing] = {q.x + ox, q.y + (target - q.y) * 0.02f, q.z + oz,
                               ease(q.yaw, static_cast<float>(yawSum_)), speed_};
    }

    std::vector<ModelCommand> commands_;
    ModelCommand lead_;
    float sine_[3600];
    float cosine_[3600];
    std::vector<ModelPoint> ring_;
    int index_ = 0;
    int yawSum_ = 0, turn_ = 0, speed_ = 0, targetSpeed_ = 0;
    int frame_ = 0;
    int current_ = 0;
    float slope_ = 0.0f;
};

}  // namespace stagetests
