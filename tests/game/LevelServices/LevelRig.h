#pragma once

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "content/ThrowerAnimations.h"
#include "game/Core/ConfigAssets/SO_GameSettings.h"
#include "game/Core/ConfigAssets/SO_Level.h"
#include "game/Core/ConfigAssets/SO_LevelEnvironmentConfig.h"
#include "game/GameSceneLight.h"
#include "game/LevelServices/CamerasController.h"
#include "game/LevelServices/LevelBuilder.h"
#include "game/LevelServices/TargetingSystem.h"
#include "game/LevelServices/TrajectoryRenderer.h"
#include "game/Obstacles/Obstacle.h"
#include "game/Obstacles/ObstaclePrefabsProvider.h"
#include "game/Obstacles/SO_ObstaclePrefabsConfig.h"
#include "game/PlayerSystems/IBallManager.h"
#include "game/PlayerSystems/Player.h"
#include "game/PlayerSystems/PlayerAnimationEventsHandler.h"
#include "game/PlayerSystems/PlayerAnimations.h"
#include "game/PlayerSystems/PlayerMovement.h"
#include "game/PlayerSystems/PlayerThrow.h"
#include "game/PlayerSystems/PlayerVisual.h"
#include "game/PlayerSystems/UserInput.h"
#include "game/StandSystems/Ring.h"
#include "game/StandSystems/SO_StandPrefabsHolder.h"
#include "game/StandSystems/Stand.h"
#include "platform/animation/Animator.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/di/BindingBuilder.h"
#include "platform/di/Scope.h"
#include "platform/di/Template.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Cloth.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/SceneGraph.h"
#include "platform/screen/Screen.h"

namespace VALMOR::LevelServices::testing {

using Journal = std::vector<std::string>;
using ObstacleType = Obstacles::ObstaclePrefabsProvider::ObstacleType;
using Core::ConfigAssets::StepObstacle;

// The time of the engine's clock, for journal lines.
inline std::string At(const platform::Engine& engine) {
    return fmt::format("{:.4f}", engine.time().time);
}

// A stand whose going out of play is journaled; its ring's aim point sits 3 m above the stand.
class JournalingStand final : public StandSystems::Stand {
public:
    Journal* journal = nullptr;
    void GetOut() override { journal->push_back(At(engine()) + " stand out " + gameObject().name()); }
};

// An obstacle kind of the tests: by default half-way along the step at the ring's height plus
// yOffset. Its show-up and hidden reactions are journaled after the authored calls.
class MarkerObstacle final : public Obstacles::Obstacle {
public:
    float yOffset = 0.0f;
    Journal* journal = nullptr;

    const SpawnContextData& SpawnContext() const { return spawnContextData; }

protected:
    platform::Vector3 Internal_GetDefaultSpawnPosition() const override {
        const SpawnContextData& c = spawnContextData;
        return {c.PlayerPos.x, c.RingPos.y + yOffset, 0.5f * (c.PlayerPos.z + c.StandPos.z)};
    }
    void Internal_AtShowUp() override { journal->push_back(At(engine()) + " shown " + gameObject().name()); }
    void Internal_AtHidden() override { journal->push_back(At(engine()) + " hidden " + gameObject().name()); }
};

// The ball manager's face: a new ball is the hand itself, given to the targeting system; each
// respawn is journaled.
class HandBallManager final : public PlayerSystems::IBallManager {
public:
    Journal* journal = nullptr;
    platform::Ref<platform::GameObject> hand;
    int respawns = 0;

    void Construct(TargetingSystem& targeting) { targetingSystem = targeting; }
    void RespawnBall() override {
        ++respawns;
        targetingSystem->SetBall(hand->transform());
        journal->push_back(At(engine()) + " ball in hand");
    }
    void Throw(const platform::Vector3&, float) override {}

private:
    platform::Ref<TargetingSystem> targetingSystem;
};

// Small templates of the tests' own: a turned column, a stand with its ring and aim point, the marker
// obstacle kind and the player character, all journaling to `journal`.
class LevelTemplates {
public:
    static constexpr float kRingHeight = 3.0f;
    static constexpr float kMarkerYOffset = 0.5f;

    explicit LevelTemplates(Journal& journal_) : journal(journal_) {}
    LevelTemplates(const LevelTemplates&) = delete;
    LevelTemplates& operator=(const LevelTemplates&) = delete;

