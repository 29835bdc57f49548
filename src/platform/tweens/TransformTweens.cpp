/*
 * Builds ready-made tweens for a transform's position, scale and rotation. Each function hands the
 * manager a new tween and returns a reference to it, so the caller can go on configuring it. Most
 * pass a getter for the current value and a setter for each new one, along with the game object
 * the tween is linked to; a jump takes the transform itself. The plain moves and turns work in
 * world space, while the Local variants, scales and punches use the transform's local values.
 */
#include "platform/tweens/TransformTweens.h"

#include "platform/scene/GameObject.h"

// The getters and setters hold the transform by pointer: a tween dies before its linked object.
namespace platform::tween {

ValueTween<Vector3>& Move(Tweens& tweens, Transform& transform, const Vector3& end, float duration) {
    // The lambdas copy this pointer; capturing `transform` by value would copy the Transform
    // itself and animate the copy.
    Transform* t = &transform;
    return tweens.To(
        t->gameObject(), [t] { return t->position(); }, [t](Vector3 p) { t->SetPosition(p); }, end, duration);
}

ValueTween<float>& MoveY(Tweens& tweens, Transform& transform, float end, float duration) {
    Transform* t = &transform;
    return tweens.To(
        t->gameObject(), [t] { return t->position().y; },
        [t](float y) {
            // Reads the position afresh on every call and replaces only y, so x and z set
            // meanwhile by other code or another tween survive.
            Vector3 p = t->position();
            p.y = y;
            t->SetPosition(p);
        },
        end, duration);
}

ValueTween<Vector3>& LocalMove(Tweens& tweens, Transform& transform, const Vector3& end, float duration) {
    Transform* t = &transform;
    return tweens.To(
        t->gameObject(), [t] { return t->localPosition(); }, [t](Vector3 p) { t->SetLocalPosition(p); }, end,
        duration);
}

ValueTween<float>& LocalMoveY(Tweens& tweens, Transform& transform, float end, float duration) {
    Transform* t = &transform;
    return tweens.To(
        t->gameObject(), [t] { return t->localPosition().y; },
        [t](float y) {
            // As in MoveY, local x and z are left as they are at that moment.
            Vector3 p = t->localPosition();
            p.y = y;
            t->SetLocalPosition(p);
        },
        end, duration);
}

ValueTween<Vector3>& Scale(Tweens& tweens, Transform& transform, const Vector3& end, float duration) {
    Transform* t = &transform;
    return tweens.To(
        t->gameObject(), [t] { return t->localScale(); }, [t](Vector3 s) { t->SetLocalScale(s); }, end,
        duration);
}

ValueTween<Vector3>& Scale(Tweens& tweens, Transform& transform, float end, float duration) {
    // One number for all three axes: 2 becomes (2, 2, 2).
    return Scale(tweens, transform, Vector3(end), duration);
}

ValueTween<Quaternion>& Rotate(Tweens& tweens, Transform& transform, const Vector3& eulerDegrees,
                               float duration) {
    // As a quaternion the end is an orientation, not an amount of turning: 360 degrees about an
    // axis is the same end as 0.
    return RotateQuaternion(tweens, transform, math::Euler(eulerDegrees), duration);
}

ValueTween<Quaternion>& LocalRotate(Tweens& tweens, Transform& transform, const Vector3& eulerDegrees,
                                    float duration) {
    Transform* t = &transform;
    return tweens.To(
        t->gameObject(), [t] { return t->localRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); },
        math::Euler(eulerDegrees), duration);
}

ValueTween<Quaternion>& RotateQuaternion(Tweens& tweens, Transform& transform, const Quaternion& end,
                                         float duration) {
    Transform* t = &transform;
    return tweens.To(
        t->gameObject(), [t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); }, end,
        duration);
}

// `end` is a world position, unlike the local offset PunchPosition takes.
JumpTween& Jump(Tweens& tweens, Transform& transform, const Vector3& end, float power, int hops,
                float duration) {
    return tweens.Add<JumpTween>(transform, end, power, hops, duration);
}

PunchTween<Vector3>& PunchPosition(Tweens& tweens, Transform& transform, const Vector3& punch, float duration,
                                   int vibrato, float elasticity) {
    // The swing is applied to the local position, so `punch` is measured in the parent's space and
    // the object still follows a moving parent.
    Transform* t = &transform;
    return tweens.Add<PunchTween<Vector3>>(
        t->gameObject(), [t] { return t->localPosition(); }, [t](Vector3 p) { t->SetLocalPosition(p); },
        punch, duration, vibrato, elasticity);
}

PunchTween<Quaternion>& PunchRotation(Tweens& tweens, Transform& transform, const Vector3& punchDegrees,
                                      float duration, int vibrato, float elasticity) {
    Transform* t = &transform;
    return tweens.Add<PunchTween<Quaternion>>(
        t->gameObject(), [t] { return t->localRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); },
        punchDegrees, duration, vibrato, elasticity);
}

// The punch is added to the scale, not multiplied. From scale 1 with punch 0.2, vibrato 2 and
// elasticity 0.5, the first swing peaks at 1.2 and the second dips to 0.95, as its height is
// halved once for decay and once for elasticity.
PunchTween<Vector3>& PunchScale(Tweens& tweens, Transform& transform, const Vector3& punch, float duration,
                                int vibrato, float elasticity) {
    Transform* t = &transform;
    return tweens.Add<PunchTween<Vector3>>(
        t->gameObject(), [t] { return t->localScale(); }, [t](Vector3 s) { t->SetLocalScale(s); }, punch,
        duration, vibrato, elasticity);
}

}  // namespace platform::tween
