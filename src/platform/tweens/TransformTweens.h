#pragma once

#include "platform/math/Math.h"
#include "platform/tweens/JumpTween.h"
#include "platform/tweens/PunchTween.h"
#include "platform/tweens/Tweens.h"
#include "platform/tweens/ValueTween.h"

namespace platform {

class Transform;

// Tweens of a transform, linked to its object. Start values are read when each starts playing.
namespace tween {

// World position.
ValueTween<Vector3>& Move(Tweens& tweens, Transform& transform, const Vector3& end, float duration);
// World height only.
ValueTween<float>& MoveY(Tweens& tweens, Transform& transform, float end, float duration);
ValueTween<Vector3>& LocalMove(Tweens& tweens, Transform& transform, const Vector3& end, float duration);
ValueTween<float>& LocalMoveY(Tweens& tweens, Transform& transform, float end, float duration);
// Local scale.
ValueTween<Vector3>& Scale(Tweens& tweens, Transform& transform, const Vector3& end, float duration);
ValueTween<Vector3>& Scale(Tweens& tweens, Transform& transform, float end, float duration);
// To Euler degrees, the shortest way (a slerp between the start and end rotations); relative turns
// about the object's own axes.
ValueTween<Quaternion>& Rotate(Tweens& tweens, Transform& transform, const Vector3& eulerDegrees,
                               float duration);
ValueTween<Quaternion>& LocalRotate(Tweens& tweens, Transform& transform, const Vector3& eulerDegrees,
                                    float duration);
ValueTween<Quaternion>& RotateQuaternion(Tweens& tweens, Transform& transform, const Quaternion& end,
                                         float duration);
// World position, `hops` jumps of `power` metres.
JumpTween& Jump(Tweens& tweens, Transform& transform, const Vector3& end, float power, int hops,
                float duration);
// Punches of the local position, the local rotation (Euler degrees) and the local scale.
PunchTween<Vector3>& PunchPosition(Tweens& tweens, Transform& transform, const Vector3& punch, float duration,
                                   int vibrato = 10, float elasticity = 1.0f);
PunchTween<Quaternion>& PunchRotation(Tweens& tweens, Transform& transform, const Vector3& punchDegrees,
                                      float duration, int vibrato = 10, float elasticity = 1.0f);
PunchTween<Vector3>& PunchScale(Tweens& tweens, Transform& transform, const Vector3& punch, float duration,
                                int vibrato = 10, float elasticity = 1.0f);

}  // namespace tween
}  // namespace platform
