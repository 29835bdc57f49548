#include "platform/scene/SceneGraph.h"

#include <algorithm>
#include <exception>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace platform {

SceneGraph::SceneGraph(Engine& engine) : engine_(&engine) {}

SceneGraph::~SceneGraph() {
    // Tear down in a defined order: every object gets its OnDisable / OnDestroy, roots in creation order.
    for (const auto& object : objects_) {
        if (!object->transform().parent()) Destroy(*object);
    }
    DestroyPending();
}

GameObject& SceneGraph::Create(std::string name, Transform* parent) {
    const int scene = parent ? parent->gameObject().sceneId() : activeSceneId_;
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name), scene));
    GameObject& object = *objects_.back();
    if (parent) object.transform().SetParent(parent, false);
    return object;
}

void SceneGraph::SetComponentStoppedHandler(std::function<void(Component&)> handler) {
    componentStopped_ = std::move(handler);
}

void SceneGraph::OnComponentAttached(Component& component) {
    behaviours_.push_back(&component);
    unstarted_.push_back(&component);
    if (!construction_.empty()) {
        component.constructionPending_ = true;
        construction_.back().push_back(&component);
        return;
    }
    if (component.gameObject().activeInHierarchy()) Wake(component);
}

void SceneGraph::Wake(Component& component) {
    if (component.awoken_ || component.destroyPending_) return;
    component.awoken_ = true;
    component.Awake();
    if (component.enabled_ && component.gameObject().activeInHierarchy() && !component.destroyPending_) {
        DeliverEnable(component);
    }
}

void SceneGraph::DeliverEnable(Component& component) {
    if (component.enableDelivered_) return;
    component.enableDelivered_ = true;
    component.OnEnable();
}

void SceneGraph::DeliverDisable(Component& component) {
    if (!component.enableDelivered_) return;
    component.enableDelivered_ = false;
    component.OnDisable();
}

void SceneGraph::SetEnabled(Component& component, bool enabled) {
    component.enabled_ = enabled;
    if (!component.awoken_ || !component.gameObject().activeInHierarchy()) return;
    if (enabled) {
        DeliverEnable(component);
    } else {
        DeliverDisable(component);
    }
}

void SceneGraph::RefreshActivity(GameObject& object) {
    const Transform* parent = object.transform().parent();
    const bool active = object.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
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
    const std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children) RefreshActivity(child->gameObject());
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
    std::vector<Component*> batch = std::move(construction_.back());
    construction_.pop_back();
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
    if (std::uncaught_exceptions() > exceptions_) {
        graph_->AbandonConstruction();
    } else {
        graph_->EndConstruction();
    }
}

void SceneGraph::RunPendingStarts() {
    if (unstarted_.empty()) return;
    bool anyStarted = false;
    // Index loop: a Start may add components, which then start in this same pass.
    for (std::size_t i = 0; i < unstarted_.size(); ++i) {
        Component* c = unstarted_[i];
        if (!c->started_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            anyStarted = true;
            c->Start();
        }
    }
    if (anyStarted) std::erase_if(unstarted_, [](Component* c) { return c->started_; });
}

void SceneGraph::FixedUpdate() {
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = behaviours_[i];
        if (c->started_ && c->isActiveAndEnabled()) c->FixedUpdate();
    }
}

void SceneGraph::Update() {
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = behaviours_[i];
        if (c->started_ && c->isActiveAndEnabled()) c->Update();
    }
}

void SceneGraph::LateUpdate() {
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = behaviours_[i];
        if (c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
    }
}

void SceneGraph::MarkDestroy(GameObject& object) {
    object.destroyPending_ = true;
    for (const auto& c : object.components_) c->destroyPending_ = true;
    for (Transform* child : object.transform().children()) MarkDestroy(child->gameObject());
}

void SceneGraph::Destroy(GameObject& object) {
    if (object.destroyPending_) return;
    MarkDestroy(object);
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
        const bool match = sceneId == kAllScenes ? object->sceneId_ != GameObject::kPersistentScene
                                                 : object->sceneId_ == sceneId;
        if (match) Destroy(*object);
    }
}

void SceneGraph::DestroyNow(GameObject& object) {
    const std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children) DestroyNow(child->gameObject());
    for (const auto& c : object.components_) {
        if (!c->life()->object) continue;
        DeliverDisable(*c);
        if (c->awoken_) c->OnDestroy();
        if (componentStopped_) componentStopped_(*c);
        c->life()->object = nullptr;
    }
    object.transform().DetachFromParent();
    object.life()->object = nullptr;
    anyRemoved_ = true;
}

void SceneGraph::DestroyPending() {
    std::vector<GameObject*> touched;
    // OnDestroy may destroy more; keep going until nothing is marked.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Component*> components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (Component* c : components) {
            if (!c->life()->object) continue;
            DeliverDisable(*c);
            if (c->awoken_) c->OnDestroy();
            if (componentStopped_) componentStopped_(*c);
            c->life()->object = nullptr;
            touched.push_back(&c->gameObject());
            anyRemoved_ = true;
        }
        std::vector<GameObject*> objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (GameObject* o : objects) {
            if (o->life()->object) DestroyNow(*o);
        }
    }
    if (!anyRemoved_) return;
    anyRemoved_ = false;
    std::erase_if(behaviours_, [](Component* c) { return !c->life()->object; });
    std::erase_if(unstarted_, [](Component* c) { return !c->life()->object; });
    for (GameObject* o : touched) {
        if (o->life()->object)
            std::erase_if(o->components_, [](const auto& c) { return !c->life()->object; });
    }
    std::erase_if(objects_, [](const auto& o) { return !o->life()->object; });
}

}  // namespace platform
