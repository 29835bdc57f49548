/*
 * Drives Engine::Frame with chosen frame lengths and checks how real time turns into fixed steps,
 * clock values and system stages. Components and systems log their calls, and the tests compare
 * the logs after the frames have run. The expected counts rest on a fixed step of 0.02 s, a frame
 * clamp of 0.25 s and a cap of 8 steps a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineSystem.h"
#include "platform/routines/AsyncOperation.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace platform {
namespace {

// Counts fixed steps and remembers what delta each stage saw.
class StepProbe : public Component {
public:
    int fixedSteps = 0;
    std::vector<float> updateDeltas;
    std::vector<float> fixedDeltas;

protected:
    // The same deltaTime field reads as the fixed step here and as the scaled frame time in
    // Update, so it has to be read inside the callback.
    void FixedUpdate() override {
        ++fixedSteps;
        fixedDeltas.push_back(engine().time().deltaTime);
    }
    void Update() override { updateDeltas.push_back(engine().time().deltaTime); }
};

class StageSystem : public EngineSystem {
public:
    std::vector<std::string> stages;
    void Input(Engine&) override { stages.push_back("input"); }
    void PhysicsStep(Engine&, float) override { stages.push_back("physics"); }
    void Animate(Engine&, float) override { stages.push_back("animate"); }
    void Render(Engine&) override { stages.push_back("render"); }
};

class EngineFrameTest : public ::testing::Test {
protected:
    Engine engine;
    StepProbe& probe = engine.CreateObject("probe").AddComponent<StepProbe>();
};

TEST_F(EngineFrameTest, FixedStepsFollowScaledTime) {
    struct Case {
        double frame;
        int frames;
        float timeScale;
        int expectedSteps;
    };
    // The step count is scaled time divided by 0.02 s: slow motion gives 50 * 0.02 * 0.5 = 0.5 s,
    // so 25 steps. The stall still holds 0.25 / 0.02 = 12 whole steps after the clamp, and the cap
    // cuts them to 8.
    for (const Case& c : {
             Case{1.0 / 60.0, 60, 1.0f, 50},  // one second at 60 fps
             Case{1.0 / 144.0, 144, 1.0f, 50},
             Case{0.02, 50, 0.5f, 25},  // slow motion: fewer steps of the same length
             Case{0.02, 50, 0.0f, 0},   // paused
             Case{1.0, 1, 1.0f, 8},     // a stall: clamped to 0.25 s, capped at 8 steps
         }) {
        Engine e;
        StepProbe& p = e.CreateObject("p").AddComponent<StepProbe>();
        e.time().timeScale = c.timeScale;
        for (int i = 0; i < c.frames; ++i) e.Frame(c.frame);
        EXPECT_EQ(p.fixedSteps, c.expectedSteps) << "frame " << c.frame << " scale " << c.timeScale;
        EXPECT_EQ(static_cast<int>(p.updateDeltas.size()), c.frames)
            << "Update runs every frame, even paused";
        for (float d : p.fixedDeltas) EXPECT_FLOAT_EQ(d, Time::kFixedDeltaTime);
    }
}

TEST_F(EngineFrameTest, ClocksScaleAndClamp) {
    engine.time().timeScale = 0.5f;
    engine.Frame(0.1);
    // The 2.0 s frame counts as 0.25 s, so unscaled time is 0.1 + 0.25 = 0.35 and scaled time is
    // half of that, 0.175.
    engine.Frame(2.0);
    EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, Time::kMaxFrameTime);
    EXPECT_FLOAT_EQ(engine.time().deltaTime, Time::kMaxFrameTime * 0.5f);
    EXPECT_NEAR(engine.time().unscaledTime, 0.35, 1e-6);
    EXPECT_NEAR(engine.time().time, 0.175, 1e-6);
    EXPECT_EQ(engine.time().frameCount, 2);
}

TEST_F(EngineFrameTest, SystemsRunAtTheirPlacesInTheFrame) {
    StageSystem system;
    engine.AddSystem(system);
    engine.Frame(0.045);  // two fixed steps
    EXPECT_EQ(system.stages, (std::vector<std::string>{"input", "physics", "physics", "animate", "render"}));
    engine.RemoveSystem(system);
    // The log must still hold just the five entries of the first frame, which shows that a removed
    // system gets no calls.
    engine.Frame(0.045);
    EXPECT_EQ(system.stages.size(), 5u);
}

TEST_F(EngineFrameTest, ReleaseOfUnusedAssetsCompletesAtTheNextFrame) {
    AsyncOperation op = engine.ReleaseUnusedAssets();
    bool completed = false;
    op.OnCompleted([&] { completed = true; });
    EXPECT_FALSE(op.IsDone());
    engine.Frame(0.01);
    EXPECT_TRUE(op.IsDone());
    EXPECT_TRUE(completed);
}

}  // namespace
}  // namespace platform