    // The game settings naming the player and the simple stand.
    std::shared_ptr<const Core::ConfigAssets::SO_GameSettings> GameSettings() const {
        auto stands = std::make_shared<StandSystems::SO_StandPrefabsHolder>();
        stands->StandsDictionary[StandSystems::StandType::Simple] = &standTemplate;
        auto settings = std::make_shared<Core::ConfigAssets::SO_GameSettings>();
        settings->PlayerPrefab = &playerTemplate;
        settings->StandPrefabsHolder = stands;
        return settings;
    }

    Journal& journal;

    // A column whose template root is turned: spawning must not keep that turn.
    const platform::Template columnTemplate{"Column", [](platform::Engine& e) -> platform::GameObject& {
                                                platform::GameObject& column = e.CreateObject("Column");
                                                column.transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
                                                return column;
                                            }};

    // Root (the stand), its ring with a net, and the aim point in the ring.
    const platform::Template standTemplate{
        "Stand", [this](platform::Engine& e) -> platform::GameObject& {
            platform::GameObject& root = e.CreateObject("Stand");
            platform::GameObject& ringObject = e.CreateObject("Ring", &root.transform());
            ringObject.transform().SetLocalPosition({0, LevelTemplates::kRingHeight, 0});
            auto& ring = ringObject.AddComponent<StandSystems::Ring>();
            ring.cloth = e.CreateObject("Net", &ringObject.transform()).AddComponent<platform::Cloth>();
            auto& stand = root.AddComponent<JournalingStand>();
            stand.journal = &journal;
            stand.ring = ring;
            stand.target = e.CreateObject("Target", &ringObject.transform());
            return root;
        }};

    // The marker kind; its authored show-up and hidden calls are journaled before the hooks.
    const platform::Template obstacleTemplate{"Marker",
                                              [this](platform::Engine& e) -> platform::GameObject& {
                                                  platform::GameObject& root = e.CreateObject("Marker");
                                                  auto& marker = root.AddComponent<MarkerObstacle>();
                                                  marker.yOffset = LevelTemplates::kMarkerYOffset;
                                                  marker.journal = &journal;
                                                  marker.OnObstaclesShowUp.AddCall(&marker, [this, &e] {
                                                      journal.push_back(At(e) + " show-up calls");
                                                  });
                                                  marker.OnObstaclesHidden.AddCall(&marker, [this, &e] {
                                                      journal.push_back(At(e) + " hidden calls");
                                                  });
                                                  return root;
                                              },
                                              [] {
                                                  auto prototype = std::make_shared<MarkerObstacle>();
                                                  prototype->yOffset = LevelTemplates::kMarkerYOffset;
                                                  return prototype;
                                              }()};

    // The character as its template holds it, with the hand as the ball.
    const platform::Template playerTemplate{
        "Player", [this](platform::Engine& e) -> platform::GameObject& {
            platform::GameObject& root = e.CreateObject("Player");
            auto& player = root.AddComponent<PlayerSystems::Player>();
            auto& thrower = root.AddComponent<PlayerSystems::PlayerThrow>();
            auto& movement = root.AddComponent<PlayerSystems::PlayerMovement>();
            auto& animations = root.AddComponent<PlayerSystems::PlayerAnimations>();
            auto& visual = root.AddComponent<PlayerSystems::PlayerVisual>();
            auto& balls = root.AddComponent<HandBallManager>();
            platform::GameObject& model = e.CreateObject("Model", &root.transform());
            auto& animator =
                model.AddComponent<platform::Animator>(content::ThrowerAnimations::CreateController());
            auto& events = model.AddComponent<PlayerSystems::PlayerAnimationEventsHandler>();
            platform::GameObject& hand = e.CreateObject("BallHolder", &model.transform());
            hand.transform().SetLocalPosition({0, 2.5f, 0});
            platform::GameObject& trajectory = e.CreateObject("Trajectory", &root.transform());
            auto& line = trajectory.AddComponent<platform::LineRenderer>();
            auto& preview = trajectory.AddComponent<TrajectoryRenderer>();
            preview.lineRenderer1 = line;

            balls.journal = &journal;
            balls.hand = hand;
            player.playerVisual = visual;
            player.playerAnimations = animations;
            player.playerMovement = movement;
            player.ballManager = balls;
            player.playerThrow = thrower;
            thrower.player = player;
            thrower.trajectoryRenderer = preview;
            movement.player = player;
            animations.animator = animator;
            animations.animationEventsHandler = events;
            visual.ballHolder = hand;
            return root;
        }};
};

// A level scope with the level's services (touch input, targeting, cameras, scene light, main
// camera), the game settings with small templates of the tests' own, and an obstacle provider whose
// dictionary holds the marker kind. Frames are 1/64 s, so every time of the step change is a whole
// frame.
class LevelRig {
public:
    static constexpr double kFrame = 1.0 / 64.0;
    static constexpr ObstacleType kMarkerKind = ObstacleType::Common_Boards;
    static constexpr float kRingHeight = LevelTemplates::kRingHeight;
    static constexpr float kMarkerYOffset = LevelTemplates::kMarkerYOffset;

