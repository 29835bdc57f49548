#pragma once

#include <cstddef>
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
class SceneGraph {
public:
    explicit SceneGraph(Engine& engine);
    ~SceneGraph();
    SceneGraph(const SceneGraph&) = delete;
    SceneGraph& operator=(const SceneGraph&) = delete;

    Engine& engine() const { return *engine_; }

    // A new active root object in the active scene, or a child of `parent` (in the parent's scene).
    GameObject& Create(std::string name, Transform* parent = nullptr);
    // Marks the object and its children; they go at the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Destroys everything marked so far: OnDisable and OnDestroy, children before parents.
    void DestroyPending();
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

    void RunPendingStarts();
    void FixedUpdate();
    void Update();
    void LateUpdate();

    int activeSceneId() const { return activeSceneId_; }
    void SetActiveScene(int sceneId) { activeSceneId_ = sceneId; }

    // Live objects (not yet destroyed), in creation order.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::size_t componentCount() const { return behaviours_.size(); }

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

    Engine* engine_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> behaviours_;
    // Components that have not had Start yet (usually a handful), so the passes that run pending
    // Starts before every fixed step and every Update do not walk every component.
    std::vector<Component*> unstarted_;
    std::vector<std::vector<Component*>> construction_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::function<void(Component&)> componentStopped_;
    int activeSceneId_ = 0;
    bool anyRemoved_ = false;
};

}  // namespace platform
