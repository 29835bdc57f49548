#include "content/CaptureScene.h"

#include "content/CaptureStage.h"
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
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/EventSystem.h"

namespace content {

void BuildCaptureScene(platform::Engine& engine, ProjectContext& project,
                       const VALMOR::Core::ConfigAssets::ContentPack& pack) {
    platform::GameObject& contextObject = engine.CreateObject("SceneContext");
    auto& context = contextObject.AddComponent<platform::ScopeContext>();
    // The scope the throwing practice has: a targeting system and the touch input, without levels.
    auto& installer = contextObject.AddComponent<VALMOR::Core::Installers::ThrowSceneContextInstaller>();
    auto& settingsInstaller = contextObject.AddComponent<VALMOR::Core::Installers::GameSettingsInstaller>();
    settingsInstaller.gameSettingsSO = pack.GameSettings;
    installer.targetingSystem =
        engine.CreateObject("TargetingSystem").AddComponent<VALMOR::LevelServices::TargetingSystem>();
    auto& input = engine.CreateObject("UserInput").AddComponent<VALMOR::PlayerSystems::UserInput>();
    installer.userInput = input;

    engine.CreateObject("Directional Light").AddComponent<platform::Light>();
    // From the right, so the stand, the drop point beside the ring and the character all show.
    platform::GameObject& cameraObject = engine.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetLocalPosition({13.9f, 5.0f, -2.3f});
    cameraObject.transform().SetLocalEulerAngles({18.0f, -70.0f, 0.0f});
    auto& camera = cameraObject.AddComponent<platform::Camera>();
    camera.isMainCamera = true;
    camera.orthographic = true;
    camera.orthographicSize = 6.5f;
    auto& eventSystem = engine.CreateObject("EventSystem").AddComponent<platform::EventSystem>();

    auto& soundsInstaller = ScenePieces::AddSoundsPlayer(engine);

    auto& stage = engine.CreateObject("CaptureStage").AddComponent<CaptureStage>();
    stage.columnTemplate = ScenePieces::FirstLevelColumn(pack);

    context.AddInstaller(installer);
    context.AddInstaller(settingsInstaller);
    context.AddInstaller(soundsInstaller);
    context.InjectScene(project.Install(eventSystem));
    input.SetInputAllowed(true);
}

}  // namespace content
