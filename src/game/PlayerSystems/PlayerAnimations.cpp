/*
 * Translates the character's actions into animator triggers, parameters and poses. Throw and jump
 * also hand a callback to the events handler, which runs it when the clip reaches its event, so
 * the ball or body moves in step with the animation.
 */
#include "game/PlayerSystems/PlayerAnimations.h"

#include <utility>

#include "game/PlayerSystems/PlayerAnimationEventsHandler.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"

namespace VALMOR::PlayerSystems {

namespace {
// Hashed once: the throw controller poses the swing on every change of power.
const int kThrowIdle = platform::AnimatorController::StringToHash("ThrowIdle");
const int kThrow = platform::AnimatorController::StringToHash("Throw");
const int kJump = platform::AnimatorController::StringToHash("Jump");
const int kFinish = platform::AnimatorController::StringToHash("Finish");
const int kLose = platform::AnimatorController::StringToHash("Lose");
const int kJumpSpeedK = platform::AnimatorController::StringToHash("JumpSpeedK");
constexpr std::string_view kSwingState = "Swing";
constexpr std::string_view kJumpClip = "Jump";
}  // namespace

void PlayerAnimations::PlayThrowReadyIdle() {
    animator->SetTrigger(kThrowIdle);
}

void PlayerAnimations::PlayThrow(std::function<void()> throwBallEventCallback) {
    animator->SetTrigger(kThrow);
    animationEventsHandler->OnThrow.Subscribe(std::move(throwBallEventCallback));
}

void PlayerAnimations::PlayJump(float totalDuration, std::function<void()> movementStartedCallback) {
    // The factor is worked out first, so an unknown clip leaves no callback waiting that a later
    // jump would fire.
    const float speed = GetClipAnimatorTimescale(kJumpClip, totalDuration);
    if (speed < 0.0f) return;
    // Speed and callback are in place before the trigger, so the jump starts at the right pace and
    // its event finds a listener.
    animator->SetFloat(kJumpSpeedK, speed);
    animationEventsHandler->OnJumpStart.Subscribe(std::move(movementStartedCallback));
    animator->SetTrigger(kJump);
}

void PlayerAnimations::PlayFinish() {
    animator->SetTrigger(kFinish);
}

void PlayerAnimations::PlayLose() {
    animator->SetTrigger(kLose);
}

void PlayerAnimations::SetSwingState(float swingClipPercentage) {
    // The clip position is set directly, with no trigger, so the pose can follow the power both up
    // and down.
    animator->Play(kSwingState, 0, swingClipPercentage);
}

float PlayerAnimations::GetJumpInAirDuration(float totalDuration) const {
    // At the default 0.5, a jump of 1.2 seconds is 0.6 seconds in the air.
    return jumpAnimationInAirPercentage * totalDuration;
}

float PlayerAnimations::GetClipAnimatorTimescale(std::string_view clipName, float duration) const {
    const float length = animator->ClipLength(clipName);
    // A negative length is passed on as the sign of an unknown clip.
    if (length < 0.0f) return length;
    // A 2 second clip that must last 0.5 seconds plays at factor 4; duration must be above zero.
    return length / duration;
}

}  // namespace VALMOR::PlayerSystems
