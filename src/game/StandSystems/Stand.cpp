/*
 * Links a stand to its ring: Awake subscribes to the ring's event, and a clear pass then plays the
 * stand's own particles. Without a ring it logs an error and makes no subscription.
 * GetTargetTransform needs `target` set.
 */
#include "game/StandSystems/Stand.h"

#include "game/StandSystems/Ring.h"
#include "platform/log/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"

namespace VALMOR::StandSystems {

platform::Transform& Stand::GetTargetTransform() const {
    return target->transform();
}

void Stand::GetOut() {
    gameObject().SetActive(false);
}

void Stand::Awake() {
    if (!ring) {
        platform::Log::Error("Stand has no ring");
        return;
    }
    ring->OnBallGotInRing.Subscribe(this, [this](bool clearShot) { AtBallGotInRing(clearShot); });
}

void Stand::AtBallGotInRing(bool clearShot) {
    if (clearShot && clearShotParticles) clearShotParticles->Play();
}

}  // namespace VALMOR::StandSystems
