// The engine's hot paths. A steady frame: 10,000 running tweens and 1,000 updating components, with
// the frame's cost and how many heap allocations it makes (the goal is none); the tween pass of that
// frame alone; the unload of a level whose components run routines; dereferencing checked refs; the
// UI raycast of a finger down in a busy scene; world poses below a moving transform; component
// lookups.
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
#include "platform/screen/Screen.h"
#include "platform/tweens/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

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

// Sits on an object and does nothing, like the colliders and renderers of a level.
class Inert : public platform::Component {};
class OtherInert : public platform::Component {};
class LastInert final : public platform::Component {};

// A finger's UI raycast in a level of 1,000 objects of 3 components each, under a HUD of 20 images.
void BM_RaycastInBusyScene(benchmark::State& state) {
    platform::Engine engine;
    engine.screen().SetSize(1080, 1920);
    for (int i = 0; i < 1000; ++i) {
        platform::GameObject& object = engine.CreateObject("prop");
        object.AddComponent<Inert>();
        object.AddComponent<OtherInert>();
        object.AddComponent<Inert>();
    }
    platform::GameObject& hud = engine.CreateObject("HUD");
    hud.AddComponent<platform::Canvas>();
    for (int i = 0; i < 20; ++i) {
        platform::GameObject& element = engine.CreateObject("element", &hud.transform());
        platform::RectTransform& layout = element.AddComponent<platform::RectTransform>();
        layout.anchorMin = layout.anchorMax = layout.pivot = {0.0f, 0.0f};
        layout.anchoredPosition = {50.0f * static_cast<float>(i), 0.0f};
        layout.sizeDelta = {40.0f, 40.0f};
        element.AddComponent<platform::Image>();
    }
    const platform::EventSystem& events =
        engine.CreateObject("EventSystem").AddComponent<platform::EventSystem>();
    engine.Frame(1.0 / 60.0);
    for (auto _ : state) benchmark::DoNotOptimize(events.Raycast({960.0f, 20.0f}));
}
BENCHMARK(BM_RaycastInBusyScene)->Unit(benchmark::kMicrosecond);

// A chain of 8 transforms whose root moves every time; the leaf's world position is read.
void BM_WorldPoseBelowAMovingRoot(benchmark::State& state) {
    platform::Engine engine;
    platform::Transform* leaf = &engine.CreateObject("root").transform();
    platform::Transform& root = *leaf;
    for (int i = 0; i < 7; ++i) {
        leaf = &engine.CreateObject("link", leaf).transform();
        leaf->SetLocalPosition({0.0f, 1.0f, 0.5f});
        leaf->SetLocalEulerAngles({10.0f, 20.0f, 30.0f});
        leaf->SetLocalScale({1.0f, 1.1f, 0.9f});
    }
    float x = 0.0f;
    for (auto _ : state) {
        x += 0.001f;
        root.SetLocalPosition({x, 0.0f, 0.0f});
        benchmark::DoNotOptimize(leaf->position());
    }
}
BENCHMARK(BM_WorldPoseBelowAMovingRoot);

// GetComponent on an object of 6 components: the last (of a final type), and one it does not have.
void BM_GetComponent(benchmark::State& state) {
    platform::Engine engine;
    platform::GameObject& object = engine.CreateObject("object");
    for (int i = 0; i < 5; ++i) object.AddComponent<Inert>();
    object.AddComponent<LastInert>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(object.GetComponent<LastInert>());
        benchmark::DoNotOptimize(object.GetComponent<platform::Canvas>());
    }
}
BENCHMARK(BM_GetComponent);

}  // namespace

BENCHMARK_MAIN();
