/*
 * Drives a SlowmoTrigger with balls and watches the engine's global time scale. Flight tests count
 * how often the scale drops from 1, covering the volume being off until show-up, one slowdown per
 * ball and the tag filter. Curve tests call the trigger handler directly and sample the scale
 * against real time through the fade down, the hold and the fade back. The parameterised cases
 * check the total length for several authored settings.
 */
#include "game/Obstacles/Unique/SlowmoTrigger.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/Obstacles/ObstacleRig.h"

namespace VALMOR::Obstacles::Unique {
namespace {

using platform::Vector3;

constexpr double kFrame = 0.01;

// A trigger 2 m deep around z 5; balls fly along +z from z 0, through it and out the far side.
class SlowmoTriggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SceneGraph::ConstructionBatch batch(rig.engine.objects());
        platform::GameObject& object = rig.engine.CreateObject("Slowmo");
        object.transform().SetPosition({0, 0, 5});
        volume = &rig.MakeVolume(object, {2, 2, 2});
        trigger = &object.AddComponent<SlowmoTrigger>();
        // The trigger is handed the collider it controls while the batch is still open; by the
        // time a test body starts, the volume has been switched off.
        trigger->coll = *volume;
    }

    float Scale() { return rig.engine.time().timeScale; }

    // Real seconds of frames, counting how often the time scale left 1.
    int SlowdownsWithin(double seconds) {
        // Counts falling edges, not slowed frames: a slowdown that lasts many frames adds one, and
        // the flag clears only when the scale is back at 1. Callers start with the scale at 1.
        int slowdowns = 0;
        bool slowed = false;
        const int frames = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i) {
            rig.Frames(1, kFrame);
            if (Scale() < 1.0f && !slowed) ++slowdowns;
            slowed = Scale() < 1.0f;
        }
        return slowdowns;
    }

    // A ball flying through the volume at 10 m/s from z 0; enough real time for it to get out and
    // for a slow motion to end.
    int FlyThrough(platform::Rigidbody& ball) {
        ball.transform().SetPosition({0, 0, 0});
        ball.SetVelocity({0, 0, 10});
        // The ball's surface meets the volume at z 3.88, about 0.39 s in, and a default slow
        // motion takes 0.8 s, so 3 s covers the whole event.
        return SlowdownsWithin(3.0);
    }

    testing::ObstacleRig rig;
    platform::BoxCollider* volume = nullptr;
    SlowmoTrigger* trigger = nullptr;
};

TEST_F(SlowmoTriggerTest, DoesNothingBeforeTheObstacleHasShownUp) {
    EXPECT_FALSE(volume->enabled());
    platform::Rigidbody& early = rig.MakeBall({0, 0, 0}, Vector3(0.0f));
    EXPECT_EQ(FlyThrough(early), 0);
    trigger->AtShowUp();
    EXPECT_TRUE(volume->enabled());
    platform::Rigidbody& late = rig.MakeBall({0, 0, 0}, Vector3(0.0f));
    EXPECT_EQ(FlyThrough(late), 1);
    trigger->AtHidden();
    EXPECT_TRUE(volume->enabled()) << "hiding leaves the volume on";
}

TEST_F(SlowmoTriggerTest, EachBallSlowsTimeOnceAndOthersAreIgnored) {
    trigger->AtShowUp();
    platform::Rigidbody& first = rig.MakeBall({0, 0, 0}, Vector3(0.0f));
    // The waiting balls sit 2 m above and below the flight line, clear of both the flying ball and
    // the volume.
    platform::Rigidbody& second = rig.MakeBall({0, 2, 0}, Vector3(0.0f));
    platform::Rigidbody& discarded = rig.MakeBall({0, -2, 0}, Vector3(0.0f), "Untagged");
    EXPECT_EQ(FlyThrough(first), 1);
    EXPECT_EQ(FlyThrough(first), 0) << "re-entering ball";
    EXPECT_EQ(FlyThrough(discarded), 0);
    second.transform().SetPosition({0, 0, 0});
    EXPECT_EQ(FlyThrough(second), 1);
    EXPECT_EQ(Scale(), 1.0f);
}

