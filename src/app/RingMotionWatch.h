#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "platform/math/Math.h"

namespace app {

// What the built-in player learns by watching the aim point: whether it moves, and, for a ring that
// sweeps back and forth, when it turns and how long a sweep lasts. A sweep is symmetric about its
// turn, so a throw launched half its flight before a turn arrives where the ring was at the launch;
// and the motion repeats every two sweeps, so where the ring will be is where it was two sweeps ago.
// Fixed storage: watching allocates nothing.
class RingMotionWatch {
public:
    // Seconds of game time kept: more than two of the slowest sweeps.
    static constexpr double kMemorySeconds = 4.0;

    void Reset();
    void Observe(double time, const platform::Vector3& position);

    // Has it moved more than a centimetre in the last second? (A ring rising into view comes to rest.)
    bool Moving() const;
    // Turns seen and the sweep between the last two; nothing until two turns were seen.
    std::optional<double> SweepSeconds() const;
    // The first turn at or after `time` predicted from the last one seen; needs SweepSeconds.
    double NextTurnAfter(double time) const;
    // Where the ring will be at `time` (within the memory's reach one full cycle back), else its
    // latest position.
    platform::Vector3 PredictedPosition(double time) const;

private:
    struct Sample {
        double time = 0.0;
        platform::Vector3 position{0.0f};
    };
    static constexpr std::size_t kSamples = 300;

    const Sample& Back(std::size_t age) const;
    platform::Vector3 At(double time) const;

    std::array<Sample, kSamples> samples_{};
    std::size_t count_ = 0;
    std::size_t next_ = 0;
    int axis_ = -1;          // the axis it sweeps along
    float lastStep_ = 0.0f;  // the latest step along that axis
    std::optional<double> lastTurn_;
    std::optional<double> sweep_;
};

}  // namespace app
