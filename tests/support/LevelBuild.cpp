/*
 * Boots a game and opens its first level for a test to build in.
 */
#include "support/LevelBuild.h"

#include <stdexcept>

#include "game/Core/GameScene/LevelManager.h"
#include "platform/engine/Engine.h"
#include "support/ScenarioGame.h"

namespace support {

namespace {
VALMOR::Core::GameScene::LevelManager& Booted(scenarios::ScenarioGame& game) {
    if (!game.BootToFirstLevel()) throw std::runtime_error("the first level never got ready");
    return *game.level();
}
}  // namespace

// The members initialise in declaration order, so Booted has loaded the level before levelScope()
// looks for it.
LevelBuild::LevelBuild(scenarios::ScenarioGame& game)
    : level_(Booted(game)), scope_(game.levelScope()), batch_(game.engine().objects()) {}

platform::Transform& LevelBuild::root() const {
    return level_.transform();
}

}  // namespace support
