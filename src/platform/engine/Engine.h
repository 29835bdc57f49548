#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Time.h"
#include "platform/routines/RoutineFailure.h"

namespace platform {

class AnimationSystem;
class AsyncOperation;
class AudioSystem;
class CanvasRegistry;
class Component;
class DeviceClock;
class DrawableRegistry;
class EngineSystem;
class GameObject;
class Haptics;
class Keyboard;
class PhysicsWorld;
class Random;
class Routines;
class SceneGraph;
class SceneManager;
class Screen;
class TouchInput;
class Transform;
class Tweens;
class VirtualCameraRegistry;

template <class T>
T* ComponentCast(Component* component);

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
//   9. objects marked for destruction are destroyed;
//  10. end-of-frame systems (the frame's saves are written).
// A routine that failed in these steps, or between frames, is thrown out of Frame after step 10, the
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
    // Each system lives as long as the engine; only its header is needed to use it.
    SceneGraph& objects() { return *graph_; }
    SceneManager& scenes() { return *scenes_; }
    Routines& routines() { return *routines_; }
    Tweens& tweens() { return *tweens_; }
    VirtualCameraRegistry& virtualCameras() { return *virtualCameras_; }
    DrawableRegistry& drawables() { return *drawables_; }
    CanvasRegistry& canvases() { return *canvases_; }
    Random& random() { return *random_; }
    DeviceClock& clock() { return *clock_; }
    AnimationSystem& animation() { return *animation_; }
    PhysicsWorld& physics() { return *physics_; }
    AudioSystem& audio() { return *audio_; }
    Haptics& haptics() { return *haptics_; }
    Screen& screen() { return *screen_; }
    const Screen& screen() const { return *screen_; }
    TouchInput& touch() { return *touch_; }
    Keyboard& keyboard();

    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    // First component of type T on an active object of any loaded scene, in creation order.
    template <class T>
    T* FindObjectOfType() const;

    // Frees what no scene uses any more; completes at the next frame.
    AsyncOperation ReleaseUnusedAssets();

    // Systems are not owned; they must outlive the engine or be removed first.
    void AddSystem(EngineSystem& system);
    void RemoveSystem(EngineSystem& system);

private:
    struct PendingOperation;

    // The first component on an active object, in creation order, that `matches` accepts.
    Component* FindComponent(bool (*matches)(Component&)) const;
    void RunFixedSteps(float scaledDelta);
    void CompleteOperations();
    void OnRoutineFailure(RoutineFailure failure);
    void RaiseRoutineFailure();

    Time time_;
    std::unique_ptr<DeviceClock> clock_;
    std::unique_ptr<Random> random_;
    std::vector<EngineSystem*> systems_;
    std::vector<PendingOperation> operations_;
    double accumulator_ = 0.0;
    std::uint64_t destroyedSeen_ = 0;  // the graph's DestroyedCount at the last tween sweep
    std::optional<RoutineFailure> unraisedFailure_;
    std::unique_ptr<Routines> routines_;
    std::unique_ptr<Tweens> tweens_;
    // Before graph_: virtual cameras leave it when their objects are torn down.
    std::unique_ptr<VirtualCameraRegistry> virtualCameras_;
    // Before graph_: renderers, cameras, lights and fog layers leave it when their objects are torn down.
    std::unique_ptr<DrawableRegistry> drawables_;
    // Before graph_: canvases leave it when their objects are torn down.
    std::unique_ptr<CanvasRegistry> canvases_;
    // Before graph_: OnDestroy may still play a sound or a pulse.
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<Haptics> haptics_;
    // Before touch_, which turns window positions into its pixels.
    std::unique_ptr<Screen> screen_;
    // Before graph_: fingers stay valid for components until they are destroyed.
    std::unique_ptr<TouchInput> touch_;
    // Before graph_: animators leave it when their objects are torn down.
    std::unique_ptr<AnimationSystem> animation_;
    // Before graph_: colliders and bodies leave it when their objects are torn down.
    std::unique_ptr<PhysicsWorld> physics_;
    // Declared last so it is torn down first: OnDestroy may still use routines and tweens.
    std::unique_ptr<SceneGraph> graph_;
    std::unique_ptr<SceneManager> scenes_;
};

// Through FindComponent, so that this header needs no scene header: T's own header brings Component.
template <class T>
T* Engine::FindObjectOfType() const {
    Component* found = FindComponent([](Component& c) { return ComponentCast<T>(&c) != nullptr; });
    return found ? ComponentCast<T>(found) : nullptr;
}

}  // namespace platform
