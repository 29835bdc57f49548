#include "platform/render/ClothNetLines.h"

#include "platform/engine/Engine.h"
#include "platform/physics/Cloth.h"
#include "platform/render/LineRenderer.h"

namespace platform {

void ClothNetLines::Start() {
    const Cloth* net = cloth.get();
    if (!net) return;
    for (const Ref<LineRenderer>& strand : strands) {
        if (LineRenderer* line = strand.get()) line->SetPositionCount(static_cast<std::size_t>(net->rings()));
    }
    // A loop closes on its first point.
    for (const Ref<LineRenderer>& loop : loops) {
        if (LineRenderer* line = loop.get())
            line->SetPositionCount(static_cast<std::size_t>(net->segments() + 1));
    }
}

Vector3 ClothNetLines::Point(int ring, int segment, float between) const {
    const Cloth& net = *cloth;
    // A net not simulated yet (its stand still to come into play) hangs at rest wherever it is.
    if (!net.isActiveAndEnabled()) return net.RestPoint(ring, segment);
    if (ring == 0) return net.RimPoint(segment);
    const auto index = static_cast<std::size_t>(ring * net.segments() + segment);
    return glm::mix(net.previousParticles()[index], net.particles()[index], between);
}

void ClothNetLines::LateUpdate() {
    const Cloth* net = cloth.get();
    if (!net || net->particles().empty()) return;
    // A sleeping net under a still rim is drawn where it was.
    if (filled_ && net->asleep() && transform().changeCount() == lastChange_) return;
    Fill();
}

void ClothNetLines::Fill() {
    const Cloth& net = *cloth;
    const float between = engine().time().fixedStepFraction;
    const int rings = net.rings();
    const int segments = net.segments();
    for (std::size_t s = 0; s < strands.size() && static_cast<int>(s) < segments; ++s) {
        LineRenderer* line = strands[s].get();
        if (!line || static_cast<int>(line->positionCount()) != rings) continue;
        for (int r = 0; r < rings; ++r)
            line->SetPosition(static_cast<std::size_t>(r), Point(r, static_cast<int>(s), between));
    }
    for (std::size_t k = 0; k < loops.size() && static_cast<int>(k) + 1 < rings; ++k) {
        LineRenderer* line = loops[k].get();
        if (!line || static_cast<int>(line->positionCount()) != segments + 1) continue;
        for (int s = 0; s <= segments; ++s)
            line->SetPosition(static_cast<std::size_t>(s),
                              Point(static_cast<int>(k) + 1, s % segments, between));
    }
    filled_ = true;
    lastChange_ = transform().changeCount();
}

}  // namespace platform
