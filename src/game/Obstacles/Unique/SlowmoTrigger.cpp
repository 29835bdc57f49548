#include "game/Obstacles/Unique/SlowmoTrigger.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/tweens/Tweens.h"

namespace VALMOR::Obstacles::Unique {

platform::Vector3 SlowmoTrigger::Internal_GetDefaultSpawnPosition() const {
    return TopTrajectoryPoint();
}

void SlowmoTrigger::Awake() {
    // A ball passing before the obstacle has risen into view must not slow anything.
    if (coll) coll->SetEnabled(false);
}

void SlowmoTrigger::Internal_AtShowUp() {
    if (coll) coll->SetEnabled(true);
}

void SlowmoTrigger::OnTriggerEnter(platform::Collider& other) {
    // Discarded balls are untagged and fly on unnoticed.
    if (!other.gameObject().CompareTag("Ball")) return;
    PlaySlowmo(other.gameObject());
}

void SlowmoTrigger::PlaySlowmo(platform::GameObject& ball) {
    const platform::Ref<platform::GameObject> id(ball);
    if (std::find(_ballsThatWereInTrigger.begin(), _ballsThatWereInTrigger.end(), id) !=
        _ballsThatWereInTrigger.end())
        return;
    _ballsThatWereInTrigger.push_back(id);

    platform::Time& time = engine().time();
    platform::Tweens& tweens = engine().tweens();
    auto getScale = [&time] { return time.timeScale; };
    auto setScale = [&time](float scale) { time.timeScale = scale; };
    // The hold takes twice the slowed time scale off the total, so the whole lasts about
    // slowmoDuration at the default settings.
    const float hold = std::clamp(slowmoDuration - 2.0f * slowmoTimescale, 0.0f, slowmoDuration);

    platform::Sequence& sequence = tweens.CreateSequence(gameObject());
    sequence
        .Append(
            tweens.To(gameObject(), getScale, setScale, slowmoTimescale, timescaleFadeDuration).From(1.0f))
        .AppendInterval(hold)
        .Append(
            tweens.To(gameObject(), getScale, setScale, 1.0f, timescaleFadeDuration).From(slowmoTimescale));
    // Slow motion must not stretch itself.
    sequence.SetUpdate(true);
}

}  // namespace VALMOR::Obstacles::Unique
