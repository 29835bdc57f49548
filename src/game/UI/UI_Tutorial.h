#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class Animator;
class Canvas;
}  // namespace platform
namespace VALMOR::LevelServices {
class LevelStepsController;
}
namespace VALMOR::PlayerSystems {
class PlayerThrow;
class UserInput;
}  // namespace VALMOR::PlayerSystems

namespace VALMOR::UI {

// The throwing hint of a level that carries it: shown after the user has been idle for startDelay
// seconds of real time, hidden at once by a touch, and never shown again once the level's first throw
// has begun. Needs the step controller's player by the time it starts.
class UI_Tutorial final : public platform::Component {
public:
    // Real seconds of idleness before the hint shows, at the start and after each touch without a throw.
    float startDelay = 2.0f;
    // The overlay, enabled only while the hint shows.
    platform::Ref<platform::Canvas> canvas;
    // The hint animation; its object is active only while the hint shows, so it starts afresh each time.
    platform::Ref<platform::Animator> animator;

    void Construct(PlayerSystems::UserInput& userInput,
                   LevelServices::LevelStepsController& levelStepsController);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void AtTouchStarted();
    void AtTouchEnded();
    // Scheduled calls are never cancelled: each checks the flags when it fires.
    void SchedulePlay();
    void PlayTutorial();
    void StopTutorial();

    platform::Ref<PlayerSystems::UserInput> userInput;
    platform::Ref<LevelServices::LevelStepsController> levelStepsController;
    platform::Ref<PlayerSystems::PlayerThrow> _playerThrow;
    bool _trowDone = false;
    bool _inTouch = false;
    platform::Subscription _touchStarted;
    platform::Subscription _touchReleased;
    platform::Subscription _startedThrow;
};

}  // namespace VALMOR::UI
