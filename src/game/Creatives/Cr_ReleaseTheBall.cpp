/*
 * Turns one named animation event into a ball throw. Awake subscribes to the relay,
 * AtCreativeEvent filters the ids that arrive, and ReleaseBall detaches and throws whichever ball
 * is set at that moment.
 */
#include "game/Creatives/Cr_ReleaseTheBall.h"

#include "game/BallSystems/Ball.h"
#include "game/PlayerSystems/PlayerAnimationEventsHandler.h"
#include "game/StandSystems/Ring.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace VALMOR::Creatives {

namespace {
constexpr const char* kReleaseEvent = "ReleaseBall";
// World direction, normalised by the throw.
constexpr platform::Vector3 kReleaseDirection{-1.0f, -1.0f, 0.5f};
constexpr float kReleaseSpeed = 4.0f;
}  // namespace

void Cr_ReleaseTheBall::Awake() {
    if (!playerAnimationEventsHandler) {
        platform::Log::Error(
            "Cr_ReleaseTheBall: no animation event relay is set; the ball is never released");
    } else {
        playerAnimationEventsHandler->OnCreativeEvent.Subscribe(
            this, [this](const std::string& id) { AtCreativeEvent(id); });
    }
    // Runs with or without a relay; the ball may also still be unset here.
    if (ball) ball->ToggleFireTrail(false);
}

void Cr_ReleaseTheBall::Start() {
    if (ring) ring->EnableCloth();
}

void Cr_ReleaseTheBall::AtCreativeEvent(const std::string& id) {
    // The relay passes on other ids too; those are ignored.
    if (id == kReleaseEvent) ReleaseBall();
}

void Cr_ReleaseTheBall::ReleaseBall() {
    platform::Log::Info("RELEASE THE BALL");
    BallSystems::Ball* released = ball.get();
    if (!released) {
        platform::Log::Error("Cr_ReleaseTheBall: no ball to release");
        return;
    }
    // Leaving the old parent comes before the throw, so the flight begins with the ball already
    // free of it.
    released->transform().SetParent(&transform());
    released->ToggleFireTrail(true);
    released->Throw(kReleaseDirection, kReleaseSpeed, platform::Vector3(0.0f));
}

}  // namespace VALMOR::Creatives
