/*
 * Plays the UI animation kits on a recording element and checks the scales, alphas and positions
 * they write. A kit pairs an animator controller with the clips that follow its states, so a test
 * plays a state or sets a trigger, runs frames and reads the recorded values, where the last entry
 * is the current one.
 */
#include "content/UiAnimations.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/animation/UiClipPlayer.h"
#include "platform/animation/UiClipStage.h"
#include "platform/engine/Engine.h"

namespace content {
namespace {

using platform::Animator;
using platform::Engine;
using platform::GameObject;
using platform::UiClipPlayer;
using platform::Vector2;

// Each kit played on one element, as the HUD and the result panel play them.
class UiAnimationsTest : public platform::UiClipStage {
protected:
    Animator& Make(const UiAnimations::Kit& kit) { return UiClipStage::Make(kit.controller, kit.clips); }
};

TEST_F(UiAnimationsTest, ButtonPopsPastFullSizeAndSettles) {
    Animator& button = Make(UiAnimations::ButtonPop());
    engine.Frame(0.1);
    EXPECT_EQ(element.scales.back(), 0.0f) << "hidden until shown";
    EXPECT_EQ(element.alphas.back(), 0.0f);
    // Drops the hidden frames' samples, so the peak is taken from the show animation alone.
    element.scales.clear();
    button.Play("ShowButton");
    Frames(60, 1.0 / 60.0);
    float peak = 0.0f;
    for (float s : element.scales) peak = std::max(peak, s);
    // The peak is read from 60 samples a second, which may fall just beside the true top, hence
    // the tolerance.
    EXPECT_NEAR(peak, 1.15f, 0.01f);
    EXPECT_FLOAT_EQ(element.scales.back(), 1.0f);
    EXPECT_FLOAT_EQ(element.alphas.back(), 1.0f);
    EXPECT_TRUE(element.positions.empty());
}

TEST_F(UiAnimationsTest, HintPulsesOnEveryLoop) {
    Make(UiAnimations::PulsingHint());
    Frames(36, 0.1);  // three 1.2 s loops
    // Each loop gives twelve samples of 0.1 s. Index 5 is the sixth, at 0.6 s, and index 11 the
    // twelfth, at 1.2 s; in the second loop these are 17 and 23, at 1.8 s and 2.4 s.
    for (int loop = 0; loop < 3; ++loop) {
        EXPECT_NEAR(element.scales[loop * 12 + 5], 1.08f, 1e-4f) << "half-way through loop " << loop;
        EXPECT_NEAR(element.scales[loop * 12 + 11], 1.0f, 1e-4f) << "end of loop " << loop;
        EXPECT_NEAR(element.alphas[loop * 12 + 5], 1.0f, 1e-4f);
    }
}

TEST_F(UiAnimationsTest, ResultStripDropsIntoPlace) {
    const Vector2 place(0.0f, -200.0f);
    Animator& strip = Make(UiAnimations::ResultStrip(place, 300.0f));
    engine.Frame(0.1);
    // The place is at y = -200 and the strip hides 300 above it, at y = 100.
    EXPECT_NEAR(element.positions.back().y, 100.0f, 1e-3f) << "hidden above its place";
    EXPECT_EQ(element.alphas.back(), 0.0f);
    strip.Play("ShowVictory");
    Frames(60, 1.0 / 60.0);
    EXPECT_NEAR(glm::distance(element.positions.back(), place), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(element.alphas.back(), 1.0f);
    strip.Play("ShowLose");
    engine.Frame(1.0 / 60.0);
    // One frame into the lose animation the strip must already be below -200 - 250 = -450, so it
    // jumps there instead of travelling down from its place.
    EXPECT_LT(element.positions.back().y, place.y - 250.0f) << "the lose strip rises from below";
}

TEST_F(UiAnimationsTest, AStepDotIsLitThenMarkedWithHowItsStepEnded) {
    struct Case {
        std::vector<const char*> triggers;
        const char* state;
        float scale;
    };
    // The last case sets ToggleClearShot on a dot that was never made current, and it must stay in
    // Idle.
    for (const Case& c : {Case{{}, "Idle", 1.0f}, Case{{"ToggleCurrent"}, "Current", 1.3f},
                          Case{{"ToggleCurrent", "ToggleClearShot"}, "ClearShot", 1.0f},
                          Case{{"ToggleCurrent", "ToggleNormalShot"}, "NormalShot", 1.0f},
                          Case{{"ToggleClearShot"}, "Idle", 1.0f}}) {
        SCOPED_TRACE(c.state);
        Engine fresh;
        GameObject& o = fresh.CreateObject("dot");
        const UiAnimations::Kit kit = UiAnimations::StepDot();
        Animator& dot = o.AddComponent<Animator>(kit.controller);
        std::vector<float> scales;
        o.AddComponent<UiClipPlayer>(kit.clips,
                                     UiClipPlayer::Target{[&](float v) { scales.push_back(v); }, {}, {}});
        for (const char* trigger : c.triggers) {
            dot.SetTrigger(Animator::ParameterKey(trigger));
            // A frame after each trigger lets its transition happen before the next is set, since
            // the shot triggers count only once the dot is current.
            fresh.Frame(0.05);
        }
        for (int i = 0; i < 60; ++i) fresh.Frame(1.0 / 60.0);
        EXPECT_EQ(dot.CurrentStateName(), c.state);
        ASSERT_FALSE(scales.empty());
        // The tolerance is wide but still tells the states apart: 1.0 accepts up to 1.11, while
        // 1.3 needs at least 1.19.
        EXPECT_NEAR(scales.back(), c.scale, 0.11f);
    }
}

}  // namespace
}  // namespace content
