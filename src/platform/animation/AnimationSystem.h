#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/EngineSystem.h"

namespace platform {

class Animator;

// Advances every active, enabled Animator once a frame at the animation stage (Engine::animation()).
// Animators join when enabled and leave when disabled; one enabled during the update starts moving
// in the next frame, one disabled during it is skipped from then on.
class AnimationSystem final : public EngineSystem {
public:
    AnimationSystem() = default;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    void Animate(Engine& engine, float scaledDelta) override;

    void Add(Animator& animator);
    void Remove(Animator& animator);
    std::size_t animatorCount() const;

private:
    // Removals during an update leave null slots, closed up once the update is over.
    std::vector<Animator*> animators_;
    bool updating_ = false;
    bool holes_ = false;
};

}  // namespace platform
