#pragma once

#include "platform/math/Math.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class Scope;
class Template;
}  // namespace platform
namespace VALMOR {
class AnimationStarter;
}
namespace VALMOR::BallSystems {
class Ball;
}
namespace VALMOR::Creatives {
class CharacterRagdoll;
class Cr_ReleaseTheBall;
}  // namespace VALMOR::Creatives
namespace VALMOR::PlayerSystems {
class Player;
class UserInput;
}  // namespace VALMOR::PlayerSystems

namespace content {

// The recording's timeline, round after round: a finger throws the character's ball at the ring, a
// fresh ball is hung at the drop point and the character's cue drops it into the ring, then the
// character goes limp for a while and gets up again.
class CaptureTimeline final : public platform::Component {
public:
    // All must be set before it starts; they are not checked.
    platform::Ref<VALMOR::PlayerSystems::Player> player;
    platform::Ref<VALMOR::PlayerSystems::UserInput> userInput;
    platform::Ref<VALMOR::AnimationStarter> releaseCue;
    platform::Ref<VALMOR::Creatives::Cr_ReleaseTheBall> release;
    platform::Ref<VALMOR::Creatives::CharacterRagdoll> ragdoll;
    // Makes the dropped balls.
    platform::Scope* container = nullptr;
    const platform::Template* ballTemplate = nullptr;

    // Seconds of game time of each part of a round.
    float afterThrow = 1.2f;
    float hangTime = 0.6f;
    float afterDrop = 1.2f;
    float limpTime = 1.6f;
    float afterLimp = 0.8f;

protected:
    void Start() override;

private:
    platform::Routine IE_Rounds();
    // Drags until the character has thrown.
    platform::Routine IE_Throw();
    // One press, drag up to the power on the aim point, hold and release.
    platform::Routine IE_Drag();
    void HangBall();

    platform::Ref<VALMOR::BallSystems::Ball> _hung;
};

}  // namespace content
