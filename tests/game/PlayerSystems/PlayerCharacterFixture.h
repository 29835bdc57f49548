#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/ThrowerAnimations.h"
#include "game/BallSystems/BallManager.h"
#include "game/BallSystems/BallTemplate.h"
#include "game/Core/ConfigAssets/SO_GameSettings.h"
#include "game/LevelServices/TargetingSystem.h"
#include "game/LevelServices/TrajectoryRenderer.h"
#include "game/PlayerSystems/IBallManager.h"
#include "game/PlayerSystems/IBallsLeftCounter.h"
#include "game/PlayerSystems/ICamerasController.h"
#include "game/PlayerSystems/Player.h"
#include "game/PlayerSystems/PlayerAnimationEventsHandler.h"
#include "game/PlayerSystems/PlayerAnimations.h"
#include "game/PlayerSystems/PlayerMovement.h"
#include "game/PlayerSystems/PlayerThrow.h"
#include "game/PlayerSystems/PlayerVisual.h"
#include "game/PlayerSystems/UserInput.h"
#include "platform/animation/Animator.h"
#include "platform/di/BindingBuilder.h"
#include "platform/di/Scope.h"
#include "platform/engine/Engine.h"
#include "platform/input/TouchInput.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/SceneGraph.h"
#include "platform/screen/Screen.h"
#include "platform/ui/Slider.h"

namespace VALMOR::PlayerSystems::testing {

using Journal = std::vector<std::string>;

// Stand-ins for the ball manager, camera controller and ball budget: each call goes to the journal.
class JournalingBallManager final : public IBallManager {
public:
    Journal* journal = nullptr;
    platform::Vector3 lastDir{0.0f};
    float lastSpeed = 0.0f;
    int throws = 0;

    void RespawnBall() override { journal->push_back("respawn"); }
    void Throw(const platform::Vector3& dir, float speed) override {
        lastDir = dir;
        lastSpeed = speed;
        ++throws;
        journal->push_back(fmt::format("ball thrown at {:.2f} m/s", speed));
    }
};

class JournalingCamera final : public ICamerasController {
public:
    Journal* journal = nullptr;

    void StartTrackingTarget() override { journal->push_back("camera tracks"); }
    void StopTrackingIfNotStoppedBefore(bool noDelay) override {
        journal->push_back(fmt::format("camera stops, no delay {}", noDelay));
    }
};

class BallsBudget final : public IBallsLeftCounter {};

struct CharacterOptions {
    bool withCamera = true;
    bool withBudget = true;
    bool startNextThrowFromStart = false;
    // The game's ball manager, throwing balls of the test ball template, in place of the journaling one.
    bool realBallManager = false;
    // A budget of the test's own in place of the stand-in (withBudget still decides whether there is one).
    IBallsLeftCounter* ballsLeftCounter = nullptr;
};

// The player character as its template builds it, standing at the origin, with the level's touch
// input (a 1000 px high screen, a full swipe half of it), a targeting system, the ball in the hand
// 2.5 m up and the aim point at (0, 3, 8), thrown at 11 m/s. The engine's clock runs at 60 frames a second.
// The character lives in its own engine, or in `host` (a game already running there).
class PlayerCharacterFixture : public ::testing::Test {
protected:
    PlayerCharacterFixture() : ownEngine(std::make_unique<platform::Engine>()), engine(*ownEngine) {}
    explicit PlayerCharacterFixture(platform::Engine& host) : engine(host) {}

    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr int kScreenHeight = 1000;
    // The preview's authored opacities: full at the ball, half at the far end.
    static constexpr platform::Gradient::AlphaKey kPreviewAlphas[] = {{1.0f, 0.0f}, {0.5f, 1.0f}};

