/*
 * Carries the input's value through _throwPower to the swing pose, the preview and the launch, so
 * all three follow one number. PrepareToThrow opens aiming and Throw closes it, after which input
 * changes no longer reach the power and the clip's callback still finds the released value.
 * Preview and launch both go through LaunchVelocityFor, so a change to TargetFor or SpeedFor moves
 * both. Construct must run before Awake, which subscribes to the stored input.
 */
#include "game/PlayerSystems/PlayerThrow.h"

#include <algorithm>
#include <cmath>

#include "game/LevelServices/BallisticSolver.h"
#include "game/LevelServices/SmartBallisticIndicators.h"
#include "game/LevelServices/TargetingSystem.h"
#include "game/LevelServices/TrajectoryRenderer.h"
#include "game/PlayerSystems/Player.h"
#include "game/PlayerSystems/PlayerAnimations.h"
#include "game/PlayerSystems/UserInput.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tweens/Tweens.h"

namespace VALMOR::PlayerSystems {

namespace {
// The preview starts this many metres beyond the ball.
constexpr float kTrajectoryStartOffset = 0.1f;
// A launch velocity shorter than this (squared, (m/s)^2) is the solver's "out of reach".
constexpr float kZeroVelocitySqr = 1e-10f;
// The far end of the aim lies this many metres past the aim point.
constexpr float kBeyondTarget = 1.0f;

// Degrees between `v` and its horizontal part; 0 for a vertical or zero vector.
float ElevationDegrees(const platform::Vector3& v) {
    const platform::Vector3 horizontal{v.x, 0.0f, v.z};
    const float lengths = glm::length(v) * glm::length(horizontal);
    if (lengths < 1e-15f) return 0.0f;
    // The angle is unsigned, from 0 to 90. For (0, 3, 3) the cosine is 9 / 12.73 = 0.707, giving
    // 45 degrees. The clamp matters because rounding can push the ratio past 1, where acos returns
    // NaN.
    const float cosine = std::clamp(glm::dot(v, horizontal) / lengths, -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine));
}
}  // namespace

void PlayerThrow::Construct(UserInput& userInput, LevelServices::TargetingSystem& targetingSystem) {
    _userInput = userInput;
    _targetingSystem = targetingSystem;
}

void PlayerThrow::Awake() {
    // For the life of the level: the input lives in the same level instance.
    _userInput->OnValueChanged.Subscribe(this, [this](float val) { AtInputValueChanged(val); });
    _userInput->OnTouchEnded.Subscribe(this, [this] { HandleTouchEnded(); });
    _trajectoryPoints.reserve(kTrajectoryDots);
}

void PlayerThrow::PrepareToThrow() {
    // After a throw aiming is still off here, so AtInputValueChanged ignores the reset and the
    // power starts from 0, not from the input's start value.
    _userInput->ResetToDefaultValue();
    _throwPower = 0.0f;
    _enableThrow = true;
}

void PlayerThrow::Update() {
    TryDrawTrajectory();
    UpdateLineAlpha();
}

void PlayerThrow::AtInputValueChanged(float val) {
    if (!_enableThrow) return;
    // A return still running from a weak release would keep writing the power against the new
    // drag.
    if (_abortThrowTween.IsActive()) _abortThrowTween.Kill();
    _abortThrowTween = {};
    SetThrowValue(val);
}

void PlayerThrow::SetThrowValue(float val) {
    _throwPower = val;
    player->PlayerAnimations().SetSwingState(throwToVisualSwing.Evaluate(val));
}

void PlayerThrow::HandleTouchEnded() {
    if (_throwPower >= minimumThrowPower) {
        Throw();
        return;
    }
    // Each step goes through SetThrowValue, so the swing comes down with the power.
    // AtInputValueChanged kills this tween if a new drag arrives first.
    _abortThrowTween =
        engine()
            .tweens()
            .To(
                gameObject(), [this] { return _throwPower; }, [this](float val) { SetThrowValue(val); },
                _userInput->StartValue(), throwAbortDuration)
            .OnComplete([this] { player->PlayerAnimations().PlayThrowReadyIdle(); });
}

