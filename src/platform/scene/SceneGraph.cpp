/*
 * Drives components from attachment through Awake, OnEnable, Start and the update hooks to
 * OnDisable and OnDestroy. Attaching, enabling and switching objects on all lead through
 * DeliverEnable, which queues the Start that RunPendingStarts later runs; the update phases skip a
 * component until then. Destruction has two steps: Destroy only marks and queues, and
 * DestroyPending runs the callbacks, clears the life tokens and then frees the memory. Callbacks
 * may call back into the graph at nearly every point, so flags are set before the callback they
 * guard.
 */
#include "platform/scene/SceneGraph.h"

#include <algorithm>
#include <exception>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace platform {

namespace {
// Children waiting in RefreshActivity's walk at once: a deep scene switched on, with room to spare.
constexpr std::size_t kActivityWalkRoom = 256;
}  // namespace

SceneGraph::SceneGraph(Engine& engine) : engine_(&engine) {
    activityWalk_.reserve(kActivityWalkRoom);
}

SceneGraph::~SceneGraph() {
    DestroyAll();
}

void SceneGraph::DestroyAll() {
    for (const auto& object : objects_) {
        if (!object->transform().parent()) Destroy(*object);
    }
    DestroyPending();
}

GameObject& SceneGraph::Create(std::string name, Transform* parent) {
    const int scene = parent ? parent->gameObject().sceneId() : activeSceneId_;
    // The first object gets creation order 0, and objects_ stays sorted by it because new objects
    // are only appended.
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name), scene, created_++));
    GameObject& object = *objects_.back();
    if (parent) object.transform().SetParent(parent, false);
    return object;
}

void SceneGraph::SetComponentStoppedHandler(std::function<void(Component&)> handler) {
    componentStopped_ = std::move(handler);
}

void SceneGraph::OnComponentAttached(Component& component) {
    ++componentCount_;
    // Entered in the phase lists even while asleep or under construction; RunPhase passes over it
    // until its Start has run.
    if (component.phases_ & Component::kFixedUpdatePhase) fixedUpdates_.push_back(&component);
    if (component.phases_ & Component::kUpdatePhase) updates_.push_back(&component);
    if (component.phases_ & Component::kLateUpdatePhase) lateUpdates_.push_back(&component);
    if (!construction_.empty()) {
        component.constructionPending_ = true;
        construction_.back().push_back(&component);
        return;
    }
    if (component.gameObject().activeInHierarchy()) Wake(component);
}

void SceneGraph::Wake(Component& component) {
    if (component.awoken_ || component.destroyPending_) return;
    // Set before Awake, so that a nested Wake returns at once. If Awake itself leads to
    // DeliverEnable, enableDelivered_ stops the call below from sending a second OnEnable.
    component.awoken_ = true;
    component.Awake();
    // Tested after Awake, which may have disabled the component, switched its object off or asked
    // for its destruction.
    if (component.enabled_ && component.gameObject().activeInHierarchy() && !component.destroyPending_) {
        DeliverEnable(component);
    }
}

void SceneGraph::DeliverEnable(Component& component) {
    if (component.enableDelivered_) return;
    component.enableDelivered_ = true;
    // Every way into active-and-enabled passes here, so this is where a Start becomes due.
    if (!component.started_ && !component.startQueued_) {
        component.startQueued_ = true;
        pendingStarts_.push_back(&component);
    }
    component.OnEnable();
}

void SceneGraph::DeliverDisable(Component& component) {
    if (!component.enableDelivered_) return;
    component.enableDelivered_ = false;
    component.OnDisable();
}

void SceneGraph::SetEnabled(Component& component, bool enabled) {
    component.enabled_ = enabled;
    // Here only the flag is stored. Wake or RefreshActivity reads it once the component is awake
    // and its object active.
    if (!component.awoken_ || !component.gameObject().activeInHierarchy()) return;
    if (enabled) {
        DeliverEnable(component);
    } else {
        DeliverDisable(component);
    }
}

