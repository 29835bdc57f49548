// The whole game played headless by the built-in player on the shipped content, as
// `hoops --headless --autoplay` plays it: simulated seconds per wall second (run it pinned to one
// core), the built-in player's time per simulated second, the heap allocations of aiming frames and of flight
// frames once the first level is behind, and the CPU time of the frame that changes to the largest shipped
// level (unload, build and boot).
#include <benchmark/benchmark.h>

#include "CountedAllocations.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "app/Autoplayer.h"
#include "app/HeadlessLoop.h"
#include "content/ContentDirectory.h"
#include "content/Scenes.h"
#include "game/BallSystems/Ball.h"
#include "game/BallSystems/BallManager.h"
#include "game/Core/GameScene/GameSceneManager.h"
#include "game/Core/GameScene/LevelManager.h"
#include "game/Core/Save/SimpleSaver.h"
#include "game/PlayerSystems/Player.h"
#include "game/PlayerSystems/PlayerThrow.h"
#include "harness/GameHarness.h"
#include "platform/engine/Engine.h"
#include "platform/input/TouchInput.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneGraph.h"

namespace {

namespace fs = std::filesystem;
using VALMOR::Core::GameScene::GameSceneManager;

// A game on the shipped content as the program finds it, in a fresh data folder, with the program's
// fixed frame and clock and the engine's default screen.
class Game {
public:
    Game()
        : content_(content::ContentDirectory::Resolve(std::nullopt, fs::current_path())),
          harness_(content_, {.width = std::nullopt, .height = std::nullopt}) {
        harness_.Start(content::SceneIndex::kBoot);
        loop_.emplace(harness_.engine());
    }

