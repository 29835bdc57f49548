/*
 * Places a figure ahead of the player, gives it a copy of the level's column and triggers its jump
 * animation on a repeating timer. Construct must come before Awake, which needs both pointers it
 * stores. The timer set up in Start does not depend on the column, so the figure jumps even when
 * no template was found.
 */
#include "game/Obstacles/Unique/JumpingGuy.h"

#include "game/Core/ConfigAssets/SO_Level.h"
#include "game/Core/ConfigAssets/SO_LevelEnvironmentConfig.h"
#include "game/Core/GameScene/LevelManager.h"
#include "platform/animation/Animator.h"
#include "platform/di/Scope.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/tweens/Tweens.h"

namespace VALMOR::Obstacles::Unique {
namespace {

const platform::Animator::ParameterKey kBlockTrigger("Block");

}  // namespace

void JumpingGuy::Construct(Core::GameScene::LevelManager& levelManager, platform::Scope& container) {
    this->levelManager = &levelManager;
    this->container = &container;
}

platform::Vector3 JumpingGuy::Internal_GetDefaultSpawnPosition() const {
    // On the ground whatever the player's column height: the figure brings its own column.
    const platform::Vector3& player = spawnContextData.PlayerPos;
    // A player at (0, 4, 2) gives (0, 0, 3.5).
    return {player.x, 0.0f, player.z + kDistanceFromColumn};
}

const platform::Template* JumpingGuy::LevelColumnPrefab() const {
    const Core::ConfigAssets::SO_Level* level = levelManager ? levelManager->LevelSO() : nullptr;
    // Null stands for no column, which Awake logs and then carries on without.
    if (!level || !level->LevelEnvironmentConfig) return nullptr;
    return level->LevelEnvironmentConfig->LevelColumnPrefab;
}

void JumpingGuy::Awake() {
    const platform::Template* column = LevelColumnPrefab();
    if (!column || !container) {
        platform::Log::Warning("JumpingGuy: no level column template to stand on");
        return;
    }
    platform::GameObject& spawned = container->Instantiate(*column, &transform());
    // The column is a child of the figure, so local zero puts it at the figure's own origin.
    spawned.transform().SetLocalPosition(platform::Vector3(0.0f));
}

void JumpingGuy::Start() {
    Jump();
    // Real time: slow motion must not break the figure's rhythm.
    engine()
        .tweens()
        .DelayedCall(
            gameObject(), jumpInterval, [this] { Jump(); }, true)
        .SetLoops(-1);
}

void JumpingGuy::Jump() {
    if (animator) animator->SetTrigger(kBlockTrigger);
}

}  // namespace VALMOR::Obstacles::Unique
