#pragma once

#include <string>

#include "content/EffectLooks.h"
#include "content/UiAnimations.h"
#include "content/UiSprites.h"
#include "game/Money/UI_StepMoneyRewardPanel.h"
#include "game/Sound/ButtonClickSound.h"
#include "game/UI/UI_MainGameCanvas.h"
#include "game/UI/UI_ResultPanel.h"
#include "platform/animation/Animator.h"
#include "platform/animation/UiClipPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace content {

// The main game canvas as a level carries it, laid out for a 1080 x 1920 screen: the result panel (the
// strip and the continue and restart buttons, both on one spot of the screen, each with its animator
// and click) and the step reward panel. The buttons are left active, as authored; the panel object is
// what the canvas switches. Build it inside a construction batch so the fields are set before Awake.
struct MainGameCanvasTemplate {
    // Where both buttons sit, in screen pixels (the middle of their rect).
    static constexpr platform::Vector2 kButtonSpot{540.0f, 560.0f};

    platform::GameObject* root = nullptr;
    VALMOR::UI::UI_MainGameCanvas* canvas = nullptr;
    VALMOR::UI::UI_ResultPanel* resultPanel = nullptr;
    platform::Animator* strip = nullptr;
    platform::Animator* continueButton = nullptr;
    platform::Animator* restartButton = nullptr;
    VALMOR::Money::UI_StepMoneyRewardPanel* rewardPanel = nullptr;

    static MainGameCanvasTemplate Build(platform::Engine& engine) {
        MainGameCanvasTemplate built;
        built.root = &engine.CreateObject("MainGameCanvas");
        // Scaled by the screen's shape: to the width of taller screens, the height of wider ones.
        auto& screen = built.root->AddComponent<platform::Canvas>();
        screen.referenceResolution = {1080.0f, 1920.0f};
        screen.screenMatchMode = platform::Canvas::ScreenMatchMode::Expand;
        built.canvas = &built.root->AddComponent<VALMOR::UI::UI_MainGameCanvas>();

        platform::GameObject& panel = engine.CreateObject("ResultPanel", &built.root->transform());
        Stretch(panel.AddComponent<platform::RectTransform>());
        built.resultPanel = &panel.AddComponent<VALMOR::UI::UI_ResultPanel>();
        built.strip = &Animated(engine, panel, "Strip", UiAnimations::ResultStrip({0.0f, 300.0f}, 200.0f),
                                {0.0f, 300.0f}, {1080.0f, 240.0f}, kStripColor, "");
        // The strip says which way the level went, from the clip it plays.
        platform::GameObject& victory =
            Label(engine, built.strip->gameObject(), "VictoryLabel", "LEVEL COMPLETE!", 96.0f);
        platform::GameObject& lose =
            Label(engine, built.strip->gameObject(), "LoseLabel", "OUT OF BALLS", 96.0f);
        built.strip->GetComponent<platform::UiClipPlayer>()->SetClipListener(
            [&victory, &lose](const platform::UiClip& clip) {
                victory.SetActive(clip.name() != "ShowLose");
                lose.SetActive(clip.name() == "ShowLose");
            });
        built.continueButton = &Animated(engine, panel, "ButtonContinue", UiAnimations::ButtonPop(),
                                         kButtonSpot - platform::Vector2{540.0f, 960.0f}, {440.0f, 160.0f},
                                         kContinueColor, UiSprites::kRoundedSquare);
        Label(engine, built.continueButton->gameObject(), "Label", "CONTINUE", 72.0f);
        built.restartButton = &Animated(engine, panel, "ButtonRestart", UiAnimations::ButtonPop(),
                                        kButtonSpot - platform::Vector2{540.0f, 960.0f}, {440.0f, 160.0f},
                                        kRestartColor, UiSprites::kRoundedSquare);
        Label(engine, built.restartButton->gameObject(), "Label", "TRY AGAIN", 72.0f);
        VALMOR::UI::UI_MainGameCanvas* canvas = built.canvas;
        built.continueButton->gameObject().AddComponent<platform::Button>().onClick.Subscribe(
            canvas, [canvas] { canvas->InvokeContinuePressed(); });
        built.restartButton->gameObject().AddComponent<platform::Button>().onClick.Subscribe(
            canvas, [canvas] { canvas->InvokeRestartPressed(); });
        built.continueButton->gameObject().AddComponent<VALMOR::Sound::ButtonClickSound>();
        built.restartButton->gameObject().AddComponent<VALMOR::Sound::ButtonClickSound>();
        built.resultPanel->animatorStrip = *built.strip;
        built.resultPanel->animatorButtonContinue = *built.continueButton;
        built.resultPanel->animatorButtonRestart = *built.restartButton;
        // Not laid out: the panel places it in the world, in front of the camera.
        platform::GameObject& confetti = engine.CreateObject("WinConfetti", &built.root->transform());
        confetti.SetActive(false);
        auto& confettiEffect = confetti.AddComponent<platform::ParticleSystem>();
        EffectLooks::SetWinConfetti(confettiEffect);
        built.resultPanel->winConfetti = confettiEffect;

        // The coins a step paid, over the middle of the screen.
        platform::GameObject& reward = engine.CreateObject("StepMoneyRewardPanel", &built.root->transform());
        platform::RectTransform& rewardRect = reward.AddComponent<platform::RectTransform>();
        rewardRect.anchoredPosition = {0.0f, 420.0f};
        rewardRect.sizeDelta = {600.0f, 140.0f};
        platform::CanvasGroup& group = reward.AddComponent<platform::CanvasGroup>();
        platform::GameObject& label = engine.CreateObject("Label", &reward.transform());
        Stretch(label.AddComponent<platform::RectTransform>());
        built.rewardPanel = &reward.AddComponent<VALMOR::Money::UI_StepMoneyRewardPanel>();
        platform::Text& text = label.AddComponent<platform::Text>();
        text.fontSize = 110.0f;
        text.outlineColor = {0.35f, 0.2f, 0.0f, 0.9f};
        text.outlineWidth = 5.0f;
        built.rewardPanel->textTMP = text;
        built.rewardPanel->canvasGroup = group;
        built.rewardPanel->positiveColor = {1.0f, 0.84f, 0.2f, 1.0f};
        built.rewardPanel->positiveHighlightedColor = {1.0f, 1.0f, 0.75f, 1.0f};
        built.rewardPanel->negativeColor = {0.95f, 0.3f, 0.25f, 1.0f};

        built.canvas->resultPanel = *built.resultPanel;
        built.canvas->stepMoneyRewardPanel = *built.rewardPanel;
        return built;
    }

private:
    static constexpr platform::Color kStripColor{0.1f, 0.14f, 0.26f, 0.8f};
    static constexpr platform::Color kContinueColor{0.2f, 0.75f, 0.35f, 1.0f};
    static constexpr platform::Color kRestartColor{0.98f, 0.55f, 0.15f, 1.0f};

