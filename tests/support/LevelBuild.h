#pragma once

#include "platform/scene/SceneGraph.h"

namespace platform {
class Scope;
class Transform;
}  // namespace platform
namespace VALMOR::Core::GameScene {
class LevelManager;
}
namespace scenarios {
class ScenarioGame;
}

namespace support {

// The first level of a game just made, booted and open for a test's own objects: they go under its
// root and its scope injects them; what is added wakes (Awake, OnEnable) when the build goes, as a
// level builder's batch does.
class LevelBuild {
public:
    // Throws when the level never gets ready.
    explicit LevelBuild(scenarios::ScenarioGame& game);

    VALMOR::Core::GameScene::LevelManager& level() const { return level_; }
    platform::Transform& root() const;
    platform::Scope& scope() const { return scope_; }

private:
    VALMOR::Core::GameScene::LevelManager& level_;
    platform::Scope& scope_;
    platform::SceneGraph::ConstructionBatch batch_;
};

}  // namespace support