    void Build(CharacterOptions options = {}) {
        platform::SceneGraph::ConstructionBatch batch(engine.objects());
        engine.screen().SetSize(600, kScreenHeight);

        platform::GameObject& level = engine.CreateObject("Level");
        input = &level.AddComponent<UserInput>();
        input->screenPercentForFullSwipe = 0.5f;
        slider = &level.AddComponent<platform::Slider>();
        input->optionalDebugSlider = *slider;
        targeting = &level.AddComponent<LevelServices::TargetingSystem>();
        camera = &engine.CreateObject("Camera").AddComponent<JournalingCamera>();
        camera->journal = &journal;
        budget = &engine.CreateObject("Budget").AddComponent<BallsBudget>();
        aim = &engine.CreateObject("Aim");
        aim->transform().SetPosition({0, 3, 8});
        targeting->SetTarget(aim->transform());

        root = &engine.CreateObject("Player");
        player = &root->AddComponent<Player>();
        thrower = &root->AddComponent<PlayerThrow>();
        movement = &root->AddComponent<PlayerMovement>();
        animations = &root->AddComponent<PlayerAnimations>();
        visual = &root->AddComponent<PlayerVisual>();
        IBallManager* manager = nullptr;
        if (options.realBallManager) {
            ballManager = &root->AddComponent<BallSystems::BallManager>();
            ballManager->player = *player;
            manager = ballManager;
        } else {
            balls = &root->AddComponent<JournalingBallManager>();
            balls->journal = &journal;
            manager = balls;
        }

        platform::GameObject& model = engine.CreateObject("Model", &root->transform());
        animator = &model.AddComponent<platform::Animator>(content::ThrowerAnimations::CreateController());
        events = &model.AddComponent<PlayerAnimationEventsHandler>();
        platform::GameObject& holder = engine.CreateObject("BallHolder", &model.transform());
        holder.transform().SetLocalPosition({0, 2.5f, 0});
        ball = &engine.CreateObject("Ball", &holder.transform());
        targeting->SetBall(ball->transform());

        platform::GameObject& trajectory = engine.CreateObject("Trajectory", &root->transform());
        line = &trajectory.AddComponent<platform::LineRenderer>();
        platform::Gradient look;
        look.SetKeys({}, kPreviewAlphas);
        line->SetColorGradient(look);
        preview = &trajectory.AddComponent<LevelServices::TrajectoryRenderer>();
        preview->lineRenderer1 = *line;

        player->playerVisual = *visual;
        player->playerAnimations = *animations;
        player->playerMovement = *movement;
        player->ballManager = manager;
        player->playerThrow = *thrower;
        player->startNextThrowFromStart = options.startNextThrowFromStart;
        thrower->player = *player;
        // With the default curves, enough to reach every target point of the step.
        thrower->speedA = 11.0f;
        thrower->trajectoryRenderer = *preview;
        movement->player = *player;
        animations->animator = *animator;
        animations->animationEventsHandler = *events;
        visual->ballHolder = holder;

        player->Construct(
            *input, options.withCamera ? camera : nullptr,
            options.withBudget ? (options.ballsLeftCounter ? options.ballsLeftCounter : budget) : nullptr,
            nullptr);
        thrower->Construct(*input, *targeting);
        if (ballManager) {
            auto settings = std::make_shared<Core::ConfigAssets::SO_GameSettings>();
            settings->BallPrefab = &ballTemplate;
            scope = std::make_unique<platform::Scope>(engine, "Character");
            scope->Bind<Core::ConfigAssets::SO_GameSettings>().FromAsset(settings);
            scope->Start();
            ballManager->Construct(*scope, *targeting, *settings);
        }
    }

    void Frame() { engine.Frame(kFrame); }
    // A frame of exactly one physics step.
    void Step() { engine.Frame(platform::Time::kFixedDeltaTime); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // Frames until `done` holds, at most `limit`; how many it took, or -1.
    template <class Done>
    int FramesUntil(Done done, int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (done()) return i;
        }
        return -1;
    }

    // A new throw made ready, as the step controller asks for it, and taken up by the next frame.
    void Ready() {
        player->StartNewThrow(true);
        Frame();
    }
    // A finger down, the power set exactly through the input's master value, the finger kept.
    void Aim(float power) {
        if (!fingerDown) {
            engine.touch().Press(0, {300, 300});
            fingerDown = true;
            Frame();
        }
        slider->SetValue(power);
        input->TakeMasterValueFromSlider();
    }
    void Release() {
        engine.touch().Release(0);
        fingerDown = false;
        Frame();
    }
    // The swing pose as the animator holds it: the power through the default, identity, curve.
    float SwingPose() const { return animator->CurrentNormalisedTime(0); }

    // Null when hosted.
    std::unique_ptr<platform::Engine> ownEngine;
    platform::Engine& engine;
    Journal journal;
    bool fingerDown = false;
    UserInput* input = nullptr;
    platform::Slider* slider = nullptr;
    LevelServices::TargetingSystem* targeting = nullptr;
    JournalingCamera* camera = nullptr;
    BallsBudget* budget = nullptr;
    platform::GameObject* aim = nullptr;
    platform::GameObject* root = nullptr;
    platform::GameObject* ball = nullptr;
    Player* player = nullptr;
    PlayerThrow* thrower = nullptr;
    PlayerMovement* movement = nullptr;
    PlayerAnimations* animations = nullptr;
    PlayerVisual* visual = nullptr;
    // One of the two, as the options chose.
    JournalingBallManager* balls = nullptr;
    BallSystems::BallManager* ballManager = nullptr;
    // The real ball manager's template, and the scope that instantiates balls (it goes before the
    // engine).
    platform::Template ballTemplate = BallSystems::test::MakeBallTemplate();
    std::unique_ptr<platform::Scope> scope;
    platform::Animator* animator = nullptr;
    PlayerAnimationEventsHandler* events = nullptr;
    platform::LineRenderer* line = nullptr;
    LevelServices::TrajectoryRenderer* preview = nullptr;
};

}  // namespace VALMOR::PlayerSystems::testing
