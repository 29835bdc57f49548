// The GL drawing of the first shipped level at a phone's size (540 x 1170) on whatever GL the
// offscreen driver gives (Mesa's llvmpipe here), warm: the wall time of Draw up to glFinish, its draw
// calls and its heap allocations (the goal is none). The same frame at a tenth of the size tells the
// cost of filling pixels from the cost of walking the scene and issuing the draws.
#include <benchmark/benchmark.h>

#include "CountedAllocations.h"

#include <stdexcept>

#include "harness/GameHarness.h"
#include "platform/log/Log.h"
#include "platform/render/backend_gl_GlSceneRenderer.h"
#include "support/GlTestContext.h"

namespace {

constexpr int kWidth = harness::GameHarness::kWidth;
constexpr int kHeight = harness::GameHarness::kHeight;

// The first level a second after it is ready, in a fresh data folder.
class Level {
public:
    Level() {
        if (!harness_.BootToFirstLevel()) throw std::runtime_error("the first level never got ready");
        harness_.Frames(60);
    }
    platform::Engine& engine() { return harness_.engine(); }

private:
    harness::GameHarness harness_;
};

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
BENCHMARK(BM_DrawShippedLevel)
    ->Args({kWidth, kHeight})
    ->Args({kWidth / 10, kHeight / 10})
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
