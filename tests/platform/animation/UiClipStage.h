#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/UiClip.h"
#include "platform/animation/UiClipPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/math/Math.h"

namespace platform {

// A UI element's animated values as the player last set them, with every value it was given.
struct UiElementRecord {
    std::vector<float> scales;
    std::vector<float> alphas;
    std::vector<Vector2> positions;

    UiClipPlayer::Target Target() {
        return {[this](float s) { scales.push_back(s); }, [this](float a) { alphas.push_back(a); },
                [this](Vector2 p) { positions.push_back(p); }};
    }
};

// An engine with one UI element animated by a controller and its UiClipPlayer.
class UiClipStage : public ::testing::Test {
protected:
    Animator& Make(std::shared_ptr<const AnimatorController> controller,
                   std::shared_ptr<const std::vector<UiClip>> clips) {
        GameObject& o = engine.CreateObject("ui");
        Animator& animator = o.AddComponent<Animator>(std::move(controller));
        o.AddComponent<UiClipPlayer>(std::move(clips), element.Target());
        return animator;
    }
    void Frames(int count, double seconds) {
        for (int i = 0; i < count; ++i) engine.Frame(seconds);
    }

    Engine engine;
    UiElementRecord element;
};

}  // namespace platform
