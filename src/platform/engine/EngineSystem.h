#pragma once

namespace platform {

class Engine;

// A subsystem driven by the engine's frame (physics, touch input, animation, rendering, audio).
// Each hook runs at its place in Engine::Frame; see Engine.h for the order.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void Input(Engine&) {}
    // After every component's FixedUpdate, once per fixed step of Time::kFixedDeltaTime.
    virtual void PhysicsStep(Engine&, float /*dt*/) {}
    virtual void Animate(Engine&, float /*dt*/) {}
    virtual void Render(Engine&) {}
    // Last, once the frame's objects to destroy are gone.
    virtual void EndFrame(Engine&) {}
};

}  // namespace platform