void SceneGraph::RefreshActivity(GameObject& object) {
    const Transform* parent = object.transform().parent();
    // An object with activeSelf_ true under an inactive parent stays inactive. The parent's flag
    // must therefore be updated before its children are visited, as the recursion below does.
    const bool active = object.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    // Descendants depend on this object only through this flag, so when it keeps its value the
    // whole subtree can be left alone.
    if (active == object.activeInHierarchy_) return;
    object.activeInHierarchy_ = active;
    // Index loops: Awake and OnEnable may add components.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.constructionPending_ || c.destroyPending_) continue;
        if (active) {
            if (!c.awoken_) {
                Wake(c);
            } else if (c.enabled_) {
                DeliverEnable(c);
            }
        } else if (c.awoken_) {
            DeliverDisable(c);
            if (componentStopped_) componentStopped_(c);
        }
    }
    // The children as they are now: a handler above may reparent some.
    const std::size_t begin = activityWalk_.size();
    const auto& children = object.transform().children();
    // The walk is a shared stack addressed by index, because a nested call may reallocate it. With
    // two children at the root, begin is 0 and end is 2; the first child's three children take
    // slots 2 to 4 and are cut off again before slot 1 is visited.
    activityWalk_.insert(activityWalk_.end(), children.begin(), children.end());
    const std::size_t end = activityWalk_.size();
    for (std::size_t i = begin; i < end; ++i) RefreshActivity(activityWalk_[i]->gameObject());
    activityWalk_.resize(begin);
}

void SceneGraph::MoveToScene(GameObject& object, int sceneId) {
    object.sceneId_ = sceneId;
    for (Transform* child : object.transform().children()) MoveToScene(child->gameObject(), sceneId);
}

void SceneGraph::BeginConstruction() {
    construction_.emplace_back();
}

void SceneGraph::EndConstruction() {
    if (construction_.empty()) return;
    // Taken off the stack before anything wakes, so components added by an Awake are not appended
    // to the batch being walked.
    std::vector<Component*> batch = std::move(construction_.back());
    construction_.pop_back();
    // All flags are cleared before the first Wake: an Awake may switch on an object whose
    // components come later in this batch, and RefreshActivity skips those still pending. Wake
    // then ignores the ones already awake.
    for (Component* c : batch) c->constructionPending_ = false;
    for (Component* c : batch) {
        if (c->gameObject().activeInHierarchy()) Wake(*c);
    }
}

void SceneGraph::AbandonConstruction() {
    if (construction_.empty()) return;
    for (Component* c : construction_.back()) c->constructionPending_ = false;
    construction_.pop_back();
}

SceneGraph::ConstructionBatch::ConstructionBatch(SceneGraph& graph)
    : graph_(&graph), exceptions_(std::uncaught_exceptions()) {
    graph_->BeginConstruction();
}

SceneGraph::ConstructionBatch::~ConstructionBatch() {
    // Compares counts instead of testing for any exception. A batch opened during unwinding starts
    // at 1 and, if its own work succeeds, ends at 1, so it still wakes its components.
    if (std::uncaught_exceptions() > exceptions_) {
        graph_->AbandonConstruction();
    } else {
        graph_->EndConstruction();
    }
}

void SceneGraph::RunPendingStarts() {
    // Index loop: a Start may enable or add components, which then start in this same pass. One
    // that is no longer active and enabled is dropped; its next OnEnable queues it again.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i];
        // Cleared even if Start is not run now, since DeliverEnable queues only components without
        // this flag.
        c->startQueued_ = false;
        if (!c->started_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        }
    }
    pendingStarts_.clear();
}

template <void (Component::*Hook)()>
void SceneGraph::RunPhase(const std::vector<Component*>& members) {
    // Components added during the pass are appended beyond n: they wait for the next pass.
    const std::size_t n = members.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = members[i];
        // Tested just before each call, so a component that an earlier hook in this pass disabled
        // or marked for destruction is skipped.
        if (c->started_ && c->isActiveAndEnabled()) (c->*Hook)();
    }
}

void SceneGraph::FixedUpdate() {
    RunPhase<&Component::FixedUpdate>(fixedUpdates_);
}

