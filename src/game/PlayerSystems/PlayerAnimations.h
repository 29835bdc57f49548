#pragma once

#include <functional>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class Animator;
}

namespace VALMOR::PlayerSystems {

class PlayerAnimationEventsHandler;

// The bridge to the character's animator. Its controller has the triggers "ThrowIdle", "Throw",
// "Jump", "Finish" and "Lose", the float "JumpSpeedK" scaling the jump state, the state "Swing" on
// layer 0 and a clip named "Jump"; its throw and jump clips fire AtThrow and AtJumpStar.
class PlayerAnimations final : public platform::Component {
public:
    // Both must be set; they are not checked. The handler sits on the animator's object.
    platform::Ref<platform::Animator> animator;
    platform::Ref<PlayerAnimationEventsHandler> animationEventsHandler;
    // The part of the whole jump animation during which the body is in the air.
    float jumpAnimationInAirPercentage = 0.5f;

    void PlayThrowReadyIdle();
    // `throwBallEventCallback` runs once, at the throw clip's release event.
    void PlayThrow(std::function<void()> throwBallEventCallback);
    // Plays the whole jump clip in `totalDuration` seconds; `movementStartedCallback` runs once, at
    // its jump-start event. Without a clip named "Jump" the error is logged and nothing starts.
    void PlayJump(float totalDuration, std::function<void()> movementStartedCallback);
    void PlayFinish();
    void PlayLose();
    // Poses the swing: 0 the start of the swing clip, 1 its end.
    void SetSwingState(float swingClipPercentage);
    // Seconds of the jump animation spent in the air.
    float GetJumpInAirDuration(float totalDuration) const;

private:
    // The speed factor that makes the clip last `duration` seconds; negative for an unknown clip.
    float GetClipAnimatorTimescale(std::string_view clipName, float duration) const;
};

}  // namespace VALMOR::PlayerSystems
