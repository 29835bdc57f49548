/*
 * Detects near misses by comparing two times per marked object: when it entered the volume and
 * when the ball last touched it. Touches arrive through the ball's OnCollided event, subscribed in
 * Awake, while entries and exits come from the trigger callbacks. The decision falls on exit,
 * where an object without a touch since its entry spawns the effect, provided the ball is still in
 * play. Both lists hold at most one entry per marker.
 */
#include "game/BallSystems/BallCloseCallTrigger.h"

#include <algorithm>

#include "game/BallSystems/Ball.h"
#include "game/BallSystems/BallCollisionBehaviour.h"
#include "platform/di/Template.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneGraph.h"

namespace VALMOR::BallSystems {
namespace {

// Where the effect appears from the ball: a metre up and toward the camera.
const platform::Vector3 kEffectLift{0.0f, 1.0f, 0.0f};
constexpr float kEffectTowardCamera = 3.0f;

}  // namespace

void BallCloseCallTrigger::Construct(platform::Camera* mainCam) {
    this->mainCam = mainCam;
}

void BallCloseCallTrigger::Awake() {
    if (!ball) {
        platform::Log::Error("BallCloseCallTrigger has no ball");
        return;
    }
    ball->OnCollided.Subscribe(this, [this](BallCollisionBehaviour* marker) { AtBallCollided(marker); });
}

void BallCloseCallTrigger::AtBallCollided(BallCollisionBehaviour* marker) {
    // Touches are recorded for every marker, whether or not it is a close-call object; that flag
    // is tested on entry. Contacts with unmarked objects leave no trace.
    if (marker) Record(ColliderLastHitTimeDict, *marker, engine().clock().Now());
}

void BallCloseCallTrigger::OnTriggerEnter(platform::Collider& other) {
    auto* marker = other.gameObject().GetComponent<BallCollisionBehaviour>();
    if (!marker || !marker->IsCloseCallObject) return;
    if (Find(ColliderEnterTimeDict, *marker)) {
        platform::Log::Warning("Collection already has this collider!");
        return;
    }
    Record(ColliderEnterTimeDict, *marker, engine().clock().Now());
}

void BallCloseCallTrigger::OnTriggerExit(platform::Collider& other) {
    auto* marker = other.gameObject().GetComponent<BallCollisionBehaviour>();
    if (!marker) return;
    MarkerTime* entry = Find(ColliderEnterTimeDict, *marker);
    // No entry means the object was not a close-call object when it came in, or was never seen
    // entering.
    if (!entry) return;
    const MarkerTime* hit = Find(ColliderLastHitTimeDict, *marker);
    // Only a touch later than the entry spoils the close call. Entered at 10.0 s and touched at
    // 10.2 s is a hit; a last touch at 9.8 s belongs to an earlier pass and still counts as a
    // close call, as does an equal time.
    const bool closeCall = !hit || hit->time <= entry->time;
    if (closeCall) {
        // A discarded ball keeps the entry: the object's next entry only warns.
        if (!ball || !ball->ValidBall() || ball->BallBelowInteractionHeight()) return;
        SpawnEffect();
    }
    // By marker, not through `entry`: building the effect ran its components.
    std::erase_if(ColliderEnterTimeDict, [marker](const MarkerTime& t) { return t.marker == marker; });
}

// Uses the ball without a check, so the caller must have made sure that it exists.
void BallCloseCallTrigger::SpawnEffect() {
    if (!closeCallParticles || !mainCam) {
        platform::Log::Warning("BallCloseCallTrigger needs its particles and the main camera");
        return;
    }
    // Subtracting the camera's forward moves the effect toward the viewer: a ball at (0, 2, 5)
    // seen along (0, 0, 1) puts it at (0, 3, 2).
    const platform::Vector3 at =
        ball->transform().position() + kEffectLift - kEffectTowardCamera * mainCam->transform().forward();
    platform::SceneGraph::ConstructionBatch batch(engine().objects());
    platform::GameObject& effect = closeCallParticles->Build(engine());
    effect.transform().SetPosition(at);
    effect.transform().SetRotation(platform::math::Identity());
}

// The result points into the list and holds only until that list is next changed.
BallCloseCallTrigger::MarkerTime* BallCloseCallTrigger::Find(MarkerTimes& times,
                                                             const BallCollisionBehaviour& marker) {
    for (MarkerTime& t : times)
        if (t.marker == &marker) return &t;
    return nullptr;
}

void BallCloseCallTrigger::Record(MarkerTimes& times, BallCollisionBehaviour& marker, TimePoint time) {
    if (MarkerTime* existing = Find(times, marker)) {
        existing->time = time;
        return;
    }
    // Markers destroyed since read as absent and are dropped here, before the list grows.
    std::erase_if(times, [](const MarkerTime& t) { return !t.marker; });
    times.push_back({marker, time});
}

}  // namespace VALMOR::BallSystems
