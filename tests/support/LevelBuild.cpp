#include "support/LevelBuild.h"

#include <stdexcept>

#include "game/Core/GameScene/LevelManager.h"
#include "platform/engine/Engine.h"
#include "support/ScenarioGame.h"

namespace support {

namespace {
VALMOR::Core::GameScene::LevelManager& LevelOf(scenarios::ScenarioGame& game) {
    VALMOR::Core::GameScene::LevelManager* level = game.level();
    if (!level) throw std::logic_error("no level is loaded");
    return *level;
}
}  // namespace

LevelBuild::LevelBuild(scenarios::ScenarioGame& game)
    : level_(LevelOf(game)), scope_(game.levelScope()), batch_(game.engine().objects()) {}

platform::Transform& LevelBuild::root() const {
    return level_.transform();
}

}  // namespace support
