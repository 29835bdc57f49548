/*
 * Builds a single-stand throwing setup from the game settings, then keeps balls coming through
 * events. Construct only stores the injected scope, settings and targeting system, so it has to
 * run before Start, which creates the columns, the stand and the player, sets the target and
 * subscribes to the ball manager. After that a respawned ball goes to the ring's cloth, a thrown
 * one is remembered, and the end of a flight asks for a new throw if that ball scored.
 */
#include "content/ThrowRange.h"

#include "game/BallSystems/Ball.h"
#include "game/Core/ConfigAssets/SO_GameSettings.h"
#include "game/LevelServices/TargetingSystem.h"
#include "game/PlayerSystems/IBallManager.h"
#include "game/PlayerSystems/Player.h"
#include "game/StandSystems/Ring.h"
#include "game/StandSystems/Stand.h"
#include "platform/di/Scope.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace content {

void ThrowRange::Construct(platform::Scope& container,
                           const VALMOR::Core::ConfigAssets::SO_GameSettings& gameSettings,
                           VALMOR::LevelServices::TargetingSystem& targetingSystem) {
    container_ = &container;
    gameSettings_ = &gameSettings;
    targeting_ = targetingSystem;
}

void ThrowRange::Start() {
    const auto& stands = gameSettings_->StandPrefabsHolder->StandsDictionary;
    // Leaving here creates nothing; a non-empty dictionary is also what makes dereferencing
    // begin() valid further down.
    if (!gameSettings_->PlayerPrefab || stands.empty()) {
        platform::Log::Error("ThrowRange: the game settings name no player or no stand");
        return;
    }
    const platform::Vector3 standAt{0.0f, 0.0f, distance};
    if (columnTemplate) {
        container_->Instantiate(*columnTemplate, platform::Vector3(0.0f), platform::math::Identity());
        container_->Instantiate(*columnTemplate, standAt, platform::math::Identity());
    }
    platform::GameObject& standObject =
        container_->Instantiate(*stands.begin()->second, standAt, platform::math::Identity());
    VALMOR::StandSystems::Stand* stand = standObject.GetComponent<VALMOR::StandSystems::Stand>();
    platform::GameObject& playerObject = container_->Instantiate(
        *gameSettings_->PlayerPrefab, platform::Vector3(0.0f), platform::math::Identity());
    player_ = playerObject.GetComponent<VALMOR::PlayerSystems::Player>();
    if (!stand || !player_) {
        platform::Log::Error("ThrowRange: the stand or the player template lacks its component");
        return;
    }
    targeting_->SetTarget(stand->GetTargetTransform());
    VALMOR::StandSystems::Ring& ring = stand->Ring();
    ring.EnableCloth();
    VALMOR::PlayerSystems::IBallManager& balls = player_->BallManager();
    balls.OnBallRespawned.Subscribe(this, [&ring](VALMOR::BallSystems::Ball& ball) {
        if (ball.MainSphereCollider()) ring.SetBallColliderForCloth(*ball.MainSphereCollider());
    });
    // Kept because the end-of-flight handler is given no ball and has to ask this one whether it
    // scored.
    balls.OnBallWasThrown.Subscribe(this, [this](VALMOR::BallSystems::Ball& ball) { thrown_ = ball; });
    // A miss brings the next ball by itself; after a score the range asks for it.
    balls.OnBallEndedFlight.Subscribe(this, [this] {
        if (thrown_ && thrown_->GotInRing()) player_->StartNewThrow(false);
    });
    // Comes after the subscriptions, so a ball respawned during this call already reaches the
    // cloth handler.
    player_->StartNewThrow(true);
}

}  // namespace content
