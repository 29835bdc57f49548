#include "platform/camera/CameraShake.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"

namespace platform {
namespace {

// The widest swing over `seconds` of real time, looked at every millisecond.
float Widest(Engine& engine, const CameraShake& shake, double seconds) {
    float widest = 0.0f;
    for (int ms = 0; ms < static_cast<int>(seconds * 1000.0); ++ms) {
        engine.Frame(0.001);
        widest = std::max(widest, glm::length(shake.Offset()));
    }
    return widest;
}

TEST(CameraShakeTest, AKickSwingsTheViewAndDiesAwayOnRealTime) {
    Engine engine;
    CameraShake& shake = engine.CreateObject("Camera").AddComponent<CameraShake>();
    EXPECT_EQ(shake.Offset(), Vector2(0.0f));
    // Slow motion does not drag it out.
    engine.time().timeScale = 0.2f;
    shake.Kick(1.0f);
    const float early = Widest(engine, shake, 0.05);
    EXPECT_GT(early, 0.5f * shake.amplitude);
    EXPECT_LE(early, 1.25f * shake.amplitude);
    const float late = Widest(engine, shake, 0.15);
    EXPECT_LT(late, early);
    engine.Frame(shake.seconds);
    EXPECT_EQ(shake.Offset(), Vector2(0.0f));
}

TEST(CameraShakeTest, AWeakerKickDoesNotCutAStrongOneShort) {
    Engine engine;
    CameraShake& shake = engine.CreateObject("Camera").AddComponent<CameraShake>();
    shake.Kick(1.0f);
    engine.Frame(0.02);
    shake.Kick(0.1f);
    EXPECT_GT(Widest(engine, shake, 0.05), 0.5f * shake.amplitude);
    // Once the first has died down, a new kick starts over at its own strength.
    engine.Frame(shake.seconds);
    shake.Kick(0.5f);
    const float widest = Widest(engine, shake, 0.05);
    EXPECT_GT(widest, 0.25f * shake.amplitude);
    EXPECT_LE(widest, 0.65f * shake.amplitude);
}

}  // namespace
}  // namespace platform
