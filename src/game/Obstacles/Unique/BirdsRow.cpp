/*
 * Show-up starts a routine that builds a bird, waits and repeats until the hidden flag stops it.
 * Each bird then flies on its own tween, which destroys it on arrival, so the routine keeps no
 * list of birds.
 */
#include "game/Obstacles/Unique/BirdsRow.h"

#include "platform/di/Template.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/routines/Seconds.h"
#include "platform/scene/SceneGraph.h"
#include "platform/tweens/Ease.h"
#include "platform/tweens/TransformTweens.h"
#include "platform/tweens/Tweens.h"

namespace VALMOR::Obstacles::Unique {

platform::Vector3 BirdsRow::Internal_GetDefaultSpawnPosition() const {
    return TopTrajectoryPoint();
}

void BirdsRow::Internal_AtShowUp() {
    StartRoutine(IE_SpawnBirds());
}

void BirdsRow::Internal_AtHidden() {
    // Birds already in the air finish their flight.
    _hidden = true;
}

platform::Routine BirdsRow::IE_SpawnBirds() {
    const platform::Seconds wait{spawnDelay};
    // The first bird starts without a wait. Hiding during a wait does not cut it short: the
    // routine wakes, sees the flag and ends without another bird.
    while (!_hidden) {
        SpawnBird();
        co_await wait;
    }
}

void BirdsRow::SpawnBird() {
    if (!birdPrefab) {
        platform::Log::Warning("BirdsRow: birdPrefab is null");
        return;
    }
    platform::GameObject* bird = nullptr;
    {
        // Birds carry nothing to inject.
        platform::SceneGraph::ConstructionBatch batch(engine().objects());
        bird = &birdPrefab->Build(engine());
    }
    bird->transform().SetPositionAndRotation(transform().position(),
                                             platform::math::Euler({0.0f, 90.0f, 0.0f}));
    bird->transform().SetParent(&transform(), true);
    // Set after parenting because A is local to the row, as is the tween's target B.
    bird->transform().SetLocalPosition(A);
    platform::SceneGraph& objects = engine().objects();
    // Linear easing keeps the speed constant: 18 units in the default 4 s is 4.5 per second. The
    // completion handler captures the scene graph and the bird, not the row.
    platform::tween::LocalMove(engine().tweens(), bird->transform(), B, flyByDuration)
        .SetEase(platform::Ease::Linear)
        .OnComplete([&objects, bird] { objects.Destroy(*bird); });
}

}  // namespace VALMOR::Obstacles::Unique
