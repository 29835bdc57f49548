#pragma once

#include <cstdint>
#include <functional>

#include "platform/math/Math.h"

namespace platform {

// One touch: from the frame its finger went down to the frame it was lifted. Positions are screen
// pixels with the origin at the bottom-left and y growing upward. The touch system owns every finger
// and recycles it the frame after its release; hold a FingerRef, not a Finger&, across that frame.
class Finger {
public:
    // Whether a screen point (pixels, y up) lies over a UI element. Installed by the UI layer; may be
    // empty, and then nothing is over UI.
    using OverUIQuery = std::function<bool(Vector2)>;

    explicit Finger(const OverUIQuery& overUI) : overUI_(&overUI) {}
    Finger(const Finger&) = delete;
    Finger& operator=(const Finger&) = delete;

    // The source's finger id; ids are reused by later touches.
    int id() const { return id_; }
    Vector2 screenPosition() const { return position_; }
    Vector2 startScreenPosition() const { return start_; }
    // Movement since the previous frame's input stage; for a finger new this frame, since it went down.
    Vector2 ScreenDelta() const { return position_ - previous_; }
    // False in the frame the finger was lifted, the last frame it exists.
    bool IsTouching() const { return touching_; }
    // Asked at the current position each time.
    bool IsOverUI() const { return *overUI_ && (*overUI_)(position_); }
    // Real (unscaled) seconds from the input stage it went down in to the current one.
    float age() const { return age_; }

private:
    friend class TouchInput;
    friend class FingerRef;

    void Begin(int id, Vector2 position, double now);
    void BeginFrame(double now);
    void MoveTo(Vector2 position) { position_ = position; }
    void Lift() { touching_ = false; }
    // Ends this touch for good: references to it read absent from now on.
    void Retire() { ++serial_; }

    const OverUIQuery* overUI_;
    int id_ = 0;
    Vector2 position_{0.0f};
    Vector2 previous_{0.0f};
    Vector2 start_{0.0f};
    double downTime_ = 0.0;
    float age_ = 0.0f;
    bool touching_ = false;
    std::uint64_t serial_ = 0;
};

}  // namespace platform