// The curve runs on real time: on game time the slowed hold alone would last 0.4 / 0.3 s.
TEST_F(SlowmoTriggerTest, FadesDownHoldsAndFadesBackOnRealTime) {
    trigger->AtShowUp();
    platform::Rigidbody& ball = rig.MakeBall({0, 0, 5}, Vector3(0.0f));
    rig.Frames(1, kFrame);
    // Another slow motion has it down already: this one starts from 1 all the same.
    rig.engine.time().timeScale = 0.6f;
    // Calling the handler directly lets the start time be read at once, without working out the
    // frame in which contact happens.
    trigger->OnTriggerEnter(*ball.GetComponent<platform::SphereCollider>());
    const double start = rig.realTime;
    std::vector<std::pair<double, float>> trace;
    // Bounded by real time and not by the scale, so the trace also covers 0.4 s after the curve
    // should have ended.
    while (rig.realTime - start < 1.2) {
        rig.Frames(1, kFrame);
        trace.emplace_back(rig.realTime - start, Scale());
    }
    // A fade starting from the 0.6 already in force could only go lower, so a first sample above
    // it shows the curve began at 1.
    EXPECT_GT(trace.front().second, 0.6f);
    // With the default settings the fade down ends at 0.2 s, the hold at 0.6 s and the fade back
    // at 0.8 s. Samples within 0.02 s of those corners are not checked, because a frame may fall
    // on either side.
    for (const auto& [t, scale] : trace) {
        SCOPED_TRACE(t);
        if (t < 0.18) {
            EXPECT_GT(scale, 0.3f);
            EXPECT_LT(scale, 1.0f);
        } else if (t > 0.22 && t < 0.58) {
            EXPECT_NEAR(scale, 0.3f, 1e-6f);
        } else if (t > 0.62 && t < 0.78) {
            EXPECT_GT(scale, 0.3f);
            EXPECT_LT(scale, 1.0f);
        } else if (t > 0.82) {
            EXPECT_EQ(scale, 1.0f);
        }
    }
}

// The first three numbers are authored settings. For LongHold the hold is 2.0 - 2 x 0.2 = 1.6 s,
// and two fades of 0.1 s bring the total to 1.8 s.
struct HoldCase {
    const char* name;
    float duration;
    float timescale;
    float fade;
    double total;  // real seconds: two fades and clamp(duration - 2 x timescale, 0, duration)
};
void PrintTo(const HoldCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds only the parameter interface, because the base fixture already derives from the GoogleTest
// base class and TestWithParam would bring in a second copy.
class SlowmoHoldTest : public SlowmoTriggerTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(SlowmoHoldTest, LastsTwoFadesAndTheHold) {
    const HoldCase& c = GetParam();
    trigger->slowmoDuration = c.duration;
    trigger->slowmoTimescale = c.timescale;
    trigger->timescaleFadeDuration = c.fade;
    trigger->AtShowUp();
    platform::Rigidbody& ball = rig.MakeBall({0, 0, 5}, Vector3(0.0f));
    rig.Frames(1, kFrame);
    trigger->OnTriggerEnter(*ball.GetComponent<platform::SphereCollider>());
    const double start = rig.realTime;
    float lowest = 1.0f;
    // Stays negative if the scale never returns to 1, which then fails the comparison with the
    // total.
    double end = -1.0;
    // Runs a second past the expected end, so a slow motion that lasts too long is still measured.
    while (rig.realTime - start < c.total + 1.0) {
        rig.Frames(1, kFrame);
        lowest = std::min(lowest, Scale());
        // Keeps only the first frame at exactly 1, so later frames at normal speed do not move the
        // end.
        if (end < 0.0 && Scale() == 1.0f) end = rig.realTime - start;
    }
    // The end can be seen only on a frame boundary, hence a tolerance of one and a half frames.
    EXPECT_NEAR(end, c.total, 1.5 * kFrame);
    // Looser than the check of the held value above, since with no hold the lowest point may fall
    // between two samples.
    EXPECT_NEAR(lowest, c.timescale, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Holds, SlowmoHoldTest,
                         ::testing::Values(HoldCase{"Defaults", 1.0f, 0.3f, 0.2f, 0.8},
                                           HoldCase{"LongHold", 2.0f, 0.2f, 0.1f, 1.8},
                                           // 0.5 - 0.6 clamps to no hold.
                                           HoldCase{"ShortDurationClampsToNoHold", 0.5f, 0.3f, 0.2f, 0.4},
                                           HoldCase{"TinyDurationClampsToNoHold", 0.1f, 0.1f, 0.2f, 0.4}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace VALMOR::Obstacles::Unique
