#pragma once

#include <cstdint>
#include <vector>

#include "platform/curve/Curve.h"
#include "platform/events/Event.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tweens/TweenHandle.h"

namespace VALMOR::LevelServices {
class TargetingSystem;
class TrajectoryRenderer;
}  // namespace VALMOR::LevelServices

namespace VALMOR::PlayerSystems {

class Player;
class UserInput;

// Turns the touch input's master value into a throw. While aiming it keeps the throw power (0..1),
// poses the swing and redraws the preview each frame; a release at or above minimumThrowPower plays
// the throw, and at the clip's release moment the launch velocity is worked out and announced. A
// weaker release lets the power ease back to the input's start value, aiming still on.
//
// The power sets where along the step the ball is aimed (the middle of the step at 0, a metre past
// the aim point at 1, on the aim point's height and the line x = 0) and how fast it goes; the
// launch takes the steeper of the solver's two arcs.
class PlayerThrow final : public platform::Component {
public:
    // Both must be set; they are not checked.
    platform::Ref<Player> player;
    platform::Ref<LevelServices::TrajectoryRenderer> trajectoryRenderer;
    // Throw speed at power 0, m/s.
    float speedA = 6.0f;
    bool useCurve = true;
    // Speed factor by the ball's forward distance to the aim point, metres.
    platform::Curve speedOverDistanceKoef = platform::Curve::Constant(1.0f);
    // Extra speed at full power, m/s, by the step distance, metres.
    platform::Curve extraSpeedOverDistanceKoef = platform::Curve::Constant(0.0f);
    // Swing pose (normalised time of the swing clip) by throw power.
    platform::Curve throwToVisualSwing = platform::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    bool useAlphaCurve = true;
    // Preview opacity factor by throw power.
    platform::Curve throwToTrajectoryAlpha = platform::Curve::Constant(1.0f);
    // A release below this power does not throw.
    float minimumThrowPower = 0.5f;
    // Seconds of game time for the power's return after a weak release.
    float throwAbortDuration = 0.5f;
    // The preview ends this many metres short of the aim point.
    float targetTrajectoryRenderingOffset = 0.3f;

    // A throw has begun.
    platform::Event<> OnStartedThrow;
    // Release the ball with this launch velocity (m/s; zero when the target is out of reach) and
    // speed (m/s).
    platform::Event<platform::Vector3, float> OnDoThrow;

    void Construct(UserInput& userInput, LevelServices::TargetingSystem& targetingSystem);

    // From the player character, when a new throw is ready: the input back to its start value, the
    // power to 0, aiming on.
    void PrepareToThrow();

    // A drag released with enough power throws now: a ball is in hand and aiming is on.
    bool ThrowEnabled() const { return _enableThrow; }
    // Throws begun in this level.
    std::int32_t TotalThrows() const { return _totalThrows; }

    // The throw as the current power and positions give it. Step distance: the aim point's z less
    // the character's.
    float GetLevelStepDistance() const;
    platform::Vector3 GetTargetForThrowPower() const;
    float GetThrowSmoothedSpeed() const;
    // The power whose target point is the aim point `stepDistance` metres ahead (the target runs from
    // half the step at power 0 to a metre past the aim point at 1): what a perfect throw sets.
    static float PowerOnTheAimPoint(float stepDistance);
    // Of length GetThrowSmoothedSpeed(), or zero when the target point is out of reach.
    platform::Vector3 GetThrowDirection() const;
    // The launch velocity the rules above give a throw at `power` from `ballPos` with the aim point at
    // `aimPoint` (GetThrowDirection is this for the current power and positions): lets a throw be
    // worked out ahead of its moment.
    platform::Vector3 LaunchVelocityFor(float power, const platform::Vector3& ballPos,
                                        const platform::Vector3& aimPoint) const;

protected:
    void Awake() override;
    void Update() override;

private:
    static constexpr int kTrajectoryDots = 15;

    void AtInputValueChanged(float val);
    void HandleTouchEnded();
    void SetThrowValue(float val);
    void Throw();
    void TryDrawTrajectory();
    void UpdateLineAlpha();
    platform::Vector3 TargetFor(float power, const platform::Vector3& aimPoint) const;
    float SpeedFor(float power, const platform::Vector3& ballPos, const platform::Vector3& aimPoint) const;

    platform::Ref<UserInput> _userInput;
    platform::Ref<LevelServices::TargetingSystem> _targetingSystem;
    std::int32_t _totalThrows = 0;
    bool _enableThrow = false;
    float _throwPower = 0.0f;
    platform::TweenHandle _abortThrowTween;
    // Refilled every aiming frame.
    std::vector<platform::Vector3> _trajectoryPoints;
};

}  // namespace VALMOR::PlayerSystems
