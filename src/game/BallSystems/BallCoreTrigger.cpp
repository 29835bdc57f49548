/*
 * Scores a ball when its tagged core enters the volume, provided the core's parent holds a Ball
 * that is valid and still in play.
 */
#include "game/BallSystems/BallCoreTrigger.h"

#include "game/BallSystems/Ball.h"
#include "game/StandSystems/Ring.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Transform.h"

namespace VALMOR::BallSystems {

void BallCoreTrigger::OnTriggerEnter(platform::Collider& other) {
    const platform::GameObject& core = other.gameObject();
    if (!core.CompareTag("BallCore")) return;
    const platform::Transform* root = core.transform().parent();
    Ball* ball = root ? root->gameObject().GetComponent<Ball>() : nullptr;
    if (!ball || ball->BallBelowInteractionHeight() || !ball->ValidBall()) return;
    ball->AtGotInRing();
    // Told on every accepted entry, even when the ball has scored before and AtGotInRing did
    // nothing.
    if (ring) ring->AtBallPassedRing(ball->ClearShot());
}

}  // namespace VALMOR::BallSystems
