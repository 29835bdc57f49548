#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/animation/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/camera/VirtualCameraRegistry.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/Time.h"
#include "platform/haptics/Haptics.h"
#include "platform/input/TouchInput.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/random/Random.h"
#include "platform/render/DrawableRegistry.h"
#include "platform/routines/AsyncOperation.h"
#include "platform/routines/RoutineFailure.h"
#include "platform/routines/Routines.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneGraph.h"
#include "platform/scene/SceneManager.h"
#include "platform/screen/Screen.h"
#include "platform/time/DeviceClock.h"
#include "platform/tweens/Tweens.h"

namespace platform {

struct EngineOptions {
    std::uint32_t seed = 1;
};

// The game loop of one run. Frame(realSeconds) runs, in order:
//   1. pending scene load, then input systems (finger state, finger-down events);
//   2. fixed steps of Time::kFixedDeltaTime while the scaled-time accumulator holds one (at most
//      Time::kMaxFixedStepsPerFrame): pending Starts, FixedUpdate, physics systems (contact and
//      trigger callbacks), routines waiting for the next physics step;
//   3. pending Starts, Update;
//   4. asynchronous operations of earlier frames complete; routines waiting for the next frame,
//      for time or for an operation resume;
//   5. tweens and delayed calls;
//   6. animation systems;
//   7. LateUpdate;
//   8. render systems;
//   9. objects marked for destruction are destroyed.
// A routine that failed in these steps, or between frames, is thrown out of Frame after step 9, the
// frame complete, so that it fails the test or the headless run; further failures before it is
// thrown are logged as errors. The window catches it, and play goes on without that routine.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // realSeconds is the wall time since the previous frame, clamped to Time::kMaxFrameTime.
    void Frame(double realSeconds);

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    SceneGraph& objects() { return graph_; }
    SceneManager& scenes() { return scenes_; }
    Routines& routines() { return routines_; }
    Tweens& tweens() { return tweens_; }
    VirtualCameraRegistry& virtualCameras() { return virtualCameras_; }
    DrawableRegistry& drawables() { return drawables_; }
    Random& random() { return random_; }
    DeviceClock& clock() { return clock_; }
    AnimationSystem& animation() { return animation_; }
    PhysicsWorld& physics() { return physics_; }
    AudioSystem& audio() { return audio_; }
    Haptics& haptics() { return haptics_; }
    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }
    TouchInput& touch() { return touch_; }
    Keyboard& keyboard() { return touch_.keyboard(); }

    GameObject& CreateObject(std::string name, Transform* parent = nullptr) {
        return graph_.Create(std::move(name), parent);
    }
    void Destroy(GameObject& object) { graph_.Destroy(object); }
    void Destroy(Component& component) { graph_.Destroy(component); }

    // First component of type T on an active object of any loaded scene, in creation order.
    template <class T>
    T* FindObjectOfType() const;

    // Frees what no scene uses any more; completes at the next frame.
    AsyncOperation ReleaseUnusedAssets();

    // Systems are not owned; they must outlive the engine or be removed first.
    void AddSystem(EngineSystem& system);
    void RemoveSystem(EngineSystem& system);

private:
    void RunFixedSteps(float scaledDelta);
    void CompleteOperations();
    void OnRoutineFailure(RoutineFailure failure);
    void RaiseRoutineFailure();

    Time time_;
    DeviceClock clock_;
    Random random_;
    std::vector<EngineSystem*> systems_;
    struct PendingOperation {
        AsyncOperation operation;
        int frame;
    };
    std::vector<PendingOperation> operations_;
    double accumulator_ = 0.0;
    std::uint64_t destroyedSeen_ = 0;  // the graph's DestroyedCount at the last tween sweep
    std::optional<RoutineFailure> unraisedFailure_;
    Routines routines_;
    Tweens tweens_;
    // Before graph_: virtual cameras leave it when their objects are torn down.
    VirtualCameraRegistry virtualCameras_;
    // Before graph_: renderers, cameras, lights and fog layers leave it when their objects are torn down.
    DrawableRegistry drawables_;
    // Before graph_: OnDestroy may still play a sound or a pulse.
    AudioSystem audio_{time_};
    Haptics haptics_{time_};
    // Before touch_, which turns window positions into its pixels.
    Screen screen_;
    // Before graph_: fingers stay valid for components until they are destroyed.
    TouchInput touch_{screen_};
    // Before graph_: animators leave it when their objects are torn down.
    AnimationSystem animation_;
    // Before graph_: colliders and bodies leave it when their objects are torn down.
    PhysicsWorld physics_;
    // Declared last so it is torn down first: OnDestroy may still use routines and tweens.
    SceneGraph graph_;
    SceneManager scenes_;
};

template <class T>
T* Engine::FindObjectOfType() const {
    for (const auto& object : graph_.objects()) {
        if (!object->activeInHierarchy() || object->IsPendingDestroy()) continue;
        if (T* found = object->template GetComponent<T>()) return found;
    }
    return nullptr;
}

}  // namespace platform
