#include "game/LocationProgress/LocationProgressPartAnimation.h"

#include "game/LocationProgress/LocationProgressPart.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tweens/TransformTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

namespace VALMOR::LocationProgress {

platform::Sequence& LocationProgressPartAnimation::Play(
    Packages::UI::LocationsProgress::Scripts::LocationProgressPart& part) const {
    platform::Tweens& tweens = part.engine().tweens();
    platform::Transform& scaled = part.RectTransform().transform();
    // The sequence captures its start values at its first update, so the reset counts as its start.
    scaled.SetLocalScale(platform::Vector3{1.0f});
    platform::Sequence& pulse = tweens.CreateSequence(part.gameObject());
    pulse.Append(platform::tween::Scale(tweens, scaled, targetScale, duration))
        .Join(platform::tween::ColorTo(tweens, part.Image(), targetColor.ToColor(), duration));
    pulse.SetEase(easing).SetLoops(-1, platform::LoopType::Yoyo);
    // The part may be gone by the time the pulse dies with it.
    pulse.OnKill([object = platform::Ref<platform::GameObject>(part.gameObject())] {
        if (object) object->transform().SetLocalScale(platform::Vector3{1.0f});
    });
    return pulse;
}

}  // namespace VALMOR::LocationProgress
