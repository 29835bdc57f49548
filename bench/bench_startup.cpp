// Start-up: a fresh game session booted through the boot scene until level 1 is ready to play
// (GameHarness), as the program starts (the shipped content, headless frames of
// 1/60 s). The process's clip cache is warm after the first iteration, so this is what every later
// session of a process costs; BM_SynthesizeShippedClips is the one-time cost the first one adds.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "content/ClipRecipes.h"
#include "harness/GameHarness.h"
#include "platform/audio/ClipSynthesizer.h"

namespace {

void BM_BootToFirstLevel(benchmark::State& state) {
    std::optional<harness::GameContent> content;
    try {
        content.emplace();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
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

        harness::GameHarness game(*content,
                                  {.dataDirectory = data, .width = std::nullopt, .height = std::nullopt});
        if (!game.BootToFirstLevel()) {
            state.SkipWithError("level 1 never got ready");
            break;
        }
        frames += game.frames();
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