    LevelRig() {
        platform::SceneGraph::ConstructionBatch batch(engine.objects());
        engine.screen().SetSize(600, 1000);
        platform::GameObject& services = engine.CreateObject("Services");
        camera = &services.AddComponent<platform::Camera>();
        camera->orthographic = true;
        userInput = &services.AddComponent<PlayerSystems::UserInput>();
        targeting = &services.AddComponent<TargetingSystem>();
        light = &engine.CreateObject("Light").AddComponent<GameSceneLight>();

        platform::GameObject& cameras = engine.CreateObject("Cameras");
        camerasController = &cameras.AddComponent<CamerasController>();
        camerasController->mainVCam =
            engine.CreateObject("MainVCam", &cameras.transform()).AddComponent<platform::VirtualCamera>();
        camerasController->trackTargetVCam =
            engine.CreateObject("TrackVCam", &cameras.transform()).AddComponent<platform::VirtualCamera>();
        camerasController->Construct(*camera);

        auto obstacles = std::make_shared<Obstacles::SO_ObstaclePrefabsConfig>();
        obstacles->EnumToPrefabDict[kMarkerKind] = &templates.obstacleTemplate;
        engine.CreateObject("ObstaclePrefabsProvider")
            .AddComponent<Obstacles::ObstaclePrefabsProvider>()
            .prefabsConfig = obstacles;

        gameSettings = templates.GameSettings();

        environment = std::make_shared<Core::ConfigAssets::SO_LevelEnvironmentConfig>();
        environment->LevelColumnPrefab = &templates.columnTemplate;

        scope.Bind<platform::Camera>().FromInstance(*camera);
        scope.Bind<PlayerSystems::UserInput>().FromInstance(*userInput);
        scope.Bind<TargetingSystem>().FromInstance(*targeting);
        scope.Bind<CamerasController>().FromInstance(*camerasController);
        scope.Bind<GameSceneLight>().FromInstance(*light);
        scope.Bind<Core::ConfigAssets::SO_GameSettings>().FromAsset(gameSettings);
        scope.Start();

        // The builder sits on a child of the level's root, as level templates hold it.
        levelRoot = &engine.CreateObject("Level");
        builder = &engine.CreateObject("LevelBuilder", &levelRoot->transform()).AddComponent<LevelBuilder>();
        scope.InjectTree(*levelRoot);
    }

    // A level of steps of these distances, each with one marker obstacle placed by default.
    Core::ConfigAssets::SO_Level Level(const std::vector<int>& distances, int obstaclesPerStep = 1) const {
        Core::ConfigAssets::SO_Level level;
        level.LevelEnvironmentConfig = environment;
        for (int distance : distances) {
            Core::ConfigAssets::LevelStep step;
            step.Distance = distance;
            for (int i = 0; i < obstaclesPerStep; ++i) {
                StepObstacle obstacle;
                obstacle.ObstacleType = kMarkerKind;
                step.Obstacles.push_back(obstacle);
            }
            level.LevelSteps.push_back(step);
        }
        return level;
    }

    void Frame() { engine.Frame(kFrame); }
    // Whole frames for `seconds` of game time.
    void Seconds(double seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i) Frame();
    }

    platform::Engine engine;
    Journal journal;
    platform::Scope scope{engine, "Level"};
    platform::Camera* camera = nullptr;
    PlayerSystems::UserInput* userInput = nullptr;
    TargetingSystem* targeting = nullptr;
    GameSceneLight* light = nullptr;
    CamerasController* camerasController = nullptr;
    platform::GameObject* levelRoot = nullptr;
    LevelBuilder* builder = nullptr;
    std::shared_ptr<const Core::ConfigAssets::SO_GameSettings> gameSettings;
    std::shared_ptr<Core::ConfigAssets::SO_LevelEnvironmentConfig> environment;

    LevelTemplates templates{journal};
};

}  // namespace VALMOR::LevelServices::testing
