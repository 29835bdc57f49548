/*
 * Checks that Haptics passes pulses to its backend in order, stamped with frame and time, holds
 * them back while disabled, and follows a change of backend. The tests read the results from the
 * recording backend behind the engine's Haptics, which Recording() looks up anew on each call.
 */
#include "platform/haptics/Haptics.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/haptics/RecordingHapticsBackend.h"

namespace platform {
namespace {

class HapticsTest : public ::testing::Test {
protected:
    // Headless runs pulse into the recording backend the engine starts with.
    RecordingHapticsBackend& Recording() {
        // A cast to a reference throws std::bad_cast when another kind of backend is installed, so
        // a test fails here and does not read a wrong object.
        return dynamic_cast<RecordingHapticsBackend&>(engine.haptics().backend());
    }
    std::vector<HapticKind> Kinds() {
        std::vector<HapticKind> kinds;
        for (const auto& p : Recording().pulses()) kinds.push_back(p.kind);
        return kinds;
    }

    Engine engine;
    Haptics& haptics = engine.haptics();
};

TEST_F(HapticsTest, PulsesAreRecordedInOrderWithTheirFrame) {
    EXPECT_TRUE(haptics.enabled());
    haptics.Light();
    engine.Frame(1.0 / 60.0);
    haptics.Success();
    haptics.Medium();

    EXPECT_EQ(Kinds(), (std::vector{HapticKind::Light, HapticKind::Success, HapticKind::Medium}));
    const auto& pulses = Recording().pulses();
    EXPECT_EQ(pulses[0].frame, 0);
    EXPECT_EQ(pulses[1].frame, 1);
    EXPECT_EQ(pulses[2].frame, 1);
    EXPECT_NEAR(pulses[2].realTime, 1.0 / 60.0, 1e-6);
}

TEST_F(HapticsTest, SwitchedOffNothingReachesTheBackend) {
    haptics.SetEnabled(false);
    haptics.Light();
    haptics.Medium();
    haptics.Success();
    EXPECT_TRUE(Recording().pulses().empty());

    haptics.SetEnabled(true);
    haptics.Medium();
    EXPECT_EQ(Kinds(), (std::vector{HapticKind::Medium}));
}

TEST_F(HapticsTest, ReplacedBackendReceivesPulses) {
    auto replacement = std::make_unique<RecordingHapticsBackend>(engine.time());
    // Taken before the move, since the unique_ptr is null afterwards while the object it pointed
    // to stays where it is.
    RecordingHapticsBackend& second = *replacement;
    haptics.SetBackend(std::move(replacement));
    haptics.Light();
    ASSERT_EQ(second.pulses().size(), 1u);

    // Passing null must leave a recording backend with no pulses in place, or the cast in
    // Recording() would fail.
    haptics.SetBackend(nullptr);
    EXPECT_TRUE(Recording().pulses().empty());
}

}  // namespace
}  // namespace platform
