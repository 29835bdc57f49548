/*
 * Sets up a scene's dependency scope in two steps. The constructor creates the context, the
 * installers, the targeting system, the input and the light, and fills the installers' fields; it
 * keeps plain pointers to the components, so their objects must still exist when Finish runs.
 * Finish hands the installers to the context and injects the scene.
 */
#include "content/ThrowingScope.h"

#include "content/ProjectContext.h"
#include "content/ScenePieces.h"
#include "game/Core/ConfigAssets/ContentPack.h"
#include "game/Core/Installers/GameSettingsInstaller.h"
#include "game/Core/Installers/ThrowSceneContextInstaller.h"
#include "game/LevelServices/TargetingSystem.h"
#include "game/PlayerSystems/UserInput.h"
#include "game/Sound/SoundsPlayerInstaller.h"
#include "platform/di/ScopeContext.h"
#include "platform/engine/Engine.h"
#include "platform/render/Light.h"
#include "platform/ui/EventSystem.h"

namespace content {

ThrowingScope::ThrowingScope(platform::Engine& engine, const VALMOR::Core::ConfigAssets::ContentPack& pack) {
    platform::GameObject& contextObject = engine.CreateObject("SceneContext");
    context_ = &contextObject.AddComponent<platform::ScopeContext>();
    installer_ = &contextObject.AddComponent<VALMOR::Core::Installers::ThrowSceneContextInstaller>();
    settingsInstaller_ = &contextObject.AddComponent<VALMOR::Core::Installers::GameSettingsInstaller>();
    settingsInstaller_->gameSettingsSO = pack.GameSettings;
    installer_->targetingSystem =
        engine.CreateObject("TargetingSystem").AddComponent<VALMOR::LevelServices::TargetingSystem>();
    input_ = &engine.CreateObject("UserInput").AddComponent<VALMOR::PlayerSystems::UserInput>();
    installer_->userInput = *input_;
    engine.CreateObject("Directional Light").AddComponent<platform::Light>();
    soundsInstaller_ = &ScenePieces::AddSoundsPlayer(engine);
}

void ThrowingScope::Finish(ProjectContext& project, platform::EventSystem& eventSystem) {
    // The three installers are added before InjectScene, so that the context has them when the
    // injection runs.
    context_->AddInstaller(*installer_);
    context_->AddInstaller(*settingsInstaller_);
    context_->AddInstaller(*soundsInstaller_);
    context_->InjectScene(project.Install(eventSystem));
    // Input is allowed as the last step, once the injection is done.
    input_->SetInputAllowed(true);
}

}  // namespace content