    // White bold text centred over the whole of `parent`.
    static platform::GameObject& Label(platform::Engine& engine, platform::GameObject& parent,
                                       const char* name, const char* text, float size) {
        platform::GameObject& object = engine.CreateObject(name, &parent.transform());
        Stretch(object.AddComponent<platform::RectTransform>());
        platform::Text& label = object.AddComponent<platform::Text>();
        label.text = text;
        label.fontSize = size;
        label.alignment = platform::Text::Alignment::Center;
        label.raycastTarget = false;
        return object;
    }

    static void Stretch(platform::RectTransform& rect) {
        rect.anchorMin = {0.0f, 0.0f};
        rect.anchorMax = {1.0f, 1.0f};
        rect.sizeDelta = {0.0f, 0.0f};
    }

    // An image centred at `place` (pixels from the middle of the screen), played by a UI animation kit;
    // its fade takes what is drawn on it along. An empty sprite draws a plain rect.
    static platform::Animator& Animated(platform::Engine& engine, platform::GameObject& parent,
                                        const std::string& name, const UiAnimations::Kit& kit,
                                        platform::Vector2 place, platform::Vector2 size,
                                        platform::Color color, const char* sprite) {
        platform::GameObject& object = engine.CreateObject(name, &parent.transform());
        platform::RectTransform& rect = object.AddComponent<platform::RectTransform>();
        rect.anchoredPosition = place;
        rect.sizeDelta = size;
        platform::Image& image = object.AddComponent<platform::Image>();
        image.sprite = sprite;
        image.color = color;
        platform::CanvasGroup& group = object.AddComponent<platform::CanvasGroup>();
        platform::Animator& animator = object.AddComponent<platform::Animator>(kit.controller);
        platform::Transform* transform = &object.transform();
        object.AddComponent<platform::UiClipPlayer>(
            kit.clips, platform::UiClipPlayer::Target{
                           [transform](float s) { transform->SetLocalScale(platform::Vector3(s)); },
                           [&group](float a) { group.alpha = a; },
                           [&rect](platform::Vector2 p) { rect.anchoredPosition = p; }});
        return animator;
    }
};

}  // namespace content
