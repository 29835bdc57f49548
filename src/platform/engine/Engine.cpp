/*
 * Owns the platform's subsystems and advances them one frame at a time. Frame turns real seconds
 * into clamped and scaled time, then takes scene loading, input, fixed steps, updates, routines,
 * tweens, animation, rendering and destruction in a fixed order. Registered systems are called at
 * several of these points, in the order they were added. A routine failure is held until the
 * frame's work is done and thrown from its end.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/animation/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/camera/VirtualCameraRegistry.h"
#include "platform/engine/EngineSystem.h"
#include "platform/haptics/Haptics.h"
#include "platform/input/TouchInput.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/random/Random.h"
#include "platform/render/DrawableRegistry.h"
#include "platform/routines/AsyncOperation.h"
#include "platform/routines/Routines.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneGraph.h"
#include "platform/scene/SceneManager.h"
#include "platform/screen/Screen.h"
#include "platform/time/DeviceClock.h"
#include "platform/tweens/Tweens.h"
#include "platform/ui/CanvasRegistry.h"

namespace platform {

namespace {
// Guards against an accumulator a rounding error short of a whole step.
constexpr double kStepEpsilon = 1e-9;
}  // namespace

struct Engine::PendingOperation {
    AsyncOperation operation;
    int frame;
};

// Members initialise in their declaration order, not in the order of this list, so screen_ must be
// declared before touch_, which is built from *screen_.
Engine::Engine(EngineOptions options)
    : clock_(std::make_unique<DeviceClock>()),
      random_(std::make_unique<Random>(options.seed)),
      routines_(std::make_unique<Routines>(time_)),
      tweens_(std::make_unique<Tweens>(time_)),
      virtualCameras_(std::make_unique<VirtualCameraRegistry>()),
      drawables_(std::make_unique<DrawableRegistry>()),
      canvases_(std::make_unique<CanvasRegistry>()),
      audio_(std::make_unique<AudioSystem>(time_)),
      haptics_(std::make_unique<Haptics>(time_)),
      screen_(std::make_unique<Screen>()),
      touch_(std::make_unique<TouchInput>(*screen_)),
      animation_(std::make_unique<AnimationSystem>()),
      physics_(std::make_unique<PhysicsWorld>()),
      graph_(std::make_unique<SceneGraph>(*this)),
      scenes_(std::make_unique<SceneManager>(*this)) {
    // A component that stops takes its routines with it, so none resumes on its behalf afterwards.
    graph_->SetComponentStoppedHandler([this](Component& c) { routines_->StopAll(c); });
    routines_->SetFailureHandler([this](RoutineFailure failure) { OnRoutineFailure(std::move(failure)); });
    AddSystem(*touch_);
    AddSystem(*animation_);
    AddSystem(*physics_);
}

Engine::~Engine() {
    // The objects go first, while every system they may call from OnDestroy is still there.
    graph_->DestroyAll();
    // Failed after the last frame: there is no Frame left to throw it.
    if (unraisedFailure_) Log::Error(unraisedFailure_->what());
}

Keyboard& Engine::keyboard() {
    return touch_->keyboard();
}

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
    return graph_->Create(std::move(name), parent);
}

void Engine::Destroy(GameObject& object) {
    graph_->Destroy(object);
}

void Engine::Destroy(Component& component) {
    graph_->Destroy(component);
}

// Returns the first match in the graph's object order, skipping inactive objects and those
// awaiting destruction.
Component* Engine::FindComponent(bool (*matches)(Component&)) const {
    for (const auto& object : graph_->objects()) {
        if (!object->activeInHierarchy() || object->IsPendingDestroy()) continue;
        for (const auto& component : object->components()) {
            if (matches(*component)) return component.get();
        }
    }
    return nullptr;
}

// Adding a system twice has no effect, so it gets one call per phase. The constructor adds touch,
// animation and physics, which therefore run before systems added later.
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
        // An operation queued in frame 7 is kept for the rest of that frame (7 >= 7) and completes
        // in frame 8, so its caller has time to attach to it.
        if (p.frame >= time_.frameCount) return false;
        due.push_back(p);
        return true;
    });
    // Completed only after the erase has finished, since a callback that queues another operation
    // changes operations_.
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
        // Code called during the step reads the step length from deltaTime; the frame's own value
        // is put back after each step for the updates that follow.
        time_.deltaTime = Time::kFixedDeltaTime;
        graph_->RunPendingStarts();
        graph_->FixedUpdate();
        for (EngineSystem* system : systems_) system->PhysicsStep(*this, Time::kFixedDeltaTime);
        routines_->ResumeFixedStep();
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
    }
    // Time beyond the step cap is dropped rather than carried into a spiral of catch-up frames.
    if (accumulator_ >= Time::kFixedDeltaTime) accumulator_ = std::fmod(accumulator_, Time::kFixedDeltaTime);
    // The epsilon can let a step run on slightly too little time, which leaves a tiny negative
    // remainder.
    if (accumulator_ < 0.0) accumulator_ = 0.0;
    time_.fixedStepFraction = static_cast<float>(accumulator_ / Time::kFixedDeltaTime);
}

void Engine::Frame(double realSeconds) {
    // Negative input counts as zero, and a long stall is cut to kMaxFrameTime before it reaches
    // any clock.
    const float raw =
        static_cast<float>(std::clamp(realSeconds, 0.0, static_cast<double>(Time::kMaxFrameTime)));
    // A timeScale of 0 stops scaled time while unscaledTime goes on; a negative one acts as 0, so
    // time does not run backwards.
    const float scaled = raw * std::max(time_.timeScale, 0.0f);
    ++time_.frameCount;
    time_.unscaledDeltaTime = raw;
    time_.deltaTime = scaled;
    time_.unscaledTime += raw;
    time_.time += scaled;

    scenes_->ProcessPendingLoad();
    for (EngineSystem* system : systems_) system->Input(*this);

    RunFixedSteps(scaled);

    // Needed again although each fixed step does this: a short frame may run no step at all, and a
    // step may itself create components.
    graph_->RunPendingStarts();
    graph_->Update();

    CompleteOperations();
    routines_->ResumeFrame();

    tweens_->Update();

    for (EngineSystem* system : systems_) system->Animate(*this, time_.deltaTime);

    graph_->LateUpdate();

    for (EngineSystem* system : systems_) system->Render(*this);

    graph_->DestroyPending();
    const std::uint64_t destroyed = graph_->DestroyedCount();
    // The count is compared with the one from the previous frame, so objects destroyed at any
    // point since then are noticed, not just those destroyed by the line above.
    tweens_->RemoveDead(destroyed != destroyedSeen_);
    destroyedSeen_ = destroyed;

    for (EngineSystem* system : systems_) system->EndFrame(*this);

    // Comes last, so a caller that catches the failure and goes on has a completed frame behind
    // it.
    RaiseRoutineFailure();
}

void Engine::OnRoutineFailure(RoutineFailure failure) {
    // The first failure is kept for throwing; others that arrive before it is raised are only
    // logged.
    if (!unraisedFailure_) {
        unraisedFailure_ = std::move(failure);
    } else {
        Log::Error(failure.what());
    }
}

void Engine::RaiseRoutineFailure() {
    if (!unraisedFailure_) return;
    RoutineFailure failure = std::move(*unraisedFailure_);
    // Moving the failure out does not empty the holder; without the reset the next Frame would
    // throw again.
    unraisedFailure_.reset();
    throw failure;
}

}  // namespace platform
