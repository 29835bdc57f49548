/*
 * Learns a sweeping ring's rhythm from timed positions and answers questions about moments to
 * come. Observe keeps the samples in a ring buffer and, along the first axis that moved, dates
 * each reversal as a turn; two turns give a sweep. NextTurnAfter counts sweeps on from the last
 * turn, while PredictedPosition looks back whole cycles and reads the buffer through At. Reset
 * must come before another ring is watched, as the axis and turns would otherwise carry over.
 */
#include "app/RingMotionWatch.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {
constexpr double kRestSeconds = 1.0;
constexpr float kStill = 0.01f;        // metres of range that count as standing still
constexpr float kStepEpsilon = 1e-5f;  // metres: smaller steps tell no direction
}  // namespace

void RingMotionWatch::Reset() {
    count_ = 0;
    next_ = 0;
    axis_ = -1;
    lastStep_ = 0.0f;
    lastTurn_.reset();
    sweep_.reset();
}

const RingMotionWatch::Sample& RingMotionWatch::Back(std::size_t age) const {
    // Age 0 is the newest; adding kSamples first keeps the unsigned sum from going below zero:
    // with next_ at 0, age 0 lands on slot 299.
    return samples_[(next_ + kSamples - 1 - age) % kSamples];
}

void RingMotionWatch::Observe(double time, const platform::Vector3& position) {
    // Times must rise strictly, because At and Moving stop at the first sample old enough.
    if (count_ > 0 && time <= Back(0).time) return;
    if (count_ > 0 && axis_ < 0) {
        const platform::Vector3 step = position - Back(0).position;
        const platform::Vector3 size = glm::abs(step);
        if (std::max({size.x, size.y, size.z}) > kStepEpsilon) {
            axis_ = size.y >= size.z && size.y >= size.x ? 1 : (size.z >= size.x ? 2 : 0);
        }
    }
    if (count_ > 0 && axis_ >= 0) {
        const float step = position[axis_] - Back(0).position[axis_];
        if (std::abs(step) > kStepEpsilon) {
            if (lastStep_ != 0.0f && (step > 0.0f) != (lastStep_ > 0.0f)) {
                // The reversal shows one sample late, so the turn is dated at the sample before.
                const double turn = Back(0).time;
                if (lastTurn_) sweep_ = turn - *lastTurn_;
                lastTurn_ = turn;
            }
            lastStep_ = step;
        }
    }
    samples_[next_] = {time, position};
    next_ = (next_ + 1) % kSamples;
    count_ = std::min(count_ + 1, kSamples);
}

bool RingMotionWatch::Moving() const {
    if (count_ < 2) return false;
    platform::Vector3 low = Back(0).position;
    platform::Vector3 high = low;
    for (std::size_t age = 1; age < count_ && Back(0).time - Back(age).time <= kRestSeconds; ++age) {
        low = glm::min(low, Back(age).position);
        high = glm::max(high, Back(age).position);
    }
    const platform::Vector3 range = high - low;
    return std::max({range.x, range.y, range.z}) > kStill;
}

std::optional<double> RingMotionWatch::SweepSeconds() const {
    return sweep_;
}

double RingMotionWatch::NextTurnAfter(double time) const {
    const double sweep = *sweep_;
    // Last turn 10, sweep 1.5, time 12: 1.33 rounds up to 2, giving 13.
    const double turns = std::ceil((time - *lastTurn_) / sweep);
    return *lastTurn_ + std::max(0.0, turns) * sweep;
}

platform::Vector3 RingMotionWatch::At(double time) const {
    // The newest sample at or before `time`, or the oldest kept.
    for (std::size_t age = 0; age < count_; ++age) {
        if (Back(age).time <= time) return Back(age).position;
    }
    return Back(count_ - 1).position;
}

platform::Vector3 RingMotionWatch::PredictedPosition(double time) const {
    if (count_ == 0) return platform::Vector3(0.0f);
    if (!sweep_ || time <= Back(0).time) return At(time);
    // The motion repeats every two sweeps; step back whole cycles into what was seen.
    const double cycle = 2.0 * *sweep_;
    double past = time;
    while (past > Back(0).time) past -= cycle;
    return At(past);
}

}  // namespace app
