#include "platform/render/ClothNetLines.h"

#include <span>

#include "platform/engine/Engine.h"
#include "platform/physics/Cloth.h"
#include "platform/render/LineRenderer.h"

namespace platform {

void ClothNetLines::Start() {
    const Cloth* net = cloth.get();
    if (!net) return;
    points_.reserve(net->localRestPoints().size());
    for (const Ref<LineRenderer>& strand : strands) {
        if (LineRenderer* line = strand.get()) line->SetPositionCount(static_cast<std::size_t>(net->rings()));
    }
    // A loop closes on its first point.
    for (const Ref<LineRenderer>& loop : loops) {
        if (LineRenderer* line = loop.get())
            line->SetPositionCount(static_cast<std::size_t>(net->segments() + 1));
    }
}

void ClothNetLines::LateUpdate() {
    const Cloth* net = cloth.get();
    if (!net || net->particles().empty()) return;
    // A net at rest or not simulated, under a still rim, is drawn where it was.
    const bool still = net->asleep() || !net->isActiveAndEnabled();
    if (filled_ && still && transform().changeCount() == lastChange_) return;
    Fill();
}

void ClothNetLines::Fill() {
    const Cloth& net = *cloth;
    const int rings = net.rings();
    const int segments = net.segments();
    const std::span<const Vector3> local = net.localRestPoints();
    points_.resize(local.size());
    // The top ring is on the rim as it is now; so is all of a net not simulated yet (its stand still to
    // come into play), hanging at rest wherever it is.
    const Matrix4& world = net.transform().localToWorld();
    const bool simulated = net.isActiveAndEnabled();
    const std::size_t onRim = simulated ? static_cast<std::size_t>(segments) : local.size();
    for (std::size_t i = 0; i < onRim; ++i) points_[i] = Vector3(world * Vector4(local[i], 1.0f));
    const float between = engine().time().fixedStepFraction;
    const std::span<const Vector3> previous = net.previousParticles();
    const std::span<const Vector3> now = net.particles();
    for (std::size_t i = onRim; i < points_.size(); ++i) points_[i] = glm::mix(previous[i], now[i], between);

    const auto at = [this, segments](int ring, int segment) {
        return points_[static_cast<std::size_t>(ring * segments + segment)];
    };
    for (std::size_t s = 0; s < strands.size() && static_cast<int>(s) < segments; ++s) {
        LineRenderer* line = strands[s].get();
        if (!line || static_cast<int>(line->positionCount()) != rings) continue;
        for (int r = 0; r < rings; ++r)
            line->SetPosition(static_cast<std::size_t>(r), at(r, static_cast<int>(s)));
    }
    for (std::size_t k = 0; k < loops.size() && static_cast<int>(k) + 1 < rings; ++k) {
        LineRenderer* line = loops[k].get();
        if (!line || static_cast<int>(line->positionCount()) != segments + 1) continue;
        for (int s = 0; s <= segments; ++s)
            line->SetPosition(static_cast<std::size_t>(s), at(static_cast<int>(k) + 1, s % segments));
    }
    filled_ = true;
    lastChange_ = transform().changeCount();
}

}  // namespace platform
