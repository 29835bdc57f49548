#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace VALMOR::BallSystems {
class Ball;
}
namespace VALMOR::PlayerSystems {
class PlayerAnimationEventsHandler;
}
namespace VALMOR::StandSystems {
class Ring;
}

namespace VALMOR::Creatives {

// Lets a ball go, fire trail on, at every "ReleaseBall" animation event of a character: down, to the
// left and a little forward at 4 m/s, from wherever the ball is. The ball becomes a child of this
// object, so it no longer follows whatever held it. The ring's net moves from the start.
class Cr_ReleaseTheBall final : public platform::Component {
public:
    // The relay must be set when this is created; the ball may be changed between releases.
    platform::Ref<PlayerSystems::PlayerAnimationEventsHandler> playerAnimationEventsHandler;
    platform::Ref<BallSystems::Ball> ball;
    platform::Ref<StandSystems::Ring> ring;

protected:
    void Awake() override;
    void Start() override;

private:
    void AtCreativeEvent(const std::string& id);
    void ReleaseBall();
};

}  // namespace VALMOR::Creatives
