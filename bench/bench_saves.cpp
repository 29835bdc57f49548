// What a save costs the frame that makes it: the shipped game played by the built-in player, each frame
// timed on the wall clock (a flush to the disk blocks, it does not spend CPU) and classed by whether
// prefs.json was replaced in it. Run it pinned to one core.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <vector>

#include "app/Autoplayer.h"
#include "app/HeadlessLoop.h"
#include "content/Scenes.h"
#include "harness/GameHarness.h"
#include "platform/log/Log.h"

namespace {

namespace fs = std::filesystem;

// The file's identity: a save renames a new file over it. Zeros while there is none.
struct FileIdentity {
    ino_t inode = 0;
    long long changed = 0;  // ns
    bool operator==(const FileIdentity&) const = default;
};

FileIdentity Identity(const fs::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return {};
    return {info.st_ino, static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec};
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

double Slowest(const std::vector<double>& values) {
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

// One play of the game in `data`: each frame's wall time, and whether prefs.json was replaced in it.
struct Play {
    std::vector<double> ms;
    std::vector<bool> saved;
};

Play PlayIn(const fs::path& data, int frames) {
    fs::remove_all(data);
    fs::create_directories(data);
    Play play;
    {
        harness::GameHarness game({.dataDirectory = data, .width = std::nullopt, .height = std::nullopt});
        game.Start(content::SceneIndex::kBoot);
        const app::HeadlessLoop loop(game.engine());
        app::Autoplayer bot(1.0, 1);
        const fs::path prefs = data / "prefs.json";
        FileIdentity seen = Identity(prefs);
        for (int i = 0; i < frames; ++i) {
            bot.Tick(game.engine());
            const auto start = std::chrono::steady_clock::now();
            game.Frame();
            play.ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            const FileIdentity now = Identity(prefs);
            play.saved.push_back(now != seen);
            seen = now;
        }
    }
    fs::remove_all(data);
    return play;
}

// The frames that save also end levels and pay coins, slow frames anyway: the same play is made twice,
// with the data folder on the disk and in memory (/dev/shm, where renaming and flushing cost next to
// nothing), and each frame's extra time on the disk is what the disk cost it.
void BM_FramesWithAndWithoutASave(benchmark::State& state) {
    platform::Log::SetStderrLevel(platform::LogLevel::Error);
    constexpr int kFrames = 60 * 600;
    for (auto _ : state) {
        const Play disk = PlayIn(fs::temp_directory_path() / "hoops-bench-saves", kFrames);
        const Play memory = PlayIn("/dev/shm/hoops-bench-saves", kFrames);
        std::vector<double> saveCost;
        std::vector<double> otherCost;
        std::vector<double> saveFrames;
        for (int i = 0; i < kFrames; ++i) {
            const double extra =
                disk.ms[static_cast<std::size_t>(i)] - memory.ms[static_cast<std::size_t>(i)];
            if (disk.saved[static_cast<std::size_t>(i)]) {
                saveCost.push_back(extra);
                saveFrames.push_back(disk.ms[static_cast<std::size_t>(i)]);
            } else {
                otherCost.push_back(extra);
            }
        }
        state.counters["save_frames"] = static_cast<double>(saveCost.size());
        state.counters["save_frame_median_ms"] = Median(saveFrames);
        state.counters["save_disk_cost_median_ms"] = Median(saveCost);
        state.counters["save_disk_cost_slowest_ms"] = Slowest(saveCost);
        state.counters["other_disk_cost_median_ms"] = Median(otherCost);
        state.counters["other_disk_cost_slowest_ms"] = Slowest(otherCost);
    }
}
BENCHMARK(BM_FramesWithAndWithoutASave)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
