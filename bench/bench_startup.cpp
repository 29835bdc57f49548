// Start-up: a fresh game session booted through the boot scene until level 1 is loaded and the
// loading screen has faded out, as the program starts (the shipped content, headless frames of
// 1/60 s). The process's clip cache is warm after the first iteration, so this is what every later
// session of a process costs; BM_SynthesizeShippedClips is the one-time cost the first one adds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "content/ClipRecipes.h"
#include "content/GameSession.h"
#include "content/Scenes.h"
#include "content/Templates.h"
#include "game/Core/ConfigAssets/ContentLibrary.h"
#include "game/Core/ConfigAssets/ContentLoader.h"
#include "game/Core/GameScene/GameSceneManager.h"
#include "game/Core/UI/UI_LoadingScreen.h"
#include "platform/audio/ClipSynthesizer.h"
#include "platform/di/Scope.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kMaxFrames = 600;
// 2026-01-01 00:00:00 UTC, the date headless runs start at.
constexpr std::chrono::sys_seconds kEpoch{std::chrono::seconds{1767225600}};

bool FirstLevelShown(content::GameSession& session) {
    auto* manager = session.engine().FindObjectOfType<VALMOR::Core::GameScene::GameSceneManager>();
    return manager && manager->ActiveLevelManager() &&
           session.project().scope()->Resolve<VALMOR::Core::UI::UI_LoadingScreen>().IsFullyFadeOut();
}

void BM_BootToFirstLevel(benchmark::State& state) {
    content::ContentLibrary library;
    content::RegisterTemplates(library);
    const auto loaded = VALMOR::Core::ConfigAssets::ContentLoader::Load(HOOPS_SOURCE_CONTENT_DIR, library);
    if (!loaded.report.ok()) {
        state.SkipWithError(("the content is invalid: " + loaded.report.Text()).c_str());
        return;
    }
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "hoops-bench-startup";
    std::filesystem::remove_all(root);
    int run = 0;
    long long frames = 0;
    for (auto _ : state) {
        // A first run of the program each time: an empty data directory.
        state.PauseTiming();
        const std::filesystem::path data = root / std::to_string(run++);
        std::filesystem::create_directories(data);
        state.ResumeTiming();

        content::GameSession session({data, 1}, library, *loaded.pack);
        session.engine().clock().Drive(kEpoch);
        session.Start(content::SceneIndex::kBoot);
        int frame = 0;
        for (; frame < kMaxFrames && !FirstLevelShown(session); ++frame) {
            session.engine().Frame(kFrameSeconds);
            session.engine().clock().Advance(kFrameSeconds);
        }
        if (frame == kMaxFrames) {
            state.SkipWithError("level 1 never showed");
            break;
        }
        frames += frame;
    }
    std::filesystem::remove_all(root);
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BootToFirstLevel)->Unit(benchmark::kMillisecond);

// Every shipped clip made anew, as the process's first sound player has them made.
void BM_SynthesizeShippedClips(benchmark::State& state) {
    using content::ClipRecipes;
    const platform::ClipRecipe* recipes[] = {
        &ClipRecipes::HitWood(),   &ClipRecipes::HitMetal(),  &ClipRecipes::HitSoft(),
        &ClipRecipes::DirtyShot(), &ClipRecipes::ClearShot(), &ClipRecipes::ClearShotSparkle(),
        &ClipRecipes::Victory(),
    };
    for (auto _ : state) {
        for (const platform::ClipRecipe* recipe : recipes) {
            benchmark::DoNotOptimize(platform::ClipSynthesizer::Synthesize(*recipe));
        }
    }
}
BENCHMARK(BM_SynthesizeShippedClips)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
