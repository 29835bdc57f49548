#pragma once

namespace platform {

// The engine's clocks, read by components. Inside FixedUpdate and physics callbacks deltaTime is
// the fixed step.
struct Time {
    static constexpr float kFixedDeltaTime = 0.02f;
    // Longest real frame the engine accepts; longer frames are clamped so a stall does not explode
    // the simulation.
    static constexpr float kMaxFrameTime = 0.25f;
    static constexpr int kMaxFixedStepsPerFrame = 8;

    float deltaTime = 0.0f;          // scaled seconds of this frame
    float unscaledDeltaTime = 0.0f;  // real seconds of this frame
    double time = 0.0;               // scaled seconds since start, at the start of this frame
    double unscaledTime = 0.0;       // real seconds since start, at the start of this frame
    double fixedTime = 0.0;          // scaled time of the latest fixed step
    // Part of a fixed step the accumulator holds after this frame's steps, 0..1: interpolating
    // bodies are drawn that far from the previous step's pose toward the latest one.
    float fixedStepFraction = 0.0f;
    float timeScale = 1.0f;
    int frameCount = 0;
    int targetFrameRate = -1;  // -1: as fast as possible (the desktop loop paces itself)
    bool inFixedStep = false;
};

}  // namespace platform