    platform::Engine& engine() { return harness_.engine(); }
    void Frame() { harness_.Frame(); }
    GameSceneManager* scenes() { return engine().FindObjectOfType<GameSceneManager>(); }

private:
    harness::GameContent content_;
    harness::GameHarness harness_;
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

// The built-in player's own share of the same play: the time of its ticks (planning the throws
// included) per simulated second (run it pinned to one core).
void BM_AutoplayerTicks(benchmark::State& state) {
    platform::Log::SetStderrLevel(platform::LogLevel::Error);
    constexpr double kSimSeconds = 120.0;
    for (auto _ : state) {
        Game game;
        app::Autoplayer bot(1.0, 1);
        const int frames = static_cast<int>(kSimSeconds / app::HeadlessLoop::kFrameSeconds);
        double ticking = 0.0;
        for (int i = 0; i < frames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            bot.Tick(game.engine());
            ticking += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            game.Frame();
        }
        state.SetIterationTime(ticking / game.engine().time().time);
    }
}
BENCHMARK(BM_AutoplayerTicks)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);

// Counts the moments of play of the level's character: a throw started or let go, a ball missed or
// respawned. Subscribed again, between frames, whenever a level brings a new character.
class PlayWatch {
public:
    void Follow(platform::Engine& engine) {
        auto* player = engine.FindObjectOfType<VALMOR::PlayerSystems::Player>();
        if (!player || player == watched_.get()) return;
        watched_ = platform::Ref<VALMOR::PlayerSystems::Player>(player);
        player->PlayerThrow().OnStartedThrow.Subscribe(player, [this] { ++moments_; });
        player->PlayerThrow().OnDoThrow.Subscribe(player, [this](platform::Vector3, float) { ++moments_; });
        player->BallManager().OnBallMissed.Subscribe(player, [this](bool) { ++moments_; });
        player->BallManager().OnBallRespawned.Subscribe(player,
                                                        [this](VALMOR::BallSystems::Ball&) { ++moments_; });
    }
    long long moments() const { return moments_; }

private:
    platform::Ref<VALMOR::PlayerSystems::Player> watched_;
    long long moments_ = 0;
};

// Frames are told apart by the ball: in the hand (aiming) or flying. A steady frame is one in which
// nothing of play happens: no finger goes down or up, no throw starts or lets go, no ball is missed or
// respawned, nothing touches (a collision begins, a trigger is entered or left), no collider is
// switched on or off (an obstacle's volume as it shows up), nothing is created (an obstacle's bird)
// or destroyed, no coins are won, and the ball is the one of the frames before (a thrown, scored
// or new ball, or a level change, ends it). The other frames are classed by the first of these that
// happened in them, and the allocations of each class are counted apart, per frame of the class:
// - level: another level manager (unload, build and boot: allocates by nature);
// - objects: something created or destroyed (an obstacle's bird, a ball replaced);
// - coins: a coin reward (the coin panel's count and punch);
// - throw: a finger down or up, a throw started or let go, a ball missed or respawned, a new ball;
// - score: the ball went through the ring;
// - contact: a collision began, a trigger was entered or left;
// - colliders: a collider switched on or off.
enum class FrameClass { Level, Objects, Coins, Throw, Score, Contact, Colliders, Count };
constexpr const char* kClassNames[] = {"level", "objects", "coins", "throw", "score", "contact", "colliders"};

void BM_AutoplayFrameAllocations(benchmark::State& state) {
    platform::Log::SetStderrLevel(platform::LogLevel::Error);
    for (auto _ : state) {
        Game game;
        app::Autoplayer bot(1.0, 1);
        long long aimingFrames = 0, aimingAllocations = 0;
        long long flightFrames = 0, flightAllocations = 0;
        long long eventFrames = 0, eventAllocations = 0;
        long long classFrames[static_cast<int>(FrameClass::Count)] = {};
        long long classAllocations[static_cast<int>(FrameClass::Count)] = {};
        long long botAimingAllocations = 0;  // the bot's own, planning its throw
        // Warm: the first level is won and the second is being played.
        for (int i = 0; i < 60 * 40; ++i) {
            bot.Tick(game.engine());
            game.Frame();
        }
        PlayWatch watch;
        const VALMOR::BallSystems::Ball* lastBall = nullptr;
        bool lastHeld = false;
        int settling = 0;  // frames left until a new ball has been through a physics step
        for (int i = 0; i < 60 * 90; ++i) {
            platform::Engine& engine = game.engine();
            watch.Follow(engine);
            const long long beforeTick = bench::Allocations();
            bot.Tick(engine);
            const long long tickMade = bench::Allocations() - beforeTick;
            const VALMOR::BallSystems::Ball* ball = CurrentBall(engine);
            const bool held = ball && ball->rb && ball->rb->isKinematic();
            const bool flying = ball && ball->rb && !ball->rb->isKinematic() && !ball->GotInRing();
            const bool scored = ball && ball->GotInRing();
            const bool newBall = ball != lastBall || held != lastHeld;
            if (newBall) settling = 2;
            lastBall = ball;
            lastHeld = held;
            const std::size_t fingers = engine.touch().fingers().size();
            const std::uint64_t contacts = engine.physics().contactChangesDelivered();
            const std::uint64_t attachments = engine.physics().attachmentChanges();
            const std::uint64_t destroyed = engine.objects().DestroyedCount();
            const std::uint64_t created = engine.objects().CreatedCount();
            const long long moments = watch.moments();
            const auto* saver = VALMOR::Core::Save::SimpleSaver::Instance();
            const int coins = saver ? saver->Coins() : 0;
            const void* level = game.scenes() ? game.scenes()->ActiveLevelManager() : nullptr;
            const long long start = bench::Allocations();
            game.Frame();
            const long long made = bench::Allocations() - start;
            const VALMOR::BallSystems::Ball* after = CurrentBall(engine);
            const bool ballChanged =
                settling > 0 || after != ball || !after || after->rb->isKinematic() != held;
            const auto* saverAfter = VALMOR::Core::Save::SimpleSaver::Instance();
            std::optional<FrameClass> happened;
            if ((game.scenes() ? game.scenes()->ActiveLevelManager() : nullptr) != level) {
                happened = FrameClass::Level;
            } else if (engine.objects().DestroyedCount() != destroyed ||
                       engine.objects().CreatedCount() != created) {
                happened = FrameClass::Objects;
            } else if ((saverAfter ? saverAfter->Coins() : 0) != coins) {
                happened = FrameClass::Coins;
            } else if (ballChanged || engine.touch().fingers().size() != fingers ||
                       watch.moments() != moments) {
                happened = FrameClass::Throw;
            } else if (after->GotInRing() != scored) {
                happened = FrameClass::Score;
            } else if (engine.physics().contactChangesDelivered() != contacts) {
                happened = FrameClass::Contact;
            } else if (engine.physics().attachmentChanges() != attachments) {
                happened = FrameClass::Colliders;
            }
            if (settling > 0) --settling;
            if (happened) {
                ++eventFrames;
                eventAllocations += made;
                ++classFrames[static_cast<int>(*happened)];
                classAllocations[static_cast<int>(*happened)] += made;
            } else if (held) {
                ++aimingFrames;
                aimingAllocations += made;
                botAimingAllocations += tickMade;
            } else if (flying) {
                ++flightFrames;
                flightAllocations += made;
            }
        }
        const auto per = [](long long allocations, long long frames) {
            return static_cast<double>(allocations) / static_cast<double>(std::max(1LL, frames));
        };
        state.counters["aiming_frames"] = static_cast<double>(aimingFrames);
        state.counters["aiming_allocs_per_frame"] = per(aimingAllocations, aimingFrames);
        state.counters["bot_aiming_allocs_per_frame"] = per(botAimingAllocations, aimingFrames);
        state.counters["flight_frames"] = static_cast<double>(flightFrames);
        state.counters["flight_allocs_per_frame"] = per(flightAllocations, flightFrames);
        state.counters["event_frames"] = static_cast<double>(eventFrames);
        state.counters["event_allocs_per_frame"] = per(eventAllocations, eventFrames);
        for (int c = 0; c < static_cast<int>(FrameClass::Count); ++c) {
            const std::string name = kClassNames[c];
            state.counters[name + "_frames"] = static_cast<double>(classFrames[c]);
            state.counters[name + "_allocs_per_frame"] = per(classAllocations[c], classFrames[c]);
        }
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
