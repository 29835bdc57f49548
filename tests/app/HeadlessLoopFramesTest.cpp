/*
 * Checks how the headless loop turns a span of game time into whole frames, and the two ways a run
 * ends sooner: a callback that answers true, and a routine that throws. Each test builds its own
 * engine and loop, and reads the loop's frame count afterwards.
 */
#include "app/HeadlessLoop.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/routines/NextFrame.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineFailure.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Component.h"

namespace app {
namespace {

struct FramesCase {
    const char* name;
    // Game time, not wall-clock time: a minute here is 3600 frames of 1/60 s.
    double seconds;
    int frames;
};

void PrintTo(const FramesCase& c, std::ostream* out) {
    *out << c.name;
}

class HeadlessLoopFrames : public ::testing::TestWithParam<FramesCase> {};

// A partly used frame counts as a whole one: 1.01 frames of time takes 2 frames, while 3.0 s takes
// exactly 180.
TEST_P(HeadlessLoopFrames, RunUntilTheGameTimeHasPassed) {
    platform::Engine engine;
    HeadlessLoop loop(engine);
    loop.RunFor(GetParam().seconds);
    EXPECT_EQ(loop.frames(), GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(Durations, HeadlessLoopFrames,
                         ::testing::Values(
                             // Any time above 0 is at least one frame, however small.
                             FramesCase{"FarBelowAFrame", 1e-12, 1}, FramesCase{"BelowAFrame", 0.001, 1},
                             FramesCase{"OneFrame", HeadlessLoop::kFrameSeconds, 1},
                             FramesCase{"JustOverOneFrame", HeadlessLoop::kFrameSeconds * 1.01, 2},
                             // Rounding in the sum of frame times never adds a frame.
                             FramesCase{"ThreeSeconds", 3.0, 180}, FramesCase{"AMinute", 60.0, 3600}),
                         [](const ::testing::TestParamInfo<FramesCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(HeadlessLoopStop, DoneIsAskedAfterEveryFrameAndEndsTheRun) {
    platform::Engine engine;
    HeadlessLoop loop(engine);
    int asked = 0;
    // Ten seconds would be 600 frames, so stopping at 5 can only come from the callback's fifth
    // answer.
    loop.RunFor(10.0, [&] { return ++asked == 5; });
    EXPECT_EQ(loop.frames(), 5);
    EXPECT_EQ(asked, 5);
}

class FailsOnItsThirdFrame : public platform::Component {
public:
    void Start() override { StartRoutine(Run()); }

private:
    platform::Routine Run() {
        // Start runs the routine up to its first wait in frame 1; the three waits then end in
        // frames 2, 3 and 4, so the throw falls in the fourth frame.
        for (int i = 0; i < 3; ++i) co_await platform::NextFrame{};
        throw std::runtime_error("the third frame broke");
    }
};

TEST(HeadlessLoopFailure, ARoutineFailureEndsTheRunInTheFrameItHappened) {
    platform::Engine engine;
    engine.CreateObject("breaker").AddComponent<FailsOnItsThirdFrame>();
    HeadlessLoop loop(engine);
    // The routine's runtime_error reaches the caller as a RoutineFailure, and the frame it broke
    // is not added to the count.
    EXPECT_THROW(loop.RunFor(10.0), platform::RoutineFailure);
    EXPECT_EQ(loop.frames(), 3) << "the frames before the failed one";
}

}  // namespace
}  // namespace app
