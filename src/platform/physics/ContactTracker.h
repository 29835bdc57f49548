#pragma once

#include <vector>

#include "platform/physics/ContactPoint.h"
#include "platform/physics/PhysicsEvent.h"

namespace platform {

// Turns each step's touching points into begins, stays and ends of collider pairs. Pairs are keyed
// by collider slots (never by Bullet's manifolds, which come and go), so the order is stable.
// A contact that begins only through a predicted point (continuous collision stops the body at the
// surface; the bounce follows one step later) is reported after the next step, with the impulse of
// both steps and the piece actually touched.
class ContactTracker {
public:
    // Appends this step's events: collision begins, then trigger exits, enters and stays, each in pair
    // order. `points` is reordered.
    void Update(std::vector<ContactPoint>& points, std::vector<PhysicsEvent>& events);
    // Forgets every pair of the collider (and any begin still held back). With endOverlaps its
    // trigger pairs end through exits appended to `exits`.
    void Remove(int collider, bool endOverlaps, std::vector<PhysicsEvent>& exits);

private:
    struct Pair {
        int a = -1;
        int b = -1;
        bool trigger = false;
        bool penetrating = false;
        bool held = false;  // begin not yet reported
        float depth = 0.0f;
        int shapeA = 0;
        int shapeB = 0;
        Vector3 point{0.0f};
        Vector3 normal{0.0f};
        Vector3 impulse{0.0f};
    };

    void Gather(std::vector<ContactPoint>& points);
    static PhysicsEvent EventOf(PhysicsEvent::Kind kind, const Pair& pair);

    std::vector<Pair> previous_;
    std::vector<Pair> current_;
};

}  // namespace platform