void SceneGraph::Update() {
    RunPhase<&Component::Update>(updates_);
}

void SceneGraph::LateUpdate() {
    RunPhase<&Component::LateUpdate>(lateUpdates_);
}

void SceneGraph::MarkDestroy(GameObject& object) {
    object.destroyPending_ = true;
    for (const auto& c : object.components_) c->destroyPending_ = true;
    for (Transform* child : object.transform().children()) MarkDestroy(child->gameObject());
}

void SceneGraph::Destroy(GameObject& object) {
    if (object.destroyPending_) return;
    MarkDestroy(object);
    // Only the top object is queued, as DestroyNow reaches the children. Destroying a child after
    // its parent returns early above; destroying it before the parent queues both, and the child
    // is detached by the time the parent goes.
    destroyQueue_.push_back(&object);
}

void SceneGraph::Destroy(Component& component) {
    if (component.destroyPending_) return;
    component.destroyPending_ = true;
    componentDestroyQueue_.push_back(&component);
}

void SceneGraph::DestroyScene(int sceneId) {
    for (const auto& object : objects_) {
        if (object->transform().parent() || !object->life()->object) continue;
        // With kAllScenes, roots with scene id -1 survive; any other argument must match the id
        // exactly.
        const bool match = sceneId == kAllScenes ? object->sceneId_ != GameObject::kPersistentScene
                                                 : object->sceneId_ == sceneId;
        if (match) Destroy(*object);
    }
}

void SceneGraph::DestroyNow(Component& component) {
    DeliverDisable(component);
    if (component.awoken_) component.OnDestroy();
    if (componentStopped_) componentStopped_(component);
    // Cleared after the callbacks, so Refs to the component still resolve inside OnDisable and
    // OnDestroy. The memory stays until DestroyPending erases it.
    component.life()->object = nullptr;
    --componentCount_;
}

void SceneGraph::DestroyNow(GameObject& object) {
    // Each child leaves the list as it goes, so the first is always the next one.
    const std::vector<Transform*>& children = object.transform().children();
    while (!children.empty()) DestroyNow(children.front()->gameObject());
    for (const auto& c : object.components_) {
        // A component destroyed on its own earlier in this pass is still in the list, with its
        // token already cleared.
        if (c->life()->object) DestroyNow(*c);
    }
    object.transform().DetachFromParent();
    object.life()->object = nullptr;
    anyRemoved_ = true;
    ++destroyed_;
}

void SceneGraph::DestroyPending() {
    // The queues swap with working buffers, so their capacity is kept from frame to frame.
    touched_.clear();
    // OnDestroy may destroy more; keep going until nothing is marked.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // After the swap, a Destroy called from OnDestroy fills the other vector and cannot
        // disturb this loop; the outer loop picks it up.
        destroyingComponents_.swap(componentDestroyQueue_);
        for (Component* c : destroyingComponents_) {
            if (!c->life()->object) continue;
            DestroyNow(*c);
            touched_.push_back(&c->gameObject());
            anyRemoved_ = true;
        }
        destroyingComponents_.clear();
        destroyingObjects_.swap(destroyQueue_);
        for (GameObject* o : destroyingObjects_) {
            if (o->life()->object) DestroyNow(*o);
        }
        destroyingObjects_.clear();
    }
    if (!anyRemoved_) return;
    anyRemoved_ = false;
    const auto dead = [](Component* c) { return !c->life()->object; };
    // These lists hold raw pointers, and the test reads the component, so they must be purged
    // before the erasures below free it.
    std::erase_if(fixedUpdates_, dead);
    std::erase_if(updates_, dead);
    std::erase_if(lateUpdates_, dead);
    std::erase_if(pendingStarts_, dead);
    // Must come before objects_ is erased, as touched_ may name objects that died too; their
    // components are freed with them.
    for (GameObject* o : touched_) {
        if (o->life()->object)
            std::erase_if(o->components_, [](const auto& c) { return !c->life()->object; });
    }
    std::erase_if(objects_, [](const auto& o) { return !o->life()->object; });
}

}  // namespace platform
