#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "content/HeadWearTemplates.h"
#include "content/LevelHudTemplate.h"
#include "content/MainGameCanvasTemplate.h"
#include "content/ShopTemplates.h"
#include "content/TemplateNames.h"
#include "content/Templates.h"
#include "content/UiSprites.h"
#include "game/BallSystems/BallsLeftCounter.h"
#include "game/Core/GameScene/LevelManager.h"
#include "game/Core/Installers/LevelContextInstaller.h"
#include "game/GameplayStarter.h"
#include "game/LevelEnvironment.h"
#include "game/LevelServices/CamerasController.h"
#include "game/LevelServices/LevelBuilder.h"
#include "game/LevelServices/LevelLocalBooter.h"
#include "game/LevelServices/LevelStepsController.h"
#include "game/LevelServices/TargetingSystem.h"
#include "game/Money/MoneyParticlesSpawner.h"
#include "game/Money/StepMoneyReward.h"
#include "game/Money/StepMoneyRewardConnector.h"
#include "game/PlayerSystems/Skins/CharactersSkinsHub.h"
#include "game/PlayerSystems/UserInput.h"
#include "game/Shop/UI_ShopPanel.h"
#include "game/Sound/ButtonClickSound.h"
#include "game/Sound/StepSounds.h"
#include "game/UI/UI_BallsPanel.h"
#include "game/UI_MockShopButton.h"
#include "game/WinLoseConnector.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/camera/VirtualCameraFraming.h"
#include "platform/di/ScopeContext.h"
#include "platform/engine/Engine.h"
#include "platform/render/FogLayer.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace content {

