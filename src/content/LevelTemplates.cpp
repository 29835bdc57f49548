#include <fmt/format.h>

#include <memory>
#include <string>

#include "content/TemplateNames.h"
#include "content/Templates.h"
#include "game/Core/GameScene/LevelManager.h"
#include "game/Core/Installers/LevelContextInstaller.h"
#include "game/GameplayStarter.h"
#include "game/LevelEnvironment.h"
#include "game/LevelServices/TargetingSystem.h"
#include "game/PlayerSystems/UserInput.h"
#include "platform/di/ScopeContext.h"
#include "platform/di/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace content {

namespace {

platform::Renderer& AddFogLayer(platform::Engine& engine, platform::GameObject& parent, const char* name,
                                const std::shared_ptr<platform::Material>& fog) {
    platform::GameObject& layer = engine.CreateObject(name, &parent.transform());
    return layer.AddComponent<platform::Renderer>(fog);
}

// The root carries the level scope (its context and installer), the level manager and the gameplay
// starter; the touch input and the environment (with its two fog layers) sit on children;
// "LevelBuilder" is where the level's built objects are put together.
platform::GameObject& BuildLevel(platform::Engine& engine, const std::string& name,
                                 const std::shared_ptr<platform::Material>& fog) {
    platform::GameObject& root = engine.CreateObject(name);
    root.AddComponent<platform::ScopeContext>();
    auto& installer = root.AddComponent<VALMOR::Core::Installers::LevelContextInstaller>();
    auto& levelManager = root.AddComponent<VALMOR::Core::GameScene::LevelManager>();
    root.AddComponent<VALMOR::GameplayStarter>();
    auto& userInput =
        engine.CreateObject("UserInput", &root.transform()).AddComponent<VALMOR::PlayerSystems::UserInput>();
    auto& targeting = engine.CreateObject("TargetingSystem", &root.transform())
                          .AddComponent<VALMOR::LevelServices::TargetingSystem>();

    platform::GameObject& environmentObject = engine.CreateObject("LevelEnvironment", &root.transform());
    auto& environment = environmentObject.AddComponent<VALMOR::LevelEnvironment>();
    environment.fogVerticalRenderer = AddFogLayer(engine, environmentObject, "FogVertical", fog);
    environment.fogHorizontalRenderer = AddFogLayer(engine, environmentObject, "FogHorizontal", fog);

    engine.CreateObject("LevelBuilder", &root.transform());

    installer.LevelManager = levelManager;
    installer.userInput = userInput;
    installer.targetingSystem = targeting;
    installer.levelEnvironment = environment;
    return root;
}

}  // namespace

void RegisterLevelTemplates(platform::TemplateLibrary& library) {
    // One fog material shared by every level; each layer tints its own copy.
    auto fog = std::make_shared<platform::Material>("Fog");
    for (int i = 1; i <= TemplateNames::kLevelTemplateCount; ++i) {
        std::string name = fmt::format("Level_{:02}", i);
        library.Register(
            platform::Template(name, [name, fog](platform::Engine& engine) -> platform::GameObject& {
                return BuildLevel(engine, name, fog);
            }));
    }
}

}  // namespace content
