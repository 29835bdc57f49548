/*
 * Plays the coin sound and builds a particle burst from a template at a given place.
 */
#include "game/Money/MoneyParticlesSpawner.h"

#include "game/Sound/SoundsPlayer.h"

#include "platform/di/Template.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneGraph.h"
#include "platform/scene/Transform.h"

namespace VALMOR {

void MoneyParticlesSpawner::Construct(Sound::SoundsPlayer* player) {
    soundsPlayer = player;
}

void MoneyParticlesSpawner::SpawnForHitAtPos(const platform::Vector3& position) {
    // Comes before the template check, so a missing template costs the picture but not the sound.
    if (Sound::SoundsPlayer* sounds = soundsPlayer.get()) sounds->PlayCoin();
    if (!particlePrefab) {
        platform::Log::Error("MoneyParticlesSpawner has no particlePrefab");
        return;
    }
    // Lives until the function returns, so the burst gets its parent and position while the batch
    // is still open.
    platform::SceneGraph::ConstructionBatch batch(engine().objects());
    platform::GameObject& burst = particlePrefab->Build(engine());
    burst.transform().SetParent(&transform(), false);
    burst.transform().SetPositionAndRotation(position, platform::math::Identity());
}

}  // namespace VALMOR
