#pragma once

#include "game/Obstacles/Obstacle.h"
#include "platform/scene/Ref.h"

namespace platform {
class Animator;
class Scope;
class Template;
}  // namespace platform

namespace VALMOR::Core::GameScene {
class LevelManager;
}

namespace VALMOR::Obstacles::Unique {

// A figure on its own column in front of the player, jumping on a real-time rhythm from the moment
// the level is built until it is unloaded.
class JumpingGuy final : public Obstacle {
public:
    // Serialised: the figure's animation controller.
    platform::Ref<platform::Animator> animator;
    // Serialised, real seconds between jumps.
    float jumpInterval = 3.0f;

    // `container` instantiates the column, so that it is injected like the player's.
    void Construct(Core::GameScene::LevelManager& levelManager, platform::Scope& container);

protected:
    platform::Vector3 Internal_GetDefaultSpawnPosition() const override;
    void Awake() override;
    void Start() override;

private:
    static constexpr float kDistanceFromColumn = 1.5f;

    // The column template of the level being played.
    const platform::Template* LevelColumnPrefab() const;
    void Jump();

    Core::GameScene::LevelManager* levelManager = nullptr;
    platform::Scope* container = nullptr;
};

}  // namespace VALMOR::Obstacles::Unique
