// The engine's hot paths. A steady frame: 10,000 running tweens and 1,000 updating components, with
// the frame's cost and how many heap allocations it makes (the goal is none); the tween pass of that
// frame alone; the unload of a level whose components run routines; dereferencing checked refs.
#include <benchmark/benchmark.h>

#include "CountedAllocations.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/routines/Routine.h"
#include "platform/routines/Routines.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneGraph.h"
#include "platform/scene/Transform.h"
#include "platform/tweens/Tweens.h"

namespace {

// Moves its object a little every frame, like a typical gameplay component.
class Drifter : public platform::Component {
protected:
    void Update() override {
        platform::Transform& t = transform();
        t.SetLocalPosition(t.localPosition() + platform::Vector3(0.0f, engine().time().deltaTime, 0.0f));
    }
};

void BM_SteadyFrame(benchmark::State& state) {
    constexpr int kComponents = 1000;
    constexpr int kTweens = 10000;
    platform::Engine engine;
    std::vector<float> values(kTweens, 0.0f);
    std::vector<platform::GameObject*> objects;
    for (int i = 0; i < kComponents; ++i) {
        platform::GameObject& object = engine.CreateObject("drifter");
        object.AddComponent<Drifter>();
        objects.push_back(&object);
    }
    for (int i = 0; i < kTweens; ++i) {
        float* value = &values[static_cast<std::size_t>(i)];
        engine.tweens()
            .To(
                *objects[static_cast<std::size_t>(i % kComponents)], [value] { return *value; },
                [value](float v) { *value = v; }, 1.0f, 0.5f + 0.0001f * static_cast<float>(i))
            .SetLoops(-1, platform::LoopType::Yoyo);
    }
    // Warm up: Start calls, first tween updates, buffers grown to their working size.
    for (int i = 0; i < 10; ++i) engine.Frame(1.0 / 60.0);

    long long allocations = 0;
    long long frames = 0;
    for (auto _ : state) {
        const long long before = bench::Allocations();
        engine.Frame(1.0 / 60.0);
        allocations += bench::Allocations() - before;
        ++frames;
    }
    benchmark::DoNotOptimize(values.data());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["tweens"] = engine.tweens().ActiveCount();
    state.counters["components"] = static_cast<double>(engine.objects().componentCount());
}
BENCHMARK(BM_SteadyFrame)->Unit(benchmark::kMicrosecond);

// The tween update and the end-of-frame clean-up of the steady frame's 10,000 tweens, nothing else.
void BM_TweenPass(benchmark::State& state) {
    constexpr int kObjects = 1000;
    constexpr int kTweens = 10000;
    platform::Engine engine;
    std::vector<float> values(kTweens, 0.0f);
    std::vector<platform::GameObject*> objects;
    for (int i = 0; i < kObjects; ++i) objects.push_back(&engine.CreateObject("linked"));
    platform::Tweens& tweens = engine.tweens();
    for (int i = 0; i < kTweens; ++i) {
        float* value = &values[static_cast<std::size_t>(i)];
        tweens
            .To(
                *objects[static_cast<std::size_t>(i % kObjects)], [value] { return *value; },
                [value](float v) { *value = v; }, 1.0f, 0.5f + 0.0001f * static_cast<float>(i))
            .SetLoops(-1, platform::LoopType::Yoyo);
    }
    engine.Frame(1.0 / 60.0);
    for (auto _ : state) {
        tweens.Update();
        tweens.RemoveDead(false);
    }
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_TweenPass)->Unit(benchmark::kMicrosecond);

// Runs a few routines for as long as it lives, like a component with its loops and timers.
class Busy : public platform::Component {
public:
    platform::Routine Forever() {
        for (;;) co_await platform::NextFrame{};
    }
    platform::Routine Nested() { co_await Forever(); }

protected:
    void Awake() override {
        for (int i = 0; i < 3; ++i) StartRoutine(Forever());
        StartRoutine(Nested());
    }
};

// A level of N components with 4 routines each (5 slots) is destroyed: the frame that removes it.
void BM_UnloadLevelWithRoutines(benchmark::State& state) {
    const auto components = static_cast<int>(state.range(0));
    platform::Engine engine;
    engine.Frame(1.0 / 60.0);
    for (auto _ : state) {
        state.PauseTiming();
        platform::GameObject& level = engine.CreateObject("level");
        for (int i = 0; i < components; ++i) {
            engine.CreateObject("busy", &level.transform()).AddComponent<Busy>();
        }
        engine.Frame(1.0 / 60.0);
        state.ResumeTiming();
        engine.Destroy(level);
        engine.Frame(1.0 / 60.0);
    }
    state.counters["routines_left"] = static_cast<double>(engine.routines().RunningCount());
}
BENCHMARK(BM_UnloadLevelWithRoutines)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

// Reading through checked refs: the liveness check on every use.
void BM_RefDereference(benchmark::State& state) {
    constexpr int kRefs = 1000;
    platform::Engine engine;
    std::vector<platform::Ref<Drifter>> refs;
    for (int i = 0; i < kRefs; ++i) refs.emplace_back(engine.CreateObject("drifter").AddComponent<Drifter>());
    for (auto _ : state) {
        int enabled = 0;
        for (const platform::Ref<Drifter>& ref : refs) enabled += ref->enabled() ? 1 : 0;
        benchmark::DoNotOptimize(enabled);
    }
    state.SetItemsProcessed(state.iterations() * kRefs);
}
BENCHMARK(BM_RefDereference);

}  // namespace

BENCHMARK_MAIN();
