#include "app/Autoplayer.h"

#include <algorithm>
#include <cmath>

#include "game/Core/GameScene/GameSceneManager.h"
#include "game/Core/GameScene/LevelManager.h"
#include "game/LevelServices/TargetingSystem.h"
#include "game/PlayerSystems/Player.h"
#include "game/PlayerSystems/PlayerThrow.h"
#include "game/PlayerSystems/UserInput.h"
#include "game/UI/UI_MainGameCanvas.h"
#include "game/UI/UI_ResultPanel.h"
#include "platform/animation/Animator.h"
#include "platform/di/Scope.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/RectTransform.h"

namespace app {

namespace {

using VALMOR::PlayerSystems::PlayerThrow;

// A person's pace: a moment to look at the new ball, a quick drag, a short hold.
constexpr int kReactionFrames = 15;
constexpr int kDragFrames = 12;
constexpr int kHoldFrames = 6;
// A release that throws nothing (a power too low) is given up on after this long.
constexpr int kReleaseFrames = 90;
// A tap on a result button is not repeated before the panel had time to act on it.
constexpr int kTapPauseFrames = 60;
constexpr int kFinger = 0;
// A skill below 1 misses the right power by up to this much (skill 0: always between the two).
constexpr float kLeastMiss = 0.3f;
constexpr float kMostMiss = 0.45f;
// How long a moving ring is watched for its turns before the throw goes anyway.
constexpr int kWatchFrames = 300;
constexpr float kLeastForwardSpeed = 0.1f;
constexpr double kGuessedFlight = 1.0;
// Just above the least power that throws, so rounding in the drag never makes it abort.
constexpr float kWeakestPower = 0.52f;

}  // namespace

Autoplayer::Autoplayer(double skill, std::uint32_t seed)
    : skill_(std::clamp(skill, 0.0, 1.0)), random_(seed) {}

bool Autoplayer::FollowLevel(platform::Engine& engine) {
    if (!sceneManager_) sceneManager_ = engine.FindObjectOfType<VALMOR::Core::GameScene::GameSceneManager>();
    if (!sceneManager_) return false;
    VALMOR::Core::GameScene::LevelManager* level = sceneManager_->ActiveLevelManager();
    if (!level) return false;
    if (!(level_ == level)) {
        level_ = level;
        platform::Scope* scope = sceneManager_->ActiveLevelContainer();
        input_ = scope ? scope->TryResolve<VALMOR::PlayerSystems::UserInput>() : nullptr;
        targeting_ = scope ? scope->TryResolve<VALMOR::LevelServices::TargetingSystem>() : nullptr;
        canvas_ = scope ? scope->TryResolve<VALMOR::UI::UI_MainGameCanvas>() : nullptr;
        player_ = nullptr;
        if (phase_ != Phase::Waiting) engine.touch().Release(kFinger);
        phase_ = Phase::Waiting;
        frames_ = 0;
    }
    // The character is built when the level boots, after its instance exists.
    if (!player_) player_ = engine.FindObjectOfType<VALMOR::PlayerSystems::Player>();
    return input_ && targeting_ && player_;
}

bool Autoplayer::BallInHand() const {
    const platform::GameObject* ball = targeting_->BallObject();
    if (!ball || ball == thrownBall_.get()) return false;
    const platform::Rigidbody* body = ball->GetComponent<platform::Rigidbody>();
    return body && body->isKinematic();
}

platform::GameObject* Autoplayer::ShownResultButton() const {
    if (!canvas_ || !canvas_->resultPanel) return nullptr;
    const VALMOR::UI::UI_ResultPanel& panel = *canvas_->resultPanel;
    for (const auto& button : {panel.animatorButtonContinue, panel.animatorButtonRestart}) {
        if (button && button->gameObject().activeInHierarchy()) return &button->gameObject();
    }
    return nullptr;
}

float Autoplayer::PowerFor(float distance) const {
    return std::clamp(PlayerThrow::PowerOnTheAimPoint(distance) + miss_, kWeakestPower, 1.0f);
}

void Autoplayer::Watch(platform::Engine& engine) {
    platform::GameObject* target = targeting_->TargetObject();
    if (!target) return;
    if (!(watched_ == target)) {
        watched_ = target;
        watch_.Reset();
    }
    watch_.Observe(engine.time().time, target->transform().position());
}

bool Autoplayer::TimedRelease(platform::Engine& engine) {
    if (frames_ < kHoldFrames) return false;
    if (!watch_.Moving()) return true;
    if (!watch_.SweepSeconds()) return frames_ >= kWatchFrames;
    // The flight's time to the aim point at the power now held.
    const platform::Vector3 velocity = player_->PlayerThrow().GetThrowDirection();
    const float ahead = targeting_->TargetPos().z - targeting_->BallPos().z;
    const double flight = velocity.z > kLeastForwardSpeed ? ahead / velocity.z : kGuessedFlight;
    const double now = engine.time().time;
    const double frame = engine.time().deltaTime;
    const double turn = watch_.NextTurnAfter(now + launchDelay_ + 0.5 * flight);
    const double launch = turn - 0.5 * flight;
    const float distance =
        watch_.PredictedPosition(launch).z - player_->PlayerThrow().transform().position().z;
    engine.touch().MoveTo(
        kFinger, start_ + platform::Vector2(
                              0.0f, input_->DragPixelsTo(PowerFor(distance), engine.touch().screenHeight())));
    // Let go in the frame that ends nearest the moment to let go.
    return launch - launchDelay_ - now < frame;
}

void Autoplayer::StartThrow(platform::Engine& engine) {
    const platform::TouchInput& touch = engine.touch();
    start_ = {0.5f * static_cast<float>(touch.screenWidth()),
              0.3f * static_cast<float>(touch.screenHeight())};
    const float distance = player_->PlayerThrow().GetLevelStepDistance();
    miss_ = 0.0f;
    if (skill_ < 1.0) {
        const float miss = static_cast<float>(1.0 - skill_) * random_.Range(kLeastMiss, kMostMiss);
        miss_ = random_.Value() < 0.5f ? -miss : miss;
        // Where the power range ends too near the right power, the error goes the other way.
        if (std::abs(PowerFor(distance) - PlayerThrow::PowerOnTheAimPoint(distance)) < 0.5f * miss)
            miss_ = -miss_;
    }
    drag_ = input_->DragPixelsTo(PowerFor(distance), touch.screenHeight());
    engine.touch().Press(kFinger, start_);
    phase_ = Phase::Dragging;
    frames_ = 0;
}

void Autoplayer::Throwing(platform::Engine& engine) {
    ++frames_;
    switch (phase_) {
        case Phase::Dragging: {
            const float done = static_cast<float>(std::min(frames_, kDragFrames)) / kDragFrames;
            engine.touch().MoveTo(kFinger, start_ + platform::Vector2(0.0f, drag_ * done));
            if (frames_ >= kDragFrames) {
                phase_ = Phase::Holding;
                frames_ = 0;
            }
            break;
        }
        case Phase::Holding:
            if (TimedRelease(engine)) {
                engine.touch().Release(kFinger);
                releasedAt_ = engine.time().time;
                thrownBall_ = targeting_->BallObject();
                phase_ = Phase::Released;
                frames_ = 0;
            }
            break;
        case Phase::Released: {
            // Thrown once the ball leaves the hand; a new ball or a long wait means it never went.
            const platform::GameObject* ball = targeting_->BallObject();
            const platform::Rigidbody* body = ball ? ball->GetComponent<platform::Rigidbody>() : nullptr;
            const bool flying = ball == thrownBall_.get() && body && !body->isKinematic();
            if (flying) launchDelay_ = engine.time().time - releasedAt_;
            if (flying || ball != thrownBall_.get() || frames_ >= kReleaseFrames) {
                if (!flying) thrownBall_ = nullptr;
                phase_ = Phase::Waiting;
                frames_ = 0;
            }
            break;
        }
        case Phase::Tapping:
            if (frames_ == 1) engine.touch().Release(kFinger);
            if (frames_ >= kTapPauseFrames) {
                phase_ = Phase::Waiting;
                frames_ = 0;
            }
            break;
        case Phase::Waiting:
            break;
    }
}

void Autoplayer::Tick(platform::Engine& engine) {
    if (!FollowLevel(engine)) return;
    Watch(engine);
    if (phase_ != Phase::Waiting) {
        Throwing(engine);
        return;
    }
    if (platform::GameObject* button = ShownResultButton()) {
        const platform::RectTransform* rect = button->GetComponent<platform::RectTransform>();
        if (!rect) return;
        const platform::Rect area = rect->ScreenRect();
        engine.touch().Press(kFinger, 0.5f * (area.min + area.max));
        phase_ = Phase::Tapping;
        frames_ = 0;
        return;
    }
    if (!BallInHand() || !input_->InputAllowed()) {
        frames_ = 0;
        return;
    }
    if (++frames_ >= kReactionFrames) StartThrow(engine);
}

}  // namespace app
