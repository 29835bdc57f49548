#include "app/Autoplayer.h"

#include <algorithm>
#include <cmath>

#include "game/BallSystems/Ball.h"
#include "game/Core/GameScene/GameSceneManager.h"
#include "game/Core/GameScene/LevelManager.h"
#include "game/LevelServices/LevelStepsController.h"
#include "game/LevelServices/TargetingSystem.h"
#include "game/PlayerSystems/Player.h"
#include "game/PlayerSystems/PlayerThrow.h"
#include "game/PlayerSystems/UserInput.h"
#include "game/StandSystems/Ring.h"
#include "game/StandSystems/Stand.h"
#include "game/UI/UI_MainGameCanvas.h"
#include "game/UI/UI_ResultPanel.h"
#include "platform/animation/Animator.h"
#include "platform/di/Scope.h"
#include "platform/engine/Engine.h"
#include "platform/input/TouchInput.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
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
// How long a moving ring is watched for its motion before the throw goes anyway.
constexpr int kWatchFrames = 300;
// How much of its clearance a plan may lose to a sharper forecast before it is made again, metres.
constexpr float kClearanceSlack = 0.02f;
// Just above the least power that throws, so rounding in the drag never makes it abort.
constexpr float kWeakestPower = 0.52f;

}  // namespace

Autoplayer::Autoplayer(double skill, std::uint32_t seed)
    : skill_(std::clamp(skill, 0.0, 1.0)), random_(seed), drag_(kFinger, kDragFrames) {}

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
        steps_ = scope ? scope->TryResolve<VALMOR::LevelServices::LevelStepsController>() : nullptr;
        canvas_ = scope ? scope->TryResolve<VALMOR::UI::UI_MainGameCanvas>() : nullptr;
        player_ = nullptr;
        if (phase_ != Phase::Waiting) engine.touch().Release(kFinger);
        phase_ = Phase::Waiting;
        frames_ = 0;
    }
    // The character is built when the level boots, after its instance exists.
    if (!player_) player_ = engine.FindObjectOfType<VALMOR::PlayerSystems::Player>();
    return input_ && targeting_ && steps_ && player_;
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
    // Plain pointers: a copied reference would count its object's life up and down every frame.
    for (platform::Animator* button :
         {panel.animatorButtonContinue.get(), panel.animatorButtonRestart.get()}) {
        if (button && button->gameObject().activeInHierarchy()) return &button->gameObject();
    }
    return nullptr;
}

float Autoplayer::WithMiss(float power) const {
    return std::clamp(power + miss_, kWeakestPower, 1.0f);
}

void Autoplayer::Watch(platform::Engine& engine) {
    if (steps_->StepsCount() == 0) return;
    if (const VALMOR::StandSystems::Stand* stand = steps_->ActiveParts().Stand.get())
        forecast_.Watch(engine.time().time, *stand);
}

ThrowSetting Autoplayer::SettingNow(platform::Engine& engine) const {
    const platform::Time& time = engine.time();
    ThrowSetting setting;
    setting.now = time.time;
    setting.frame = std::max(static_cast<double>(time.deltaTime), 1e-4);
    setting.fixedTime = time.fixedTime;
    setting.launchDelay = launchDelay_;
    setting.launchPoint = launchOffset_ ? player_->PlayerThrow().transform().position() + *launchOffset_
                                        : targeting_->BallPos();
    const auto* ball = targeting_->BallObject()->GetComponent<VALMOR::BallSystems::Ball>();
    setting.ballRadius = ball && ball->MainSphereCollider() ? ball->MainSphereCollider()->radius() : 0.0f;
    setting.gravity = engine.physics().gravity();
    return setting;
}

void Autoplayer::HoldAt(platform::Engine& engine, float power) {
    drag_.HoldAt(engine.touch(), engine.screen(), *input_, WithMiss(power));
}

bool Autoplayer::TimedRelease(platform::Engine& engine) {
    if (frames_ < kHoldFrames) return false;
    if (!forecast_.Ready() && frames_ < kWatchFrames) return false;
    const ThrowSetting setting = SettingNow(engine);
    // Let go in the frame that ends nearest the planned moment, on the power held since the last.
    if (plan_ && plan_->release - setting.now < 0.5 * setting.frame) return true;
    forecast_.Gather(steps_->ActiveParts().Obstacles);
    const ThrowPlanner planner(forecast_, player_->PlayerThrow(), setting);
    // The plan stands while its flight stays as clear as planned: the forecast only sharpens as it
    // is watched, but a bird sent meanwhile may cross it.
    if (plan_) {
        plan_ = planner.At(plan_->release);
        if (plan_ && plan_->clearance < std::min(planned_, ThrowPlanner::kSafeClearance) - kClearanceSlack)
            plan_.reset();
    }
    // The finger needs a frame to move to a new power.
    if (!plan_) {
        plan_ = planner.Plan(setting.now + setting.frame);
        if (plan_) planned_ = plan_->clearance;
    }
    // No power brings the ball down through the ring: the aim point as it is now.
    if (!plan_) return true;
    HoldAt(engine, plan_->power);
    return false;
}

void Autoplayer::StartThrow(platform::Engine& engine) {
    // Until a plan says better: the power for the aim point as it is.
    const float power = PlayerThrow::PowerOnTheAimPoint(player_->PlayerThrow().GetLevelStepDistance());
    miss_ = 0.0f;
    plan_.reset();
    if (skill_ < 1.0) {
        const float miss = static_cast<float>(1.0 - skill_) * random_.Range(kLeastMiss, kMostMiss);
        miss_ = random_.Value() < 0.5f ? -miss : miss;
        // Where the power range ends too near the right power, the error goes the other way.
        if (std::abs(WithMiss(power) - power) < 0.5f * miss) miss_ = -miss_;
    }
    drag_.Press(engine.touch(), engine.screen(), *input_, WithMiss(power));
    phase_ = Phase::Dragging;
    frames_ = 0;
}

void Autoplayer::Throwing(platform::Engine& engine) {
    ++frames_;
    switch (phase_) {
        case Phase::Dragging:
            if (drag_.Step(engine.touch())) {
                phase_ = Phase::Holding;
                frames_ = 0;
            }
            break;
        case Phase::Holding:
            if (TimedRelease(engine)) {
                drag_.Release(engine.touch());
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
            if (flying) LearnLaunch(engine, *ball);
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

void Autoplayer::LearnLaunch(const platform::Engine& engine, const platform::GameObject& ball) {
    // Not stepped yet: the ball is where the hand let it go.
    launchDelay_ = engine.time().time - releasedAt_;
    launchOffset_ = ball.transform().position() - player_->PlayerThrow().transform().position();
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
