#pragma once

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace VALMOR::LevelServices {

// Names the two ends of the next throw: the ball in the hand (set by the ball manager for each new
// ball) and the aim point at the active stand's ring (set by the step controller at each step).
// One per level, bound in the level scope.
class TargetingSystem final : public platform::Component {
public:
    void SetBall(platform::Transform& b);
    void SetTarget(platform::Transform& t);

    // World positions now. Both ends are set, and alive, before the first throw of a level; reading
    // one that is missing is a programming error.
    platform::Vector3 BallPos() const;
    platform::Vector3 TargetPos() const;
    // The ball in the hand and the aim point's object; null while unset or gone.
    platform::GameObject* BallObject() const { return ball.get(); }
    platform::GameObject* TargetObject() const { return target.get(); }

private:
    // The objects of the two transforms; they belong to the scene.
    platform::Ref<platform::GameObject> ball;
    platform::Ref<platform::GameObject> target;
};

}  // namespace VALMOR::LevelServices
