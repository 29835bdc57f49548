#pragma once

#include "platform/events/Event.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace VALMOR::Core::GameScene {
class GameSceneManager;
}

namespace VALMOR {

// On the game scene's light: turns it to the finish angle when a level's last ring is scored and
// back to its creation angle before every level load.
class GameSceneLight final : public platform::Component {
public:
    // Local Euler angles in degrees at the finish.
    platform::Vector3 finishRotation{50.0f, -135.0f, 0.0f};

    // Without a manager the light is never turned back.
    void Construct(Core::GameScene::GameSceneManager* gameSceneManager);

    // Over 1 second of game time, the shortest way.
    void ToFinishRotation();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Reset();

    platform::Ref<Core::GameScene::GameSceneManager> gameSceneManager;
    // Local Euler angles at creation, each in [0, 360).
    platform::Vector3 _initialLocalRotation{0.0f};
    platform::Subscription _beforeLevelLoaded;
};

}  // namespace VALMOR
