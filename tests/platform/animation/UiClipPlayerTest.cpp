/*
 * Plays UI clips through an Animator and a UiClipPlayer and checks what reaches the element or the
 * clip listener. The stage records each value handed to the element's setters, so a test can count
 * the calls as well as compare the values.
 */
#include "platform/animation/UiClipPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/UiAnimations.h"
#include "platform/animation/Animator.h"
#include "platform/animation/UiClipStage.h"

namespace platform {
namespace {

using UiClipPlayerTest = UiClipStage;

TEST_F(UiClipPlayerTest, AClipMovesItsValueThroughTheKeys) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddClip(AnimationClip("Slide", 1.0f, false));
    controller->AddState(0, {.name = "Slide", .clip = "Slide"});
    auto clips = std::make_shared<std::vector<UiClip>>();
    clips->push_back(
        UiClip("Slide", false).AnchoredPosition({{0, {0, 0}}, {0.5f, {100, 50}}, {1, {100, 0}}}));
    Make(controller, clips);
    Frames(12, 0.1);
    // Twelve frames of 0.1 s run past the one-second clip. The first ten set the position at 0.1
    // to 1.0 s, so index 4 is 0.5 s and index 9 the end; the last two add nothing.
    ASSERT_EQ(element.positions.size(), 10u) << "held after the end, it is not set again";
    EXPECT_NEAR(glm::distance(element.positions[4], Vector2(100, 50)), 0.0f, 1e-3f) << "at 0.5 s";
    EXPECT_NEAR(glm::distance(element.positions[9], Vector2(100, 0)), 0.0f, 1e-3f) << "at 1 s";
    for (int i = 1; i <= 4; ++i) {
        EXPECT_GT(element.positions[i].x, element.positions[i - 1].x);
        EXPECT_GT(element.positions[i].y, element.positions[i - 1].y);
    }
    // Between the last two keys x stays at 100, so only y, going from 50 to 0, can show the
    // movement.
    for (int i = 5; i <= 9; ++i) EXPECT_LT(element.positions[i].y, element.positions[i - 1].y);
    EXPECT_TRUE(element.scales.empty()) << "channels the clip leaves alone are not set";
    EXPECT_TRUE(element.alphas.empty());
}

TEST_F(UiClipPlayerTest, TheClipListenerHearsTheClipOfTheCurrentState) {
    const content::UiAnimations::Kit kit = content::UiAnimations::ResultStrip({0.0f, 0.0f}, 100.0f);
    Animator& strip = Make(kit.controller, kit.clips);
    std::vector<std::string> heard;
    strip.GetComponent<UiClipPlayer>()->SetClipListener(
        [&heard](const UiClip& clip) { heard.push_back(clip.name()); });
    // A frame passes on each side of Play, and the list must then hold each state's clip once, in
    // that order.
    engine.Frame(0.1);
    strip.Play("ShowLose");
    engine.Frame(0.1);
    EXPECT_EQ(heard, (std::vector<std::string>{"Hidden", "ShowLose"}));
}

}  // namespace
}  // namespace platform
