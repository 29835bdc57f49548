// The whole game played headless by the built-in player on the shipped content, as
// `hoops --headless --autoplay` plays it: simulated seconds per wall second (run it pinned to one
// core), the heap allocations of aiming frames and of flight frames once the first level is behind,
// and the CPU time of the frame that changes to the largest shipped level (unload, build and boot).
#include <benchmark/benchmark.h>

#include "CountedAllocations.h"

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "app/Autoplayer.h"
#include "app/HeadlessLoop.h"
#include "content/ContentDirectory.h"
#include "content/GameSession.h"
#include "content/Scenes.h"
#include "content/Templates.h"
#include "game/BallSystems/Ball.h"
#include "game/BallSystems/BallManager.h"
#include "game/Core/ConfigAssets/ContentLoader.h"
#include "game/Core/GameScene/GameSceneManager.h"
#include "game/Core/GameScene/LevelManager.h"
#include "game/PlayerSystems/Player.h"
#include "platform/di/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"

namespace {

namespace fs = std::filesystem;
using VALMOR::Core::GameScene::GameSceneManager;

// A game on the shipped content in a fresh data folder, with the program's fixed frame and clock.
class Game {
public:
    Game() : dir_(fs::temp_directory_path() / ("hoops-bench-" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        content::RegisterTemplates(library_);
        auto loaded = VALMOR::Core::ConfigAssets::ContentLoader::Load(
            content::ContentDirectory::Resolve(std::nullopt, fs::current_path()), library_);
        if (!loaded.report.ok()) throw std::runtime_error(loaded.report.Text());
        session_.emplace(content::GameSession::Options{dir_, 1}, library_, std::move(*loaded.pack));
        session_->Start(content::SceneIndex::kBoot);
        loop_.emplace(session_->engine());
    }
    ~Game() {
        session_.reset();
        fs::remove_all(dir_);
    }

    platform::Engine& engine() { return session_->engine(); }
    void Frame() {
        engine().Frame(app::HeadlessLoop::kFrameSeconds);
        engine().clock().Advance(app::HeadlessLoop::kFrameSeconds);
    }
    GameSceneManager* scenes() { return engine().FindObjectOfType<GameSceneManager>(); }

private:
    fs::path dir_;
    platform::TemplateLibrary library_;
    std::optional<content::GameSession> session_;
    std::optional<app::HeadlessLoop> loop_;
};

// The current ball of the level's character, or null.
VALMOR::BallSystems::Ball* CurrentBall(platform::Engine& engine) {
    auto* player = engine.FindObjectOfType<VALMOR::PlayerSystems::Player>();
    if (!player) return nullptr;
    auto* manager = dynamic_cast<VALMOR::BallSystems::BallManager*>(&player->BallManager());
    return manager ? manager->CurrentBall() : nullptr;
}

void BM_AutoplaySimulatedSecondsPerWallSecond(benchmark::State& state) {
    platform::Log::SetStderrLevel(platform::LogLevel::Error);
    constexpr double kSimSeconds = 120.0;
    double simulated = 0.0;
    for (auto _ : state) {
        Game game;
        app::Autoplayer bot(1.0, 1);
        const int frames = static_cast<int>(kSimSeconds / app::HeadlessLoop::kFrameSeconds);
        for (int i = 0; i < frames; ++i) {
            bot.Tick(game.engine());
            game.Frame();
        }
        simulated += game.engine().time().time;
    }
    state.counters["sim_seconds_per_wall_second"] =
        benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplaySimulatedSecondsPerWallSecond)->Unit(benchmark::kMillisecond)->UseRealTime();

// Frames are told apart by the ball: in the hand (aiming) or flying. Frames in which a ball is thrown,
// scores, or a level changes are the events of play, not its steady state, and are counted apart.
void BM_AutoplayFrameAllocations(benchmark::State& state) {
    platform::Log::SetStderrLevel(platform::LogLevel::Error);
    for (auto _ : state) {
        Game game;
        app::Autoplayer bot(1.0, 1);
        long long aimingFrames = 0, aimingAllocating = 0, aimingAllocations = 0;
        long long flightFrames = 0, flightAllocating = 0, flightAllocations = 0;
        // Warm: the first level is won and the second is being played.
        for (int i = 0; i < 60 * 40; ++i) {
            bot.Tick(game.engine());
            game.Frame();
        }
        for (int i = 0; i < 60 * 90; ++i) {
            bot.Tick(game.engine());
            const VALMOR::BallSystems::Ball* before = CurrentBall(game.engine());
            const bool held = before && before->rb && before->rb->isKinematic();
            const bool flying = before && before->rb && !before->rb->isKinematic() && !before->GotInRing();
            const bool scoredBefore = before && before->GotInRing();
            const long long start = bench::Allocations();
            game.Frame();
            const long long made = bench::Allocations() - start;
            const VALMOR::BallSystems::Ball* after = CurrentBall(game.engine());
            const bool same = after == before && after && after->rb && after->rb->isKinematic() == held &&
                              after->GotInRing() == scoredBefore;
            if (!same) continue;
            if (held) {
                ++aimingFrames;
                aimingAllocating += made > 0;
                aimingAllocations += made;
            } else if (flying) {
                ++flightFrames;
                flightAllocating += made > 0;
                flightAllocations += made;
            }
        }
        state.counters["aiming_frames"] = static_cast<double>(aimingFrames);
        state.counters["aiming_allocs_per_frame"] =
            static_cast<double>(aimingAllocations) / static_cast<double>(std::max(1LL, aimingFrames));
        state.counters["aiming_frames_allocating"] = static_cast<double>(aimingAllocating);
        state.counters["flight_frames"] = static_cast<double>(flightFrames);
        state.counters["flight_allocs_per_frame"] =
            static_cast<double>(flightAllocations) / static_cast<double>(std::max(1LL, flightFrames));
        state.counters["flight_frames_allocating"] = static_cast<double>(flightAllocating);
    }
}
BENCHMARK(BM_AutoplayFrameAllocations)->Unit(benchmark::kMillisecond)->Iterations(1);

// The largest shipped level (the fifth: four steps) loaded again and again; the frame that unloads the
// old instance and builds and boots the new one is timed in CPU time.
void BM_LevelChangeToTheLargestLevel(benchmark::State& state) {
    platform::Log::SetStderrLevel(platform::LogLevel::Error);
    Game game;
    for (int i = 0; i < 120; ++i) game.Frame();
    constexpr int kLargest = 4;
    for (auto _ : state) {
        VALMOR::Core::GameScene::LevelManager* old = game.scenes()->ActiveLevelManager();
        const platform::Ref<VALMOR::Core::GameScene::LevelManager> previous(old);
        game.scenes()->LoadLevel(kLargest);
        double longest = 0.0;
        for (int i = 0; i < 600; ++i) {
            const std::clock_t start = std::clock();
            game.Frame();
            const double cpu = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
            longest = std::max(longest, cpu);
            VALMOR::Core::GameScene::LevelManager* now = game.scenes()->ActiveLevelManager();
            if (now && !(previous == now) && now->LevelIndex() == kLargest) break;
        }
        state.SetIterationTime(longest);
        for (int i = 0; i < 90; ++i) game.Frame();  // the fade out, before the next change
    }
}
BENCHMARK(BM_LevelChangeToTheLargestLevel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
