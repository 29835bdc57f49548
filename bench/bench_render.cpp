// The GL drawing of the first shipped level at a phone's size (540 x 1170) on whatever GL the
// offscreen driver gives (Mesa's llvmpipe here), warm: the wall time of Draw up to glFinish, its draw
// calls and its heap allocations (the goal is none). The same frame at a tenth of the size tells the
// cost of filling pixels from the cost of walking the scene and issuing the draws. The same level
// with no scenery and with each location's scenery behind it tells what the scenery costs. The level
// with a burst of 500 particles in front of the camera tells what a big effect costs (the goal: the
// frame still fits its 16.7 ms at 60 frames a second).
#include <benchmark/benchmark.h>

#include "CountedAllocations.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "content/TemplateNames.h"
#include "harness/GameContent.h"
#include "harness/GameHarness.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawableRegistry.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/backend_gl_GlSceneRenderer.h"
#include "support/GlTestContext.h"
#include "support/ShippedWithBackground.h"

namespace {

constexpr int kWidth = harness::GameHarness::kWidth;
constexpr int kHeight = harness::GameHarness::kHeight;

// The first level a second after it is ready, in a fresh data folder; with `background` behind it
// in place of its own when one is given.
class Level {
public:
    explicit Level(const std::string& background = {})
        : content_(background.empty() ? std::make_unique<harness::GameContent>()
                                      : support::ShippedWithBackground(background)),
          harness_(*content_, {}) {
        if (!harness_.BootToFirstLevel()) throw std::runtime_error("the first level never got ready");
        harness_.Frames(60);
    }
    platform::Engine& engine() { return harness_.engine(); }

private:
    std::unique_ptr<harness::GameContent> content_;
    harness::GameHarness harness_;
};

// Arguments of BM_DrawLevelScenery: none, then each location's.
constexpr const char* kSceneries[] = {"null",
                                      content::TemplateNames::kBackgroundCity,
                                      content::TemplateNames::kBackgroundClouds,
                                      content::TemplateNames::kBackgroundIslands,
                                      content::TemplateNames::kBackgroundLollipops,
                                      content::TemplateNames::kBackgroundTribunes,
                                      content::TemplateNames::kBackgroundParking};

// Draws `level` warm, `state`'s iterations, and reports what each draw cost.
void Draw(benchmark::State& state, Level& level, int width, int height) {
    platform::GlSceneRenderer renderer;
    for (int i = 0; i < 3; ++i) renderer.Draw(level.engine(), width, height);
    glFinish();
    const long long before = bench::Allocations();
    for (auto _ : state) {
        renderer.Draw(level.engine(), width, height);
        glFinish();
    }
    state.counters["allocations_per_draw"] = benchmark::Counter(
        static_cast<double>(bench::Allocations() - before), benchmark::Counter::kAvgIterations);
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["meshes"] = renderer.stats().meshesDrawn;
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

void BM_DrawShippedLevel(benchmark::State& state) {
    platform::Log::SetStderrLevel(platform::LogLevel::Error);
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    testing_gl::GlTestContext gl(width, height);
    if (!gl.ok()) {
        state.SkipWithError(("no GL context: " + gl.error()).c_str());
        return;
    }
    Level level;
    Draw(state, level, width, height);
}
BENCHMARK(BM_DrawShippedLevel)
    ->Args({kWidth, kHeight})
    ->Args({kWidth / 10, kHeight / 10})
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The first level with no scenery (argument 0) and with each location's (1 to 6), in the phone's
// window.
void BM_DrawLevelScenery(benchmark::State& state) {
    platform::Log::SetStderrLevel(platform::LogLevel::Error);
    testing_gl::GlTestContext gl(kWidth, kHeight);
    if (!gl.ok()) {
        state.SkipWithError(("no GL context: " + gl.error()).c_str());
        return;
    }
    Level level(kSceneries[state.range(0)]);
    Draw(state, level, kWidth, kHeight);
    state.SetLabel(kSceneries[state.range(0)]);
}
BENCHMARK(BM_DrawLevelScenery)
    ->DenseRange(0, 6)
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The first level with a burst of 500 sparks filling the middle of the view, glowing soft sparks
// (argument 0) or covering confetti (argument 1); the burst lasts the whole run.
void BM_DrawParticleBurst(benchmark::State& state) {
    platform::Log::SetStderrLevel(platform::LogLevel::Error);
    testing_gl::GlTestContext gl(kWidth, kHeight);
    if (!gl.ok()) {
        state.SkipWithError(("no GL context: " + gl.error()).c_str());
        return;
    }
    Level level;
    platform::Engine& engine = level.engine();
    const platform::Camera* camera = nullptr;
    for (const platform::Camera* c : engine.drawables().All<platform::Camera>())
        if (c->isMainCamera) camera = c;
    if (!camera) {
        state.SkipWithError("the level has no main camera");
        return;
    }
    platform::GameObject& object = engine.CreateObject("Burst");
    object.transform().SetPosition(camera->transform().position() + camera->transform().forward() * 10.0f);
    auto& burst = object.AddComponent<platform::ParticleSystem>();
    burst.sparkCount = 500;
    burst.duration = 1e6f;
    burst.speed = 3.0f;
    burst.spread = 1.0f;
    burst.size = burst.endSize = 0.25f;
    const bool confetti = state.range(0) == 1;
    burst.shape =
        confetti ? platform::ParticleSystem::Shape::Confetti : platform::ParticleSystem::Shape::Soft;
    burst.blend =
        confetti ? platform::ParticleSystem::Blend::Alpha : platform::ParticleSystem::Blend::Additive;
    burst.spinSpeed = confetti ? 6.0f : 0.0f;
    burst.Play();
    // Spread over the view: the sparks fly out for a second, then the frame is drawn as it stands.
    for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60.0);
    Draw(state, level, kWidth, kHeight);
    state.counters["sparks"] = burst.sparkLimit();
    state.SetLabel(confetti ? "confetti" : "soft sparks");
}
BENCHMARK(BM_DrawParticleBurst)
    ->DenseRange(0, 1)
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
