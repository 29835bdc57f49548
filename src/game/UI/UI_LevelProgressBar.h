#pragma once

#include <vector>

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class Animator;
class CanvasGroup;
class Template;
}  // namespace platform
namespace VALMOR::Core::GameScene {
class LevelManager;
}

namespace VALMOR::UI {

// One dot per level step, in step order under this object: the current step's dot is lit, and a
// finished step's dot tells whether it ended with a clear shot. Hidden from Init until just after
// gameplay starts.
class UI_LevelProgressBar final : public platform::Component {
public:
    // One dot; its root carries the Animator that takes the three triggers below.
    const platform::Template* stepDotPrefab = nullptr;
    platform::Ref<platform::CanvasGroup> canvasGroup;

    void Construct(Core::GameScene::LevelManager& levelManager);

    // Once, with the level's step count.
    void Init(int steps);
    // The next dot becomes the current one; called no more often than there are dots.
    void StartStep();
    // The current dot shows how its step ended; the current step stays where it is.
    void EndStep(bool clearShot);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SpawnDots();
    void AtUserInputTouchStarted();
    void SetTrigger(int trigger);

    platform::Ref<Core::GameScene::LevelManager> levelManager;
    int _steps = 0;
    std::vector<platform::Ref<platform::Animator>> _dotsList;
    int _currentStep = -1;
    platform::Subscription _gameplayStart;
};

}  // namespace VALMOR::UI
