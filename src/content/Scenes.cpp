/*
 * Builds the content of the scenes in code and hands each one to the scene manager as a function
 * to run. A builder creates objects on the engine, adds components and joins them by setting their
 * fields. The game and test builders end by installing the project scope with the scene's event
 * system and injecting the scene with the result, so the objects and fields above that call must
 * be in place first; the throw scene ends with its own scope's Finish in the same way.
 * AddMainCamera is shared by these three, while the settings menu belongs to the game scene alone.
 */
#include "content/Scenes.h"

#include <memory>
#include <utility>
#include <vector>

#include "content/CaptureScene.h"
#include "content/LevelHudTemplate.h"
#include "content/ObstacleGallery.h"
#include "content/ProjectContext.h"
#include "content/ScenePieces.h"
#include "content/ThrowRange.h"
#include "content/ThrowingScope.h"
#include "content/UiSprites.h"
#include "game/BootStraper.h"
#include "game/Core/ConfigAssets/ContentPack.h"
#include "game/Core/GameScene/GameLevelsLoader.h"
#include "game/Core/GameScene/GameSceneManager.h"
#include "game/Core/Installers/GameSceneContextInstaller.h"
#include "game/Core/Installers/GameSettingsInstaller.h"
#include "game/Core/Installers/TestSceneInstaller.h"
#include "game/GameSceneLight.h"
#include "game/LevelServices/TargetingSystem.h"
#include "game/Obstacles/ObstaclePrefabsProvider.h"
#include "game/PlayerSystems/UserInput.h"
#include "game/SocialSdkStarter.h"
#include "game/SocialSdkStatusProbe.h"
#include "game/Sound/ButtonClickSound.h"
#include "game/Sound/SoundsPlayerInstaller.h"
#include "game/TimescaleReset.h"
#include "game/UI/UI_Settings.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/UiClip.h"
#include "platform/animation/UiClipPlayer.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraShake.h"
#include "platform/di/ScopeContext.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace content {

