/*
 * Checks the row of step dots in the level's HUD: which dot is lit, how a finished step is marked
 * and when the bar appears. The fixture boots a five-step level with the bar, its controller and a
 * dot template whose animator states are named after their triggers. Tests score steps through the
 * keyboard, wait for the next step to start and then read the whole row as one string. The fade-in
 * is tested separately, under a slowed time scale.
 */
#include "game/UI/UI_LevelProgressBar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/UI/HudLevel.h"
#include "game/UI/UI_LevelProgressBarController.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/input/Keyboard.h"
#include "platform/log/LogCapture.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace VALMOR::UI {
namespace {

using Type = platform::AnimatorController::ParameterType;

// A dot whose state names the last trigger it took: "Idle" until then.
std::shared_ptr<const platform::AnimatorController> DotController() {
    auto c = std::make_shared<platform::AnimatorController>();
    c->AddClip(platform::AnimationClip("Still", 1.0f, true));
    c->AddState(0, {.name = "Idle", .clip = "Still"});
    // Each trigger leads to a state of the same name, so the current state's name alone tells
    // which trigger was taken last. A repeated trigger does not restart its own state.
    for (const char* trigger : {"ToggleCurrent", "ToggleNormalShot", "ToggleClearShot"}) {
        c->AddParameter(trigger, Type::Trigger);
        c->AddState(0, {.name = trigger, .clip = "Still"});
        c->AddTransition(
            0, {.to = trigger, .conditions = {{.parameter = trigger}}, .canTransitionToSelf = false});
    }
    return c;
}

// A level of five steps whose HUD carries the bar and its controller, the dots made from a template
// of the tests' own.
class UI_LevelProgressBarTest : public ::testing::Test {
protected:
    static constexpr int kSteps = 5;

    void SetUp() override {
        // Subscribed after the boot, so the first step's start is not counted.
        ASSERT_TRUE(hud.Boot());
        hud.steps().OnStartingStep.Subscribe([this] { ++stepsStarted; });
    }

    // Each dot's state, in step order.
    std::string Dots() const {
        // Reads the bar's children in order. "Idle" becomes "-" and the others lose their prefix,
        // so "ToggleClearShot" reads "ClearShot".
        std::string line;
        for (platform::Transform* child : bar->transform().children()) {
            if (!line.empty()) line += " ";
            const std::string& state =
                child->gameObject().GetComponent<platform::Animator>()->CurrentStateName();
            line += state == "Idle" ? "-" : state.substr(std::string("Toggle").size());
        }
        return line;
    }
    // The diagnostic key: G scores the active step, a clear shot while H is held.
    void PressG(bool clear) {
        platform::Keyboard& keys = hud.engine().keyboard();
        // H is queued ahead of G, so it is already down when G scores the step.
        if (clear) keys.QueueKeyDown(platform::Key::H);
        keys.QueueKeyDown(platform::Key::G);
        // Press and release get a frame each, so that the key is seen down before it goes up.
        hud.Seconds(1.0 / 60.0);
        keys.QueueKeyUp(platform::Key::G);
        // H is released in both cases, which leaves neither key held for the next press.
        keys.QueueKeyUp(platform::Key::H);
        hud.Seconds(1.0 / 60.0);
    }
    void WaitForNextStep() {
        // The target is taken from the count at the time of the call, so this has to be called
        // after a score and before the next step starts; later, it would wait for the step after
        // that.
        const int next = stepsStarted + 1;
        ASSERT_TRUE(hud.game().RunUntil([this, next] { return stepsStarted == next; }));
        // One more frame lets the new dot's animator act on its trigger.
        hud.Seconds(1.0 / 60.0);
    }

    // The bar keeps a pointer to this template, so it is declared before hud and outlives the
    // level.
    const platform::Template dotTemplate{
        "StepDot", [](platform::Engine& e) -> platform::GameObject& {
            platform::GameObject& dot = e.CreateObject("StepDot");
            dot.AddComponent<platform::RectTransform>().sizeDelta = {40.0f, 40.0f};
            dot.AddComponent<platform::Animator>(DotController());
            return dot;
        }};
    // Also stands before hud, so that messages from the level's boot are captured too.
    platform::LogCapture log;
    int stepsStarted = 0;  // after the first
    UI_LevelProgressBar* bar = nullptr;
    platform::CanvasGroup* group = nullptr;
    fixtures::HudLevel hud{kSteps, [this](platform::Engine& e, platform::GameObject& root) {
                               platform::GameObject& canvas = e.CreateObject("HudCanvas", &root.transform());
                               canvas.AddComponent<platform::Canvas>();
                               platform::GameObject& object =
                                   e.CreateObject("ProgressBar", &canvas.transform());
                               object.AddComponent<platform::RectTransform>();
                               group = &object.AddComponent<platform::CanvasGroup>();
                               bar = &object.AddComponent<UI_LevelProgressBar>();
                               bar->stepDotPrefab = &dotTemplate;
                               bar->canvasGroup = *group;
                               e.CreateObject("ProgressBarController", &canvas.transform())
                                   .AddComponent<UI_LevelProgressBarController>()
                                   .progressBar = *bar;
                           }};
};

TEST_F(UI_LevelProgressBarTest, EachStepLightsItsDotAndItsEndMarksHowItScored) {
    hud.Seconds(0.1);
    EXPECT_EQ(Dots(), "Current - - - -") << "one dot per step, the first step lit";

    PressG(true);
    EXPECT_EQ(Dots(), "ClearShot - - - -");
    WaitForNextStep();
    EXPECT_EQ(Dots(), "ClearShot Current - - -");

    PressG(false);
    EXPECT_EQ(Dots(), "ClearShot NormalShot - - -");
    // The remaining steps alternate: 2 and 4 are clear shots and 3 is a normal one, which gives
    // the last three marks in the final row.
    for (int step = 2; step < kSteps; ++step) {
        WaitForNextStep();
        PressG(step % 2 == 0);
    }
    hud.Seconds(5.0);
    EXPECT_EQ(Dots(), "ClearShot NormalShot ClearShot NormalShot ClearShot")
        << "no dot is lit after the last ring";
    // Nothing in the whole run, including the last step with no dot after it, may log an error
    // naming the bar.
    EXPECT_FALSE(log.Mentions(platform::LogLevel::Error, "UI_LevelProgressBar"));
}

TEST_F(UI_LevelProgressBarTest, HiddenUntilAFifthOfARealSecondAfterGameplayStartsWhateverTheTimeScale) {
    hud.Seconds(1.0);
    EXPECT_EQ(group->alpha, 0.0f) << "hidden from its Init at the level's boot";

    // At a quarter speed a 0.2 s wait on game time would last 0.8 real seconds, far beyond the
    // checks below.
    hud.engine().time().timeScale = 0.25f;
    hud.level().StartGameplay();
    // 11 frames, one short of the 12 in 0.2 s. The next wait adds 3, so the fade must have begun
    // by frame 14.
    hud.Seconds(0.18);
    EXPECT_EQ(group->alpha, 0.0f);
    hud.Seconds(0.05);
    EXPECT_GT(group->alpha, 0.0f) << "the wait is real time";
    hud.engine().time().timeScale = 1.0f;
    hud.Seconds(0.3);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

}  // namespace
}  // namespace VALMOR::UI
