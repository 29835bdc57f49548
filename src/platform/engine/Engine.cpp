#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/log/Log.h"

namespace platform {

namespace {
// Guards against an accumulator a rounding error short of a whole step.
constexpr double kStepEpsilon = 1e-9;
}  // namespace

Engine::Engine(EngineOptions options)
    : random_(options.seed), routines_(time_), tweens_(time_), graph_(*this), scenes_(*this) {
    graph_.SetComponentStoppedHandler([this](Component& c) { routines_.StopAll(c); });
    routines_.SetFailureHandler([this](RoutineFailure failure) { OnRoutineFailure(std::move(failure)); });
    AddSystem(touch_);
    AddSystem(animation_);
    AddSystem(physics_);
}

Engine::~Engine() {
    // Failed after the last frame: there is no Frame left to throw it.
    if (unraisedFailure_) Log::Error(unraisedFailure_->what());
}

void Engine::AddSystem(EngineSystem& system) {
    if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) systems_.push_back(&system);
}

void Engine::RemoveSystem(EngineSystem& system) {
    std::erase(systems_, &system);
}

AsyncOperation Engine::ReleaseUnusedAssets() {
    AsyncOperation op = AsyncOperation::Create();
    operations_.push_back({op, time_.frameCount});
    return op;
}

void Engine::CompleteOperations() {
    if (operations_.empty()) return;
    // Completion callbacks may queue new operations; those wait for the next frame.
    std::vector<PendingOperation> due;
    std::erase_if(operations_, [&](const PendingOperation& p) {
        if (p.frame >= time_.frameCount) return false;
        due.push_back(p);
        return true;
    });
    for (auto& p : due) p.operation.Complete();
}

void Engine::RunFixedSteps(float scaledDelta) {
    accumulator_ += scaledDelta;
    const float frameDelta = time_.deltaTime;
    int steps = 0;
    while (accumulator_ + kStepEpsilon >= Time::kFixedDeltaTime && steps < Time::kMaxFixedStepsPerFrame) {
        accumulator_ -= Time::kFixedDeltaTime;
        ++steps;
        time_.fixedTime += Time::kFixedDeltaTime;
        time_.inFixedStep = true;
        time_.deltaTime = Time::kFixedDeltaTime;
        graph_.RunPendingStarts();
        graph_.FixedUpdate();
        for (EngineSystem* system : systems_) system->PhysicsStep(*this, Time::kFixedDeltaTime);
        routines_.ResumeFixedStep();
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
    }
    // Time beyond the step cap is dropped rather than carried into a spiral of catch-up frames.
    if (accumulator_ >= Time::kFixedDeltaTime) accumulator_ = std::fmod(accumulator_, Time::kFixedDeltaTime);
    if (accumulator_ < 0.0) accumulator_ = 0.0;
    time_.fixedStepFraction = static_cast<float>(accumulator_ / Time::kFixedDeltaTime);
}

void Engine::Frame(double realSeconds) {
    const float raw =
        static_cast<float>(std::clamp(realSeconds, 0.0, static_cast<double>(Time::kMaxFrameTime)));
    const float scaled = raw * std::max(time_.timeScale, 0.0f);
    ++time_.frameCount;
    time_.unscaledDeltaTime = raw;
    time_.deltaTime = scaled;
    time_.unscaledTime += raw;
    time_.time += scaled;

    scenes_.ProcessPendingLoad();
    for (EngineSystem* system : systems_) system->Input(*this);

    RunFixedSteps(scaled);

    graph_.RunPendingStarts();
    graph_.Update();

    CompleteOperations();
    routines_.ResumeFrame();

    tweens_.Update();

    for (EngineSystem* system : systems_) system->Animate(*this, time_.deltaTime);

    graph_.LateUpdate();

    for (EngineSystem* system : systems_) system->Render(*this);

    graph_.DestroyPending();
    const std::uint64_t destroyed = graph_.DestroyedCount();
    tweens_.RemoveDead(destroyed != destroyedSeen_);
    destroyedSeen_ = destroyed;

    RaiseRoutineFailure();
}

void Engine::OnRoutineFailure(RoutineFailure failure) {
    if (!unraisedFailure_) {
        unraisedFailure_ = std::move(failure);
    } else {
        Log::Error(failure.what());
    }
}

void Engine::RaiseRoutineFailure() {
    if (!unraisedFailure_) return;
    RoutineFailure failure = std::move(*unraisedFailure_);
    unraisedFailure_.reset();
    throw failure;
}

}  // namespace platform
