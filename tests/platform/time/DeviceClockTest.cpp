/*
 * Checks a clock that follows the system time until it is driven, then stands at the given instant
 * and moves only by the seconds passed to it. The cases go from the undriven clock to driven
 * steps, and end with the conversion to whole Unix seconds.
 */
#include "platform/time/DeviceClock.h"

#include <chrono>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace platform {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

TEST(DeviceClockTest, RealClockReadsTheSystemClock) {
    DeviceClock clock;
    const auto before = system_clock::now();
    // The hour must have no effect on an undriven clock: if it were added, now would land past
    // after.
    clock.Advance(3600.0);
    const auto now = clock.Now();
    const auto after = system_clock::now();

    EXPECT_FALSE(clock.IsDriven());
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

TEST(DeviceClockTest, DrivenClockMovesOnlyWhenAdvanced) {
    const DeviceClock::TimePoint epoch = sys_days{2024y / January / 1};
    DeviceClock clock;
    clock.Drive(epoch);
    EXPECT_TRUE(clock.IsDriven());
    EXPECT_EQ(clock.Now(), epoch);
    EXPECT_EQ(clock.Now(), epoch);

    clock.Advance(1.5);
    EXPECT_EQ(clock.Now(), epoch + 1500ms);

    // A minute of 60 Hz frames lands on the minute: no per-frame rounding adds up.
    for (int frame = 0; frame < 3600; ++frame) clock.Advance(1.0 / 60.0);
    EXPECT_EQ(clock.Now(), epoch + 1500ms + 60s);

    // Negative, NaN and infinite steps each leave the time as it was.
    clock.Advance(-10.0);
    clock.Advance(std::numeric_limits<double>::quiet_NaN());
    clock.Advance(std::numeric_limits<double>::infinity());
    EXPECT_EQ(clock.Now(), epoch + 1500ms + 60s);

    clock.Drive(epoch - 1h);
    EXPECT_EQ(clock.Now(), epoch - 1h);
}

TEST(DeviceClockTest, UnixSecondsRoundDown) {
    // Half a second after -1 s is -0.5 s, which rounds down to -1 where truncation toward zero
    // would give 0.
    const struct {
        DeviceClock::TimePoint epoch;
        double advance;
        std::int64_t seconds;
    } cases[] = {
        {sys_seconds{0s}, 0.999, 0},
        {sys_seconds{0s}, 1.0, 1},
        {sys_seconds{-1s}, 0.5, -1},
        {sys_seconds{-2s}, 0.0, -2},
        {sys_days{2024y / January / 1}, 59.9, 1704067259},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.epoch.time_since_epoch().count() << " + " << c.advance);
        DeviceClock clock;
        clock.Drive(c.epoch);
        clock.Advance(c.advance);
        EXPECT_EQ(clock.UnixSeconds(), c.seconds);
    }
}

}  // namespace
}  // namespace platform