namespace {

platform::FogLayer& AddFogLayer(platform::Engine& engine, platform::GameObject& parent, const char* name,
                                platform::FogLayer::Kind kind,
                                const std::shared_ptr<platform::Material>& fog) {
    platform::GameObject& layer = engine.CreateObject(name, &parent.transform());
    return layer.AddComponent<platform::FogLayer>(kind, fog);
}

// A virtual camera looking at the level from the side and a little ahead, its framing on a child.
platform::VirtualCamera& AddVirtualCamera(platform::Engine& engine, platform::GameObject& parent,
                                          const char* name, int priority) {
    platform::GameObject& object = engine.CreateObject(name, &parent.transform());
    // Turned 65 degrees from the level's line: a step's length takes 0.91 of its metres across the
    // screen, and the ring and board show a little of their front.
    object.transform().SetLocalEulerAngles({15.0f, -65.0f, 0.0f});
    auto& camera = object.AddComponent<platform::VirtualCamera>();
    camera.priority = priority;
    camera.lens.orthographicSize = 7.0f;
    auto& framing =
        engine.CreateObject("Framing", &object.transform()).AddComponent<platform::VirtualCameraFraming>();
    framing.cameraDistance = 30.0f;
    framing.damping = {0.3f, 0.3f, 0.3f};
    return camera;
}

// The size for a step of d metres is extra(d) + (reference aspect / aspect) * d, so on every screen
// the step gets 2 * 0.4865 * d metres of the width (it spans 0.906 d at this angle) and 2 * aspect *
// extra(d) is left over. The main camera holds a point 1.2 m behind the character, 6.5% from the left
// edge: the character, with the balls counter over and behind its head, has the same room on the left
// at every size, and the room left over reaches past the stand. In landscape the size, half the
// screen's height, still fits the character and the stand between the HUD's top row and the bottom.
VALMOR::LevelServices::CamerasController& AddCameras(platform::Engine& engine, platform::GameObject& root) {
    platform::GameObject& object = engine.CreateObject("CamerasController", &root.transform());
    auto& cameras = object.AddComponent<VALMOR::LevelServices::CamerasController>();
    platform::VirtualCamera& main = AddVirtualCamera(engine, object, "MainVCam", 10);
    platform::VirtualCameraFraming& framing = *main.framing();
    framing.screenX = 0.065f;
    framing.screenY = 0.5f;
    framing.trackedObjectOffset = {0.0f, 1.5f, -1.2f};
    cameras.mainVCam = main;
    // The tracking camera frames the aim point itself (no offset), where the main camera shows it.
    cameras.trackTargetVCam = AddVirtualCamera(engine, object, "TrackTargetVCam", 0);
    // Room for the character and the stand's far side, a little more on longer steps.
    cameras.distanceToExtraCamSizeCurve = platform::Curve::Linear(4.0f, 1.8f, 10.0f, 2.4f);
    // A closer zoom toward the ring from a wider view.
    cameras.startSizeToZoomPercent01 = platform::Curve::Linear(5.0f, 0.15f, 12.0f, 0.35f);
    return cameras;
}

VALMOR::PlayerSystems::CharactersSkinsHub& AddSkinsHub(
    platform::Engine& engine, platform::GameObject& root,
    const std::vector<const platform::Template*>& headWears) {
    auto& hub = engine.CreateObject("CharactersSkinsHub", &root.transform())
                    .AddComponent<VALMOR::PlayerSystems::CharactersSkinsHub>();
    hub.uniformTextures = {"uniform_blue", "uniform_red", "uniform_green", "uniform_yellow",
                           "uniform_purple"};
    hub.headWears = headWears;
    hub.skinMaterials = {"skin_light", "skin_tan", "skin_dark"};
    hub.shopCatalogue = &ShopTemplates::Catalogue();
    return hub;
}

constexpr platform::Color kShopButtonColor{0.98f, 0.62f, 0.16f, 1.0f};
constexpr const char* kCoinBurst = "CoinBurst";

// Small gold coins spinning off where a ball hit a part that pays, over a glint; the effect removes
// itself.
platform::GameObject& BuildCoinBurst(platform::Engine& engine) {
    platform::GameObject& root = engine.CreateObject(kCoinBurst);
    auto& coins = root.AddComponent<platform::ParticleSystem>();
    coins.duration = 0.8f;
    coins.sparkCount = 10;
    coins.speed = 2.8f;
    coins.spread = 0.65f;
    coins.gravity = {0.0f, -8.0f, 0.0f};
    coins.size = 0.085f;
    coins.endSize = 0.075f;
    coins.startColor = {1.0f, 0.8f, 0.2f, 1.0f};
    coins.endColor = {1.0f, 0.74f, 0.15f, 0.0f};
    coins.shape = platform::ParticleSystem::Shape::Coin;
    coins.blend = platform::ParticleSystem::Blend::Alpha;
    coins.spinSpeed = 14.0f;
    coins.fadeFrom = 0.6f;
    coins.playOnAwake = true;
    coins.destroyWhenDone = true;
    auto& glint = engine.CreateObject("Glint", &root.transform()).AddComponent<platform::ParticleSystem>();
    glint.duration = 0.25f;
    glint.sparkCount = 1;
    glint.speed = 0.0f;
    glint.size = 0.25f;
    glint.endSize = 0.45f;
    glint.startColor = {1.0f, 0.92f, 0.55f, 0.9f};
    glint.endColor = {1.0f, 0.8f, 0.3f, 0.0f};
    return root;
}

// The shop button at the top right opens the shop until play starts, then slides off screen.
void AddShopButton(platform::Engine& engine, platform::GameObject& canvas, VALMOR::Shop::UI_ShopPanel& shop) {
    platform::GameObject& button = engine.CreateObject("ShopButton", &canvas.transform());
    auto& rect = button.AddComponent<platform::RectTransform>();
    // At the top-right: the slide to x 300 takes it past the screen's right edge.
    rect.anchorMin = rect.anchorMax = {1.0f, 1.0f};
    rect.anchoredPosition = {-130.0f, -130.0f};
    rect.sizeDelta = {180.0f, 180.0f};
    auto& back = button.AddComponent<platform::Image>();
    back.sprite = UiSprites::kRoundedSquare;
    back.color = kShopButtonColor;
    auto& opener = button.AddComponent<VALMOR::UI_MockShopButton>();
    opener.shopPanel = shop;
    button.AddComponent<platform::Button>().onClick.Subscribe(&opener, [&opener] { opener.OpenShop(); });
    button.AddComponent<VALMOR::Sound::ButtonClickSound>();

    platform::GameObject& icon = engine.CreateObject("ShopIcon", &button.transform());
    auto& iconRect = icon.AddComponent<platform::RectTransform>();
    iconRect.anchorMin = {0.15f, 0.15f};
    iconRect.anchorMax = {0.85f, 0.85f};
    iconRect.sizeDelta = {0.0f, 0.0f};
    icon.AddComponent<platform::Image>().sprite = UiSprites::kShop;
}

// The root carries the level scope (its context and installer), the level manager and the gameplay
// starter; the touch input and the environment (with its two fog layers) sit on children;
// "LevelBuilder" is where the level's built objects are put together.
platform::GameObject& BuildLevel(platform::Engine& engine, const std::string& name,
                                 const std::shared_ptr<platform::Material>& fog,
                                 const std::vector<const platform::Template*>& headWears,
                                 const platform::Template& stepDot, const platform::Template& coinBurst) {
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
    environment.fogVerticalRenderer =
        AddFogLayer(engine, environmentObject, "FogVertical", platform::FogLayer::Kind::Vertical, fog);
    environment.fogHorizontalRenderer =
        AddFogLayer(engine, environmentObject, "FogHorizontal", platform::FogLayer::Kind::Distance, fog);

    // The builder sits on a child, so the "LevelParts" it makes lie inside the level instance.
    auto& builder = engine.CreateObject("LevelBuilder", &root.transform())
                        .AddComponent<VALMOR::LevelServices::LevelBuilder>();
    auto& steps = engine.CreateObject("LevelStepsController", &root.transform())
                      .AddComponent<VALMOR::LevelServices::LevelStepsController>();
    // Longer steps take a longer jump; never below the step change's fixed 1.5 s.
    steps.jumpDurationOverDistance = platform::Curve::Linear(4.0f, 1.6f, 10.0f, 2.1f);
    auto& booter = engine.CreateObject("LevelLocalBooter", &root.transform())
                       .AddComponent<VALMOR::LevelServices::LevelLocalBooter>();
    booter.levelBuilder = builder;
    booter.levelStepsController = steps;
    auto& budget = engine.CreateObject("BallsLeftCounter", &root.transform())
                       .AddComponent<VALMOR::BallSystems::BallsLeftCounter>();
    engine.CreateObject("WinLoseConnector", &root.transform()).AddComponent<VALMOR::WinLoseConnector>();
    engine.CreateObject("StepSounds", &root.transform()).AddComponent<VALMOR::Sound::StepSounds>();
    auto& cameras = AddCameras(engine, root);
    auto& skins = AddSkinsHub(engine, root, headWears);
    const MainGameCanvasTemplate ui = MainGameCanvasTemplate::Build(engine);
    ui.root->transform().SetParent(&root.transform());
    platform::GameObject& hud = LevelHudTemplate::AddSafeArea(engine, *ui.root);
    AddShopButton(engine, hud, ShopTemplates::Build(engine, root));
    // Coins: counted per throw, banked a second after the score; a burst where a ball hits a paying part.
    platform::GameObject& moneyObject = engine.CreateObject("StepMoneyReward", &root.transform());
    auto& reward = moneyObject.AddComponent<VALMOR::Money::StepMoneyReward>();
    moneyObject.AddComponent<VALMOR::Money::StepMoneyRewardConnector>().stepMoneyReward = reward;
    auto& spawner = engine.CreateObject("MoneyParticlesSpawner", &root.transform())
                        .AddComponent<VALMOR::MoneyParticlesSpawner>();
    spawner.particlePrefab = &coinBurst;
    // The first level teaches the throw.
    auto& ballsPanel = LevelHudTemplate::Build(engine, root, hud, stepDot, name == "Level_01");

    installer.LevelManager = levelManager;
    installer.userInput = userInput;
    installer.targetingSystem = targeting;
    installer.levelEnvironment = environment;
    installer.levelStepsController = steps;
    installer.camerasController = cameras;
    installer.ballsLeftCounter = budget;
    installer.charactersSkinsHub = skins;
    installer.moneyParticlesSpawner = spawner;
    installer.ballsPanel = ballsPanel;
    installer.mainGameCanvas = *ui.canvas;
    return root;
}

}  // namespace

void RegisterLevelTemplates(ContentLibrary& library) {
    // One fog material shared by every level; each layer tints its own copy.
    auto fog = std::make_shared<platform::Material>("Fog");
    const std::vector<const platform::Template*> headWears = RegisterHeadWearTemplates(library);
    const platform::Template* stepDot = &LevelHudTemplate::RegisterStepDot(library);
    const platform::Template* coinBurst =
        &library.Register(TemplateKind::Piece, platform::Template(kCoinBurst, BuildCoinBurst));
    for (int i = 1; i <= TemplateNames::kLevelTemplateCount; ++i) {
        std::string name = fmt::format("Level_{:02}", i);
        library.Register(TemplateKind::Level,
                         platform::Template(name,
                                            [name, fog, headWears, stepDot,
                                             coinBurst](platform::Engine& engine) -> platform::GameObject& {
                                                return BuildLevel(engine, name, fog, headWears, *stepDot,
                                                                  *coinBurst);
                                            }));
    }
}

}  // namespace content
