#pragma once

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace VALMOR::Obstacles::Motion {

// Floats its object up and down (or along any local offset) around the authored position, on game
// time: offset × sin(2π (t / period + phase)). Still until Play.
class Bob final : public platform::Component {
public:
    platform::Vector3 offset{0.0f, 0.3f, 0.0f};  // local, the farthest it moves each way
    float period = 2.5f;                         // seconds, > 0
    float phase = 0.0f;                          // fraction of a period

    void Play() { playing_ = true; }
    void Stop() { playing_ = false; }
    bool playing() const { return playing_; }
    // The local position after `seconds` more of game time: the position now while still.
    platform::Vector3 LocalPositionAfter(float seconds) const;

protected:
    void Awake() override;
    void Update() override;

private:
    platform::Vector3 PositionAt(float elapsed) const;

    platform::Vector3 rest_{0.0f};
    float elapsed_ = 0.0f;  // seconds played, wrapped to the period
    bool playing_ = false;
};

}  // namespace VALMOR::Obstacles::Motion
