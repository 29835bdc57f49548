#include "app/FramePacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <vector>

namespace app {
namespace {

using std::chrono::microseconds;

struct PacingCase {
    const char* name;
    std::vector<int> beginsUs;     // when each frame starts, from the pacer's start
    std::vector<int> deadlinesUs;  // the end of each frame's slot
    std::vector<int> elapsedUs;    // what each BeginFrame returns
};

void PrintTo(const PacingCase& c, std::ostream* out) {
    *out << c.name;
}

class FramePacerSlots : public ::testing::TestWithParam<PacingCase> {};

// 100 frames a second: 10 ms slots.
TEST_P(FramePacerSlots, EndWhereTheyShould) {
    const PacingCase& c = GetParam();
    const FramePacer::Clock::time_point start{std::chrono::seconds(1000)};
    FramePacer pacer(100.0, start);
    for (std::size_t i = 0; i < c.beginsUs.size(); ++i) {
        const double elapsed = pacer.BeginFrame(start + microseconds(c.beginsUs[i]));
        EXPECT_NEAR(elapsed, c.elapsedUs[i] * 1e-6, 1e-9) << "frame " << i;
        EXPECT_EQ(pacer.deadline() - start, microseconds(c.deadlinesUs[i])) << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FramePacerSlots,
    ::testing::Values(
        PacingCase{"OnTime", {0, 10000, 20000}, {10000, 20000, 30000}, {0, 10000, 10000}},
        // Waking a little late takes from the next slot: the rate holds on average.
        PacingCase{"LateWakeUpsDoNotDrift", {0, 10500, 20300}, {10000, 20000, 30000}, {0, 10500, 9800}},
        // A frame that overruns starts a fresh slot instead of leaving the next ones short.
        PacingCase{"OverrunStartsAFreshSlot", {0, 25000, 35000}, {10000, 35000, 45000}, {0, 25000, 10000}},
        PacingCase{"AWholeSlotLateStartsAFreshSlot", {0, 20000}, {10000, 30000}, {0, 20000}},
        // Real time since the loop began counts for the first frame.
        PacingCase{"FirstFrameAfterSetUp", {4000, 10000}, {10000, 20000}, {4000, 6000}}),
    [](const ::testing::TestParamInfo<PacingCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app