void PlayerThrow::Throw() {
    if (!_enableThrow) return;
    // Cleared before the event and the clip, so a second call made from a handler returns at once.
    _enableThrow = false;
    ++_totalThrows;
    OnStartedThrow.Raise();
    player->EnableControls(false);
    player->PlayerAnimations().PlayThrow([this] {
        if (OnDoThrow.empty()) return;
        OnDoThrow.Raise(GetThrowDirection(), GetThrowSmoothedSpeed());
    });
}

void PlayerThrow::TryDrawTrajectory() {
    if (!_enableThrow) {
        trajectoryRenderer->Show(false);
        return;
    }
    const platform::Vector3 velocity = GetThrowDirection();
    if (glm::dot(velocity, velocity) < kZeroVelocitySqr) return;
    trajectoryRenderer->Show(true);
    LevelServices::SmartBallisticIndicators::CalculateBallisticCurveIndicatorPointsByDotsCount(
        engine().physics(), ElevationDegrees(velocity), glm::length(velocity), _targetingSystem->BallPos(),
        _targetingSystem->TargetPos(), kTrajectoryDots, targetTrajectoryRenderingOffset,
        kTrajectoryStartOffset, _trajectoryPoints);
    trajectoryRenderer->ForceSetPoints(_trajectoryPoints);
}

void PlayerThrow::UpdateLineAlpha() {
    if (useAlphaCurve) trajectoryRenderer->SetAlpha(throwToTrajectoryAlpha.Evaluate(_throwPower));
}

float PlayerThrow::GetLevelStepDistance() const {
    return _targetingSystem->TargetPos().z - transform().position().z;
}

platform::Vector3 PlayerThrow::GetTargetForThrowPower() const {
    return TargetFor(_throwPower, _targetingSystem->TargetPos());
}

platform::Vector3 PlayerThrow::TargetFor(float power, const platform::Vector3& aimPoint) const {
    const float z = transform().position().z;
    const float d = aimPoint.z - z;
    const float nearEnd = z + 0.5f * d;
    const float farEnd = z + d + kBeyondTarget;
    // With the character at z = 10 and the aim point at 14, the range runs from 12 to 15, and
    // power 0.5 gives 13.5.
    return {0.0f, aimPoint.y, nearEnd + (farEnd - nearEnd) * std::clamp(power, 0.0f, 1.0f)};
}

float PlayerThrow::PowerOnTheAimPoint(float stepDistance) {
    // Inverts TargetFor's range, so the two must change together. A step of 4 gives 2 / 3, and in
    // that range 12 + 3 * 2 / 3 = 14, the aim point.
    return 0.5f * stepDistance / (0.5f * stepDistance + kBeyondTarget);
}

float PlayerThrow::GetThrowSmoothedSpeed() const {
    return SpeedFor(_throwPower, _targetingSystem->BallPos(), _targetingSystem->TargetPos());
}

float PlayerThrow::SpeedFor(float power, const platform::Vector3& ballPos,
                            const platform::Vector3& aimPoint) const {
    // This distance is measured from the character, the one for the factor below from the ball. A
    // base of 6 with 3 extra at power 0.5 gives 7.5; a factor of 1.2 makes it 9.
    const float extra = extraSpeedOverDistanceKoef.Evaluate(aimPoint.z - transform().position().z);
    float speed = speedA + extra * std::clamp(power, 0.0f, 1.0f);
    if (useCurve) speed *= speedOverDistanceKoef.Evaluate(aimPoint.z - ballPos.z);
    return speed;
}

platform::Vector3 PlayerThrow::GetThrowDirection() const {
    return LaunchVelocityFor(_throwPower, _targetingSystem->BallPos(), _targetingSystem->TargetPos());
}

platform::Vector3 PlayerThrow::LaunchVelocityFor(float power, const platform::Vector3& ballPos,
                                                 const platform::Vector3& aimPoint) const {
    platform::Vector3 flat{0.0f};
    platform::Vector3 steep{0.0f};
    const int arcs = LevelServices::BallisticSolver::solve_ballistic_arc(
        ballPos, SpeedFor(power, ballPos, aimPoint), TargetFor(power, aimPoint),
        -engine().physics().gravity().y, flat, steep);
    // A single arc comes back in flat. With none, flat's zero is the out-of-reach answer that
    // TryDrawTrajectory tests for.
    return arcs == 2 ? steep : flat;
}

}  // namespace VALMOR::PlayerSystems
