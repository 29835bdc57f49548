#include "platform/animation/UiClipPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/UiAnimations.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"

namespace platform {
namespace {

// A UI element's animated values as the player last set them, with every value it was given.
struct Element {
    std::vector<float> scales;
    std::vector<float> alphas;
    std::vector<Vector2> positions;

    UiClipPlayer::Target Target() {
        return {[this](float s) { scales.push_back(s); }, [this](float a) { alphas.push_back(a); },
                [this](Vector2 p) { positions.push_back(p); }};
    }
};

class UiClipPlayerTest : public ::testing::Test {
protected:
    Animator& Make(const content::UiAnimations::Kit& kit) {
        GameObject& o = engine.CreateObject("ui");
        Animator& animator = o.AddComponent<Animator>(kit.controller);
        o.AddComponent<UiClipPlayer>(kit.clips, element.Target());
        return animator;
    }
    void Frames(int count, double seconds) {
        for (int i = 0; i < count; ++i) engine.Frame(seconds);
    }

    Engine engine;
    Element element;
};

TEST_F(UiClipPlayerTest, AClipMovesItsValueThroughTheKeys) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddClip(AnimationClip("Slide", 1.0f, false));
    controller->AddState(0, {.name = "Slide", .clip = "Slide"});
    auto clips = std::make_shared<std::vector<UiClip>>();
    clips->push_back(
        UiClip("Slide", false).AnchoredPosition({{0, {0, 0}}, {0.5f, {100, 50}}, {1, {100, 0}}}));
    Make({controller, clips});
    Frames(12, 0.1);
    ASSERT_EQ(element.positions.size(), 12u);
    EXPECT_NEAR(glm::distance(element.positions[4], Vector2(100, 50)), 0.0f, 1e-3f) << "at 0.5 s";
    EXPECT_NEAR(glm::distance(element.positions[9], Vector2(100, 0)), 0.0f, 1e-3f) << "at 1 s";
    EXPECT_EQ(element.positions[11], element.positions[9]) << "held after the end";
    for (int i = 1; i <= 4; ++i) {
        EXPECT_GT(element.positions[i].x, element.positions[i - 1].x);
        EXPECT_GT(element.positions[i].y, element.positions[i - 1].y);
    }
    for (int i = 5; i <= 9; ++i) EXPECT_LT(element.positions[i].y, element.positions[i - 1].y);
    EXPECT_TRUE(element.scales.empty()) << "channels the clip leaves alone are not set";
    EXPECT_TRUE(element.alphas.empty());
}

TEST_F(UiClipPlayerTest, ButtonPopsPastFullSizeAndSettles) {
    Animator& button = Make(content::UiAnimations::ButtonPop());
    engine.Frame(0.1);
    EXPECT_EQ(element.scales.back(), 0.0f) << "hidden until shown";
    EXPECT_EQ(element.alphas.back(), 0.0f);
    element.scales.clear();
    button.Play("ShowButton");
    Frames(60, 1.0 / 60.0);
    float peak = 0.0f;
    for (float s : element.scales) peak = std::max(peak, s);
    EXPECT_NEAR(peak, 1.15f, 0.01f);
    EXPECT_FLOAT_EQ(element.scales.back(), 1.0f);
    EXPECT_FLOAT_EQ(element.alphas.back(), 1.0f);
    EXPECT_TRUE(element.positions.empty());
}

TEST_F(UiClipPlayerTest, HintPulsesOnEveryLoop) {
    Make(content::UiAnimations::PulsingHint());
    Frames(36, 0.1);  // three 1.2 s loops
    for (int loop = 0; loop < 3; ++loop) {
        EXPECT_NEAR(element.scales[loop * 12 + 5], 1.08f, 1e-4f) << "half-way through loop " << loop;
        EXPECT_NEAR(element.scales[loop * 12 + 11], 1.0f, 1e-4f) << "end of loop " << loop;
        EXPECT_NEAR(element.alphas[loop * 12 + 5], 1.0f, 1e-4f);
    }
}

TEST_F(UiClipPlayerTest, ResultStripDropsIntoPlace) {
    const Vector2 place(0.0f, -200.0f);
    Animator& strip = Make(content::UiAnimations::ResultStrip(place, 300.0f));
    engine.Frame(0.1);
    EXPECT_NEAR(element.positions.back().y, 100.0f, 1e-3f) << "hidden above its place";
    EXPECT_EQ(element.alphas.back(), 0.0f);
    strip.Play("ShowVictory");
    Frames(60, 1.0 / 60.0);
    EXPECT_NEAR(glm::distance(element.positions.back(), place), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(element.alphas.back(), 1.0f);
    strip.Play("ShowLose");
    engine.Frame(1.0 / 60.0);
    EXPECT_LT(element.positions.back().y, place.y - 250.0f) << "the lose strip rises from below";
}

TEST_F(UiClipPlayerTest, TheClipListenerHearsTheClipOfTheCurrentState) {
    Animator& strip = Make(content::UiAnimations::ResultStrip({0.0f, 0.0f}, 100.0f));
    std::vector<std::string> heard;
    strip.GetComponent<UiClipPlayer>()->SetClipListener(
        [&heard](const UiClip& clip) { heard.push_back(clip.name()); });
    engine.Frame(0.1);
    strip.Play("ShowLose");
    engine.Frame(0.1);
    EXPECT_EQ(heard, (std::vector<std::string>{"Hidden", "ShowLose"}));
}

TEST_F(UiClipPlayerTest, AStepDotIsLitThenMarkedWithHowItsStepEnded) {
    struct Case {
        std::vector<const char*> triggers;
        const char* state;
        float scale;
    };
    for (const Case& c : {Case{{}, "Idle", 1.0f}, Case{{"ToggleCurrent"}, "Current", 1.3f},
                          Case{{"ToggleCurrent", "ToggleClearShot"}, "ClearShot", 1.0f},
                          Case{{"ToggleCurrent", "ToggleNormalShot"}, "NormalShot", 1.0f},
                          Case{{"ToggleClearShot"}, "Idle", 1.0f}}) {
        SCOPED_TRACE(c.state);
        Engine fresh;
        GameObject& o = fresh.CreateObject("dot");
        const content::UiAnimations::Kit kit = content::UiAnimations::StepDot();
        Animator& dot = o.AddComponent<Animator>(kit.controller);
        std::vector<float> scales;
        o.AddComponent<UiClipPlayer>(kit.clips,
                                     UiClipPlayer::Target{[&](float v) { scales.push_back(v); }, {}, {}});
        for (const char* trigger : c.triggers) {
            dot.SetTrigger(Animator::ParameterKey(trigger));
            fresh.Frame(0.05);
        }
        for (int i = 0; i < 60; ++i) fresh.Frame(1.0 / 60.0);
        EXPECT_EQ(dot.CurrentStateName(), c.state);
        ASSERT_FALSE(scales.empty());
        EXPECT_NEAR(scales.back(), c.scale, 0.11f);
    }
}

}  // namespace
}  // namespace platform
