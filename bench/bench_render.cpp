// The GL drawing of the first shipped level at a phone's size (540 x 1170) on whatever GL the
// offscreen driver gives (Mesa's llvmpipe here), warm: the wall time of Draw up to glFinish, its draw
// calls and its heap allocations (the goal is none). The same frame at a tenth of the size tells the
// cost of filling pixels from the cost of walking the scene and issuing the draws. The same level
// with no scenery and with each location's scenery behind it tells what the scenery costs.
#include <benchmark/benchmark.h>

#include "CountedAllocations.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "content/TemplateNames.h"
#include "harness/GameContent.h"
#include "harness/GameHarness.h"
#include "platform/log/Log.h"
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

}  // namespace

BENCHMARK_MAIN();