namespace {

using VALMOR::Core::ConfigAssets::ContentPack;

// Sits above the game's HUD, below the loading screen.
constexpr int kSettingsSortingOrder = 100;
// The menu is laid out for this screen and scaled by the shape of others (see Canvas::ScreenMatchMode).
constexpr platform::Vector2 kReferenceScreen{1080.0f, 1920.0f};
// An alpha of 0.55 lets the level show through the buttons' backs; the icons are separate images
// and do not take this tint.
constexpr platform::Color kMenuButtonColor{0.12f, 0.16f, 0.26f, 0.55f};

// This builder makes one object and nothing else: no camera, event system or scope, so no
// injection takes place here.
void BuildBootScene(platform::Engine& engine, PlatformServices services) {
    platform::GameObject& boot = engine.CreateObject("BootStraper");
    boot.AddComponent<VALMOR::BootStraper>().publisherSdk = &services.publisher;
}

// Returns the camera so that a caller can change it afterwards. The game scene passes it to its
// installer, the throw scene replaces the pose and sets the size, and the test scene keeps it as
// it is. The projection is orthographic for all three, but the size is not set here.
platform::Camera& AddMainCamera(platform::Engine& engine) {
    platform::GameObject& object = engine.CreateObject("Main Camera");
    object.SetTag("MainCamera");
    object.transform().SetLocalPosition({0.0f, 6.0f, -9.0f});
    object.transform().SetLocalEulerAngles({20.0f, 0.0f, 0.0f});
    auto& camera = object.AddComponent<platform::Camera>();
    camera.isMainCamera = true;
    camera.orthographic = true;
    // The level's virtual cameras drive it; blends between them are short and smooth.
    object.AddComponent<platform::CameraBrain>().defaultBlend = {.time = 0.8f,
                                                                 .ease = platform::Ease::InOutSine};
    // A clean shot's punch; it moves only the drawn picture.
    object.AddComponent<platform::CameraShake>();
    return camera;
}

// The menu opens and closes through the triggers "Show" and "Hide"; it starts closed.
std::shared_ptr<const platform::AnimatorController> SettingsMenuController() {
    // The clips named here carry no curves. The alpha values are in SettingsPanelClips under the
    // same two names, "Closed" and "Open", so a rename has to be made in both functions.
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->AddClip(platform::AnimationClip("Closed", 1.0f, true));
    controller->AddClip(platform::AnimationClip("Open", 1.0f, true));
    controller->AddParameter("Show", platform::AnimatorController::ParameterType::Trigger);
    controller->AddParameter("Hide", platform::AnimatorController::ParameterType::Trigger);
    controller->AddState(0, {.name = "Closed", .clip = "Closed"});
    controller->AddState(0, {.name = "Open", .clip = "Open"});
    // Each trigger leads out of one state only: "Show" out of Closed and "Hide" out of Open. A
    // "Show" while the menu is already open therefore finds no transition to take.
    controller->AddTransition(0, {.from = "Closed", .to = "Open", .conditions = {{.parameter = "Show"}}});
    controller->AddTransition(0, {.from = "Open", .to = "Closed", .conditions = {{.parameter = "Hide"}}});
    return controller;
}

// An element anchored at the top-left corner of its parent, `position` pixels from it.
platform::RectTransform& AddCornerRect(platform::Engine& engine, platform::GameObject& parent,
                                       const char* name, platform::Vector2 position, platform::Vector2 size) {
    platform::GameObject& object = engine.CreateObject(name, &parent.transform());
    auto& rect = object.AddComponent<platform::RectTransform>();
    // With both anchors on one point the rect does not stretch with its parent, so sizeDelta is
    // its actual size. Y grows upwards from that corner, which is why callers pass negative y
    // values to go down.
    rect.anchorMin = rect.anchorMax = {0.0f, 1.0f};
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

// An icon over the whole of its button.
platform::GameObject& AddIcon(platform::Engine& engine, platform::GameObject& button, const char* name) {
    platform::GameObject& icon = engine.CreateObject(name, &button.transform());
    auto& rect = icon.AddComponent<platform::RectTransform>();
    // Anchors at opposite corners with a zero sizeDelta make the icon exactly as large as the
    // button, whatever size the button has.
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    // The name serves twice, as the object's name and as the sprite to draw, so callers pass a
    // UiSprites constant and not free text.
    icon.AddComponent<platform::Image>().sprite = name;
    return icon;
}

// A round-cornered square button at the top-left; its click calls `action` on the menu.
platform::GameObject& AddMenuButton(platform::Engine& engine, platform::GameObject& parent, const char* name,
                                    platform::Vector2 position, VALMOR::UI::UI_Settings& menu,
                                    void (VALMOR::UI::UI_Settings::*action)()) {
    platform::GameObject& button =
        AddCornerRect(engine, parent, name, position, {150.0f, 150.0f}).gameObject();
    auto& back = button.AddComponent<platform::Image>();
    back.sprite = UiSprites::kRoundedSquare;
    back.color = kMenuButtonColor;
    // The handler holds the menu by reference and the member pointer by value. The menu component
    // sits on the canvas root above these buttons and has to stay alive as long as they can be
    // clicked.
    button.AddComponent<platform::Button>().onClick.Subscribe(&menu, [&menu, action] { (menu.*action)(); });
    button.AddComponent<VALMOR::Sound::ButtonClickSound>();
    return button;
}

// The menu's clips: closed, the panel is clear and lets fingers through; open, it shows and takes them.
std::shared_ptr<const std::vector<platform::UiClip>> SettingsPanelClips() {
    // Both keys of a curve hold the same value, so neither clip contains a fade: "Closed" is 0
    // throughout and "Open" is 1 throughout.
    return std::make_shared<const std::vector<platform::UiClip>>(std::vector<platform::UiClip>{
        platform::UiClip("Closed", true).Alpha({{0.0f, 0.0f}, {1.0f, 0.0f}}),
        platform::UiClip("Open", true).Alpha({{0.0f, 1.0f}, {1.0f, 1.0f}}),
    });
}

// A gear button at the top-left opens and closes a panel under it with the sound and vibration
// switches; each switch shows its on or off icon.
void AddSettingsMenu(platform::Engine& engine) {
    // The menu component lives on this root, and its fields are filled in below as the animator
    // and the icons come into being.
    platform::GameObject& root = engine.CreateObject("UI_Settings");
    auto& canvas = root.AddComponent<platform::Canvas>();
    canvas.sortingOrder = kSettingsSortingOrder;
    canvas.referenceResolution = kReferenceScreen;
    canvas.screenMatchMode = platform::Canvas::ScreenMatchMode::Expand;
    auto& menu = root.AddComponent<VALMOR::UI::UI_Settings>();
    // The buttons stay clear of a notch.
    platform::GameObject& area = LevelHudTemplate::AddSafeArea(engine, root);
    // The gear is a child of the safe area and not of the panel. Inside the panel it would turn
    // clear and untouchable with it, and nothing would be left to open the menu with.
    platform::GameObject& gear = AddMenuButton(engine, area, "SettingsButton", {110.0f, -110.0f}, menu,
                                               &VALMOR::UI::UI_Settings::ToggleShowSettings);
    AddIcon(engine, gear, UiSprites::kSettings);

    platform::GameObject& panel = engine.CreateObject("SettingsPanel", &area.transform());
    auto& panelRect = panel.AddComponent<platform::RectTransform>();
    // The panel covers the whole safe area, so its buttons are measured from the same corner as
    // the gear. The three sit at y -110, -290 and -470: steps of 180 with buttons 150 high leave
    // 30 pixels between them.
    panelRect.anchorMin = {0.0f, 0.0f};
    panelRect.anchorMax = {1.0f, 1.0f};
    panelRect.sizeDelta = {0.0f, 0.0f};
    auto& group = panel.AddComponent<platform::CanvasGroup>();
    // Sets the closed look by hand, so the panel is hidden and lets touches through even before a
    // clip has been applied. The values agree with what the "Closed" clip gives through the
    // function below.
    group.alpha = 0.0f;
    group.interactable = group.blocksRaycasts = false;
    menu.anim = panel.AddComponent<platform::Animator>(SettingsMenuController());
    platform::UiClipPlayer::Target look;
    // The group is captured by reference; it sits on the same object as the clip player that
    // receives this function.
    look.alpha = [&group](float alpha) {
        group.alpha = alpha;
        // Touch follows the alpha, so no separate flag can disagree with what is seen. Above 0.5
        // the panel takes touches; at 0.5 exactly or at 0.3 it is still drawn but lets them pass.
        group.interactable = group.blocksRaycasts = alpha > 0.5f;
    };
    panel.AddComponent<platform::UiClipPlayer>(SettingsPanelClips(), std::move(look));

    platform::GameObject& sound = AddMenuButton(engine, panel, "SoundButton", {110.0f, -290.0f}, menu,
                                                &VALMOR::UI::UI_Settings::ToggleSound);
    // The on and off icons fill the same button, one over the other. The menu gets both, since
    // only hiding one of them makes the state readable.
    menu.soundOnImage = AddIcon(engine, sound, UiSprites::kSoundOn);
    menu.soundOffImage = AddIcon(engine, sound, UiSprites::kSoundOff);
    platform::GameObject& vibration = AddMenuButton(engine, panel, "VibrationButton", {110.0f, -470.0f}, menu,
                                                    &VALMOR::UI::UI_Settings::ToggleVibration);
    menu.vibrationOnImage = AddIcon(engine, vibration, UiSprites::kVibrationOn);
    menu.vibrationOffImage = AddIcon(engine, vibration, UiSprites::kVibrationOff);
}

// Objects come first, then the installers' fields, then the installers' registration, then
// injection. A new object that needs injection belongs above the last line, and a new installer
// has to be added to the context before it.
void BuildGameScene(platform::Engine& engine, ProjectContext& project, const ContentPack& pack) {
    platform::GameObject& contextObject = engine.CreateObject("SceneContext");
    auto& context = contextObject.AddComponent<platform::ScopeContext>();
    auto& sceneInstaller = contextObject.AddComponent<VALMOR::Core::Installers::GameSceneContextInstaller>();
    auto& settingsInstaller = contextObject.AddComponent<VALMOR::Core::Installers::GameSettingsInstaller>();
    // The settings come from the content pack, as does the obstacle prefabs config further down;
    // the builder itself holds no tuning values.
    settingsInstaller.gameSettingsSO = pack.GameSettings;

    platform::GameObject& managerObject = engine.CreateObject("GameSceneManager");
    auto& loader = managerObject.AddComponent<VALMOR::Core::GameScene::GameLevelsLoader>();
    auto& manager = managerObject.AddComponent<VALMOR::Core::GameScene::GameSceneManager>();
    // The loader and the manager share one object, but the manager is given its loader explicitly
    // here and does not depend on the order in which the two were added.
    manager.gameLevelsLoader = loader;

    platform::GameObject& lightObject = engine.CreateObject("Directional Light");
    lightObject.transform().SetLocalEulerAngles({50.0f, -30.0f, 0.0f});
    lightObject.AddComponent<platform::Light>();
    auto& light = lightObject.AddComponent<VALMOR::GameSceneLight>();

    engine.CreateObject("TimescaleReset").AddComponent<VALMOR::TimescaleReset>();
    platform::Camera& camera = AddMainCamera(engine);
    // Kept in a variable because the project scope needs this scene's event system at the end of
    // the builder.
    auto& eventSystem = engine.CreateObject("EventSystem").AddComponent<platform::EventSystem>();

    auto& soundsInstaller = ScenePieces::AddSoundsPlayer(engine);

    // The social SDK's app activation belongs to every real start, not only to the test scene.
    platform::GameObject& social = engine.CreateObject("SocialSdk");
    social.AddComponent<VALMOR::SocialSdkStarter>();
    social.AddComponent<VALMOR::SocialSdkStatusProbe>();

    engine.CreateObject("ObstaclePrefabsProvider")
        .AddComponent<VALMOR::Obstacles::ObstaclePrefabsProvider>()
        .prefabsConfig = pack.ObstaclePrefabsConfig;
    // Called before the injection below, so the menu and its button sounds are already part of the
    // scene by then.
    AddSettingsMenu(engine);

    // The installer takes the manager, the light and the camera from these fields, so they are set
    // before it is registered and the scene is injected.
    sceneInstaller.gameSceneManager = manager;
    sceneInstaller.gameSceneLight = light;
    sceneInstaller.mainCamera = camera;
    context.AddInstaller(sceneInstaller);
    context.AddInstaller(settingsInstaller);
    context.AddInstaller(soundsInstaller);
    // The argument is evaluated first: the project scope is installed with this scene's event
    // system, and the scene is then injected with the result. Anything set after this line comes
    // too late for the injection.
    context.InjectScene(project.Install(eventSystem));
}

void BuildTestScene(platform::Engine& engine, ProjectContext& project, const ContentPack& pack) {
    platform::GameObject& contextObject = engine.CreateObject("SceneContext");
    auto& context = contextObject.AddComponent<platform::ScopeContext>();
    auto& installer = contextObject.AddComponent<VALMOR::Core::Installers::TestSceneInstaller>();
    installer.gameSettingsSO = pack.GameSettings;
    // User input and targeting are objects of the scene here, handed straight to the installer;
    // the game scene's builder creates neither of them.
    installer.userInput = engine.CreateObject("UserInput").AddComponent<VALMOR::PlayerSystems::UserInput>();
    installer.targetingSystem =
        engine.CreateObject("TargetingSystem").AddComponent<VALMOR::LevelServices::TargetingSystem>();

    // The returned camera is not needed, as this scene keeps the shared pose and hands the camera
    // to no installer.
    AddMainCamera(engine);
    auto& eventSystem = engine.CreateObject("EventSystem").AddComponent<platform::EventSystem>();
    platform::GameObject& social = engine.CreateObject("SocialSdk");
    social.AddComponent<VALMOR::SocialSdkStarter>();
    social.AddComponent<VALMOR::SocialSdkStatusProbe>();
    context.InjectScene(project.Install(eventSystem));
}

// A practice range: the character on its column, one stand ahead, the camera looking from the side.
void BuildThrowScene(platform::Engine& engine, ProjectContext& project, const ContentPack& pack) {
    // The scope is opened before the other objects and completed by Finish on the last line. It is
    // a local, so it is gone once the builder returns and nothing built here may keep a reference
    // to it.
    ThrowingScope scope(engine, pack);
    platform::Camera& camera = AddMainCamera(engine);
    // These three lines come after AddMainCamera because they overwrite the pose it has just set;
    // the orthographic projection stays.
    camera.orthographicSize = 6.0f;
    camera.transform().SetLocalPosition({14.0f, 7.0f, -2.0f});
    camera.transform().SetLocalEulerAngles({18.0f, -70.0f, 0.0f});
    auto& eventSystem = engine.CreateObject("EventSystem").AddComponent<platform::EventSystem>();

    auto& range = engine.CreateObject("ThrowRange").AddComponent<ThrowRange>();
    // The range borrows the column of the pack's first level. It is assigned before Finish, so the
    // range is complete when the scope is closed.
    range.columnTemplate = ScenePieces::FirstLevelColumn(pack);
    scope.Finish(project, eventSystem);
}

}  // namespace

// The names given here are not the ones `--scene` takes. Those are in kNamedScenes and lead to a
// scene through its build index, so a new development scene needs an index, a registration here
// and an entry there.
void RegisterScenes(platform::SceneManager& scenes, ProjectContext& project, PlatformServices services,
                    const ContentPack& pack) {
    // The services are captured by value because the parameter ends with this call while the
    // function is kept for later. The project and the pack are captured by reference below and
    // belong to the caller.
    scenes.Register(SceneIndex::kBoot, "Boot",
                    [services](platform::Engine& engine) { BuildBootScene(engine, services); });
    scenes.Register(SceneIndex::kGame, "Game",
                    [&project, &pack](platform::Engine& engine) { BuildGameScene(engine, project, pack); });
    scenes.Register(SceneIndex::kTest, "Test",
                    [&project, &pack](platform::Engine& engine) { BuildTestScene(engine, project, pack); });
    scenes.Register(SceneIndex::kThrow, "Throw",
                    [&project, &pack](platform::Engine& engine) { BuildThrowScene(engine, project, pack); });
    // The two obstacle scenes share one builder and differ only in the layout. They take the pack
    // but not the project scope.
    scenes.Register(SceneIndex::kObstacles, "Obstacles", [&pack](platform::Engine& engine) {
        BuildObstacleGalleryScene(engine, pack, ObstacleGallery::Layout::OneByOne);
    });
    scenes.Register(SceneIndex::kObstaclesSheet, "ObstaclesSheet", [&pack](platform::Engine& engine) {
        BuildObstacleGalleryScene(engine, pack, ObstacleGallery::Layout::Sheet);
    });
    scenes.Register(SceneIndex::kCapture, "Capture", [&project, &pack](platform::Engine& engine) {
        BuildCaptureScene(engine, project, pack);
    });
}

}  // namespace content
