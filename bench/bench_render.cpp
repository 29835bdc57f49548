// The GL drawing of the first shipped level at a phone's size (540 x 1170) on whatever GL the
// offscreen driver gives (Mesa's llvmpipe here), warm: the wall time of Draw up to glFinish, its draw
// calls and its heap allocations (the goal is none). The same frame at a tenth of the size tells the
// cost of filling pixels from the cost of walking the scene and issuing the draws.
#include <benchmark/benchmark.h>

#include "CountedAllocations.h"

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "content/ContentDirectory.h"
#include "content/GameSession.h"
#include "content/Scenes.h"
#include "content/Templates.h"
#include "game/Core/ConfigAssets/ContentLibrary.h"
#include "game/Core/ConfigAssets/ContentLoader.h"
#include "game/LevelServices/TargetingSystem.h"
#include "platform/log/Log.h"
#include "platform/render/GlTestContext.h"
#include "platform/render/backend_gl_GlSceneRenderer.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 540;
constexpr int kHeight = 1170;
constexpr double kFrame = 1.0 / 60.0;

// The first level a second after it shows, in a fresh data folder.
class Level {
public:
    Level() : dir_(fs::temp_directory_path() / ("hoops-bench-render-" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        content::RegisterTemplates(library_);
        auto loaded = VALMOR::Core::ConfigAssets::ContentLoader::Load(content::ContentDirectory::SourceTree(),
                                                                      library_);
        if (!loaded.report.ok()) throw std::runtime_error(loaded.report.Text());
        session_.emplace(content::GameSession::Options{dir_, 1}, library_, std::move(*loaded.pack));
        engine().clock().Drive(std::chrono::sys_seconds{std::chrono::seconds{1767225600}});
        engine().screen().SetSize(kWidth, kHeight);
        session_->Start(content::SceneIndex::kBoot);
        for (int i = 0; i < 900 && !Ready(); ++i) Frame();
        if (!Ready()) throw std::runtime_error("no level with a ring came up");
        for (int i = 0; i < 60; ++i) Frame();
    }
    ~Level() {
        session_.reset();
        fs::remove_all(dir_);
    }
    platform::Engine& engine() { return session_->engine(); }

private:
    bool Ready() {
        auto* targeting = engine().FindObjectOfType<VALMOR::LevelServices::TargetingSystem>();
        return targeting && targeting->TargetObject() && targeting->BallObject();
    }
    void Frame() {
        engine().Frame(kFrame);
        engine().clock().Advance(kFrame);
    }

    fs::path dir_;
    content::ContentLibrary library_;
    std::optional<content::GameSession> session_;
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
