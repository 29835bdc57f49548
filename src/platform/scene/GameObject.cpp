/*
 * Forwards a scene object's changes of activity, scene and components to its SceneGraph, which
 * runs the lifecycle callbacks they lead to.
 */
#include "platform/scene/GameObject.h"

#include "platform/scene/SceneGraph.h"

namespace platform {

GameObject::GameObject(SceneGraph& graph, std::string name, int sceneId, std::uint64_t creationOrder)
    : Object(std::move(name)),
      graph_(&graph),
      transform_(*this),
      sceneId_(sceneId),
      creationOrder_(creationOrder) {}

GameObject::~GameObject() = default;

Engine& GameObject::engine() const {
    return graph_->engine();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    graph_->RefreshActivity(*this);
}

void GameObject::DontDestroyOnLoad() {
    if (transform_.parent()) return;  // only roots can be kept; children go with their root
    graph_->MoveToScene(*this, kPersistentScene);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The back pointer and the list entry must both be in place first: OnComponentAttached reads
    // gameObject() and may run Awake at once.
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    graph_->OnComponentAttached(c);
}

}  // namespace platform
