// A steady frame: 10,000 running tweens and 1,000 updating components. Reports the frame's cost and
// how many heap allocations a frame makes (the goal is none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/tweens/Tweens.h"

namespace {

std::atomic<long long> g_allocations{0};

}  // namespace

// The replaced global operators pair malloc with free; GCC cannot see that they belong together.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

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
        const long long before = g_allocations.load(std::memory_order_relaxed);
        engine.Frame(1.0 / 60.0);
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
        ++frames;
    }
    benchmark::DoNotOptimize(values.data());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["tweens"] = engine.tweens().ActiveCount();
    state.counters["components"] = static_cast<double>(engine.objects().componentCount());
}
BENCHMARK(BM_SteadyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
