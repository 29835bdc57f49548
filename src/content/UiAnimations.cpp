/*
 * Builds pairs of an animator controller and UI clips that belong together by name: the
 * controller's AnimationClip gives a state its length and looping, the UiClip of the same name its
 * curves for alpha, scale or position. Curve times run from 0 to 1 over the clip, so they need no
 * change when a length does. ResultStrip, ButtonPop and PulsingHint use a controller without
 * transitions, while StepDot builds one that moves by triggers.
 */
#include "content/UiAnimations.h"

namespace content {

namespace {

// A controller whose states each play the clip of the same name; the first is the default.
std::shared_ptr<const platform::AnimatorController> Direct(
    std::initializer_list<platform::AnimationClip> clips) {
    // No parameters or transitions are added, so a state other than the first is reached only by
    // playing it by name.
    auto controller = std::make_shared<platform::AnimatorController>();
    for (const platform::AnimationClip& clip : clips) {
        controller->AddClip(clip);
        controller->AddState(0, {.name = clip.name(), .clip = clip.name()});
    }
    return controller;
}

}  // namespace

UiAnimations::Kit UiAnimations::ResultStrip(platform::Vector2 place, float drop) {
    const platform::Vector2 above = place + platform::Vector2(0.0f, drop);
    const platform::Vector2 below = place - platform::Vector2(0.0f, drop);
    // Eight per cent of the drop past the place: with place y 100 and drop 200 the strip starts at
    // 300, dips to 84 at 0.6 of the clip (0.36 s) and comes back to 100.
    const platform::Vector2 bounce = place - platform::Vector2(0.0f, drop * 0.08f);
    auto clips = std::make_shared<std::vector<platform::UiClip>>();
    clips->push_back(platform::UiClip("Hidden", true).Alpha({{0, 0}}).AnchoredPosition({{0, above}}));
    clips->push_back(platform::UiClip("ShowVictory", false)
                         .Alpha({{0, 0}, {0.4f, 1}})
                         .AnchoredPosition({{0, above}, {0.6f, bounce}, {1, place}})
                         .Scale({{0, 0.9f}, {0.6f, 1.04f}, {1, 1}}));
    clips->push_back(platform::UiClip("ShowLose", false)
                         .Alpha({{0, 0}, {0.5f, 1}})
                         .AnchoredPosition({{0, below}, {1, place}}));
    return {Direct({platform::AnimationClip("Hidden", 1.0f, true),
                    platform::AnimationClip("ShowVictory", 0.6f, false),
                    platform::AnimationClip("ShowLose", 0.8f, false)}),
            std::move(clips)};
}

UiAnimations::Kit UiAnimations::ButtonPop() {
    auto clips = std::make_shared<std::vector<platform::UiClip>>();
    clips->push_back(platform::UiClip("Hidden", true).Scale({{0, 0}}).Alpha({{0, 0}}));
    // In the 0.45 s clip the button is opaque at 0.18 s, largest at 0.27 s and at rest at the end.
    clips->push_back(platform::UiClip("ShowButton", false)
                         .Scale({{0, 0}, {0.6f, 1.15f}, {1, 1}})
                         .Alpha({{0, 0}, {0.4f, 1}}));
    return {Direct({platform::AnimationClip("Hidden", 1.0f, true),
                    platform::AnimationClip("ShowButton", 0.45f, false)}),
            std::move(clips)};
}

UiAnimations::Kit UiAnimations::PulsingHint() {
    auto clips = std::make_shared<std::vector<platform::UiClip>>();
    // The first and last keys are equal, so the loop restarts without a jump.
    clips->push_back(platform::UiClip("Pulse", true)
                         .Scale({{0, 1}, {0.5f, 1.08f}, {1, 1}})
                         .Alpha({{0, 0.75f}, {0.5f, 1}, {1, 0.75f}}));
    return {Direct({platform::AnimationClip("Pulse", 1.2f, true)}), std::move(clips)};
}

UiAnimations::Kit UiAnimations::StepDot() {
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->AddClip(platform::AnimationClip("Idle", 1.0f, true));
    controller->AddClip(platform::AnimationClip("Current", 1.0f, true));
    controller->AddClip(platform::AnimationClip("NormalShot", 0.3f, false));
    controller->AddClip(platform::AnimationClip("ClearShot", 0.45f, false));
    for (const char* name : {"Idle", "Current", "NormalShot", "ClearShot"})
        controller->AddState(0, {.name = name, .clip = name});
    for (const char* trigger : {"ToggleCurrent", "ToggleNormalShot", "ToggleClearShot"})
        controller->AddParameter(trigger, platform::AnimatorController::ParameterType::Trigger);
    controller->AddTransition(
        0, {.from = "Idle", .to = "Current", .conditions = {{.parameter = "ToggleCurrent"}}});
    // The shot triggers are answered from Current only, and no transition leads out of the shot
    // states, so triggers cannot take a finished dot any further.
    controller->AddTransition(
        0, {.from = "Current", .to = "NormalShot", .conditions = {{.parameter = "ToggleNormalShot"}}});
    controller->AddTransition(
        0, {.from = "Current", .to = "ClearShot", .conditions = {{.parameter = "ToggleClearShot"}}});
    auto clips = std::make_shared<std::vector<platform::UiClip>>();
    clips->push_back(platform::UiClip("Idle", true).Scale({{0, 1}}));
    clips->push_back(platform::UiClip("Current", true).Scale({{0, 1.3f}, {0.5f, 1.4f}, {1, 1.3f}}));
    // Starts at 1.3, the low point of Current's breathing, and ends at 1, the scale of Idle.
    clips->push_back(platform::UiClip("NormalShot", false).Scale({{0, 1.3f}, {1, 1}}));
    clips->push_back(platform::UiClip("ClearShot", false).Scale({{0, 1.3f}, {0.5f, 1.6f}, {1, 1}}));
    return {std::move(controller), std::move(clips)};
}

}  // namespace content
