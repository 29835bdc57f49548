#pragma once

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class Text;
}
namespace VALMOR::Core::GameScene {
class LevelManager;
}

namespace VALMOR::UI {

// "level N", N counting from 1 and growing past the authored levels as the virtual index does.
class UI_LevelNumberPanel final : public platform::Component {
public:
    platform::Ref<platform::Text> tmpText;
    // Shown as it is in scenes without a level manager (one-based).
    std::int32_t levelNumberIfNoLevelManagerProvided = 323;

    // The level manager may be absent.
    void Construct(Core::GameScene::LevelManager* levelManager);

    // `levelID` is zero-based.
    void SetLevelID(int levelID);

protected:
    void Start() override;

private:
    platform::Ref<Core::GameScene::LevelManager> levelManager;
};

}  // namespace VALMOR::UI
