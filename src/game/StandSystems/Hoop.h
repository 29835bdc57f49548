#pragma once

#include <vector>

#include "platform/math/Math.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tweens/Ease.h"
#include "platform/tweens/TweenHandle.h"

namespace platform {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace platform

namespace VALMOR::StandSystems {

// The movable, breakable upper part of a simple stand: stretches its post and arm back and forth
// without end, and breaks apart once its step is done.
class Hoop final : public platform::Component {
public:
    // The pieces and groups below are held by their objects; the hoop moves and scales their
    // transforms.
    // Stretched along its local y axis.
    platform::Ref<platform::GameObject> UpPart;
    // May be left empty.
    platform::Ref<platform::GameObject> UpPartBroken;
    // Post length at scale 1, metres.
    float UpSize = 0.0f;
    // Carried on top of the post; moved along local y.
    platform::Ref<platform::GameObject> UpGroup;
    // Stretched along its local z axis.
    platform::Ref<platform::GameObject> ForwardPart;
    // May be left empty.
    platform::Ref<platform::GameObject> ForwardPartBroken;
    // Arm length at scale 1, metres.
    float ForwardSize = 0.0f;
    // Carried at the arm's end; moved along local z.
    platform::Ref<platform::GameObject> ForwardGroup;
    std::vector<platform::Ref<platform::GameObject>> turnOnWhenBreaking;
    std::vector<platform::Ref<platform::GameObject>> turnOffWhenBreaking;
    std::vector<platform::Ref<platform::Rigidbody>> brokenParts;
    std::vector<platform::Ref<platform::Collider>> collidersToDisable;
    bool moveUpDown = false;
    // One sweep, seconds.
    float heightMoveDuration = 1.0f;
    // Metres.
    float heightFrom = 1.0f;
    float heightTo = 1.5f;
    bool moveForward = false;
    // One sweep, seconds.
    float forwardMoveDuration = 1.0f;
    // Arm lengths, metres.
    float forwardFrom = 0.3f;
    float forwardTo = 0.8f;
    platform::Ease moveEaseType = platform::Ease::InOutQuad;

    // Breaks the hoop apart around the ring at world position `ringPos`; the hoop's object is
    // deactivated 1.8 seconds later.
    void Explode(const platform::Vector3& ringPos);

    // The post's height and the arm's length as the groups show them now (UpSize and ForwardSize
    // until a motion first sets them).
    float Height() const;
    float Forward() const;
    // The local positions the motions give UpGroup for a height and ForwardGroup for an arm length.
    platform::Vector3 UpGroupPositionFor(float height) const;
    platform::Vector3 ForwardGroupPositionFor(float forward) const;

protected:
    void Start() override;

private:
    void SetHeight(float height);
    void SetForward(float forward);
    platform::TweenHandle StartMotion(float from, float to, float duration, void (Hoop::*setter)(float));
    void StartShrinkSequence();
    platform::Routine IE_ExtraGravity();

    platform::TweenHandle _moveTweenUpDown;
    platform::TweenHandle _moveTweenForward;
};

}  // namespace VALMOR::StandSystems
