#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Component;
class Engine;
class GameObject;
class Transform;

// Owns every scene object and runs the component lifecycle. Objects are only removed at the end of a
// frame (DestroyPending), so the per-frame loops can iterate by index while components are added.
//
// Each update phase walks only the components whose type overrides its hook, in creation order;
// Start walks only components that became active and enabled since the last pass. A steady frame
// therefore costs nothing for components that merely sit in the scene (colliders, renderers).
class SceneGraph {
public:
    explicit SceneGraph(Engine& engine);
    ~SceneGraph();
    SceneGraph(const SceneGraph&) = delete;
    SceneGraph& operator=(const SceneGraph&) = delete;

    Engine& engine() const { return *engine_; }
    // Tears every object down now in a defined order: each gets its OnDisable / OnDestroy, roots in
    // creation order. The engine calls it while all its systems still stand, since a component's
    // OnDestroy may reach any of them (this graph included) through the engine.
    void DestroyAll();

    // A new active root object in the active scene, or a child of `parent` (in the parent's scene).
    GameObject& Create(std::string name, Transform* parent = nullptr);
    // Marks the object and its children; they go at the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Destroys everything marked so far: OnDisable and OnDestroy, children before parents.
    void DestroyPending();
    // Objects destroyed since the graph was made; a change tells that some links may have died.
    std::uint64_t DestroyedCount() const { return destroyed_; }
    // Objects created since the graph was made.
    std::uint64_t CreatedCount() const { return created_; }
    // Marks every object of the given scene (all loaded scenes but the persistent one for -2).
    void DestroyScene(int sceneId);
    static constexpr int kAllScenes = -2;

    // Construction batches: components added while one is open are woken (Awake, OnEnable) when that
    // batch ends, after whatever injection the builder does in between. Batches nest.
    void BeginConstruction();
    void EndConstruction();
    // Drops the innermost batch without waking it (a builder failed half-way).
    void AbandonConstruction();

    // Scoped batch: ends (and wakes) when it goes; if it goes because of an exception, the half-built
    // components are left asleep instead.
    class ConstructionBatch {
    public:
        explicit ConstructionBatch(SceneGraph& graph);
        ~ConstructionBatch();
        ConstructionBatch(const ConstructionBatch&) = delete;
        ConstructionBatch& operator=(const ConstructionBatch&) = delete;

    private:
        SceneGraph* graph_;
        int exceptions_;
    };

    // Start of every component that became active and enabled since the last pass; one that a
    // Start enables or adds starts in the same pass.
    void RunPendingStarts();
    // Each phase visits the started, active and enabled components whose type overrides its hook;
    // one added during a pass is visited from the next pass on.
    void FixedUpdate();
    void Update();
    void LateUpdate();

    int activeSceneId() const { return activeSceneId_; }
    void SetActiveScene(int sceneId) { activeSceneId_ = sceneId; }

    // Live objects (not yet destroyed), in creation order.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // Live components (not yet destroyed).
    std::size_t componentCount() const { return componentCount_; }

    // Called by the engine's routine scheduler and others when a component stops being usable.
    void SetComponentStoppedHandler(std::function<void(Component&)> handler);

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    void OnComponentAttached(Component& component);
    void Wake(Component& component);
    void SetEnabled(Component& component, bool enabled);
    void RefreshActivity(GameObject& object);
    void DeliverEnable(Component& component);
    void DeliverDisable(Component& component);
    void MarkDestroy(GameObject& object);
    void DestroyNow(GameObject& object);
    void MoveToScene(GameObject& object, int sceneId);
    void DestroyNow(Component& component);
    template <void (Component::*Hook)()>
    static void RunPhase(const std::vector<Component*>& members);

    Engine* engine_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    // Per phase, the components whose type overrides the hook, in creation order. Destroyed ones
    // stay (skipped) until the end of the frame.
    std::vector<Component*> fixedUpdates_;
    std::vector<Component*> updates_;
    std::vector<Component*> lateUpdates_;
    // Entered on OnEnable while not started (Component::startQueued_); emptied by each pass.
    std::vector<Component*> pendingStarts_;
    std::size_t componentCount_ = 0;
    std::vector<std::vector<Component*>> construction_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<GameObject*> destroyingObjects_;
    std::vector<Component*> destroyingComponents_;
    std::vector<GameObject*> touched_;  // objects that lost a component in the last DestroyPending
    // The children RefreshActivity walks, each call's after its caller's: kept, so switching an object
    // on or off in play allocates nothing.
    std::vector<Transform*> activityWalk_;
    std::function<void(Component&)> componentStopped_;
    int activeSceneId_ = 0;
    bool anyRemoved_ = false;
    std::uint64_t destroyed_ = 0;
    std::uint64_t created_ = 0;
};

}  // namespace platform
