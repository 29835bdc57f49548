#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/Core/ConfigAssets/ContentPack.h"
#include "game/Core/ConfigAssets/SO_BasicSettings.h"
#include "game/Core/ConfigAssets/SO_GameLevelsPack.h"
#include "game/Core/ConfigAssets/SO_Level.h"
#include "game/Core/GameScene/LevelManager.h"
#include "game/LevelServices/LevelStepsController.h"
#include "platform/di/Scope.h"
#include "platform/di/Template.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "support/ScenarioGame.h"
#include "support/ScratchDirectory.h"

namespace VALMOR::UI::fixtures {

// The game booted to the first fixture level, given `steps` copies of that level's step, with the
// test's own objects added to the level's template, so the level scope injects them and they hear the
// level from its boot on, as the shipped level template's HUD does.
class HudLevel {
public:
    using AddHud = std::function<void(platform::Engine&, platform::GameObject& levelRoot)>;

    HudLevel(int steps, AddHud addHud)
        : addHud_(std::move(addHud)),
          game_(dir_.Path(), false, [this, steps](Core::ConfigAssets::ContentPack pack) {
              return WithHud(std::move(pack), steps);
          }) {}

    bool Boot() { return game_.BootToFirstLevel(); }
    void Seconds(double seconds) { game_.Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    scenarios::ScenarioGame& game() { return game_; }
    platform::Engine& engine() { return game_.engine(); }
    Core::GameScene::LevelManager& level() { return *game_.level(); }
    platform::Scope& scope() { return game_.levelScope(); }
    LevelServices::LevelStepsController& steps() {
        return scope().Resolve<LevelServices::LevelStepsController>();
    }

private:
    Core::ConfigAssets::ContentPack WithHud(Core::ConfigAssets::ContentPack pack, int steps) {
        auto settings = std::make_shared<Core::ConfigAssets::SO_BasicSettings>(*pack.BasicSettings);
        auto levels = std::make_shared<Core::ConfigAssets::SO_GameLevelsPack>(*settings->LevelsPack);
        auto first = std::make_shared<Core::ConfigAssets::SO_Level>(*levels->GameLevels.front());
        // A copy: assign must not be given a reference into the vector it refills.
        const Core::ConfigAssets::LevelStep step = first->LevelSteps.front();
        first->LevelSteps.assign(static_cast<std::size_t>(steps), step);
        const platform::Template* original = first->LevelPrefab;
        template_ = std::make_unique<platform::Template>(
            original->name(), [this, original](platform::Engine& e) -> platform::GameObject& {
                platform::GameObject& root = original->Build(e);
                addHud_(e, root);
                return root;
            });
        first->LevelPrefab = template_.get();
        levels->GameLevels.front() = first;
        settings->LevelsPack = levels;
        pack.BasicSettings = settings;
        return pack;
    }

    AddHud addHud_;
    std::unique_ptr<platform::Template> template_;
    platform::ScratchDirectory dir_;
    scenarios::ScenarioGame game_;
};

}  // namespace VALMOR::UI::fixtures
