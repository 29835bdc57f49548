#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

namespace platform {

class SceneGraph;

// A node of the scene: name, tag, active flag, transform and components. Created and owned by the
// engine's SceneGraph; destroyed at the end of the frame in which Destroy was asked for.
class GameObject final : public Object {
public:
    static constexpr int kPersistentScene = -1;  // scene id of objects that survive scene loads

    GameObject(SceneGraph& graph, std::string name, int sceneId, std::uint64_t creationOrder);
    ~GameObject() override;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Engine& engine() const;
    SceneGraph& graph() const { return *graph_; }

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    int sceneId() const { return sceneId_; }
    // Grows with every object the graph makes: a later object has a greater one.
    std::uint64_t creationOrder() const { return creationOrder_; }
    // Keeps this root object (and its children) through scene loads.
    void DontDestroyOnLoad();
    // Destroy was asked for: the object stops updating and goes at the end of the frame. It is
    // still found by GetComponent until then; Refs read absent once it is gone.
    bool IsPendingDestroy() const { return destroyPending_; }

    // Awake and OnEnable run at once if the object is active, unless a construction batch is open
    // (templates and scopes inject first and wake everything when the batch ends). T's Construct
    // and the update hooks it overrides are found here, at compile time (see Component).
    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class SceneGraph;
    friend class Transform;
    void Attach(std::unique_ptr<Component> component);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    SceneGraph* graph_;
    // Before the transform: every update phase reads them, close to the object's start.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    Transform transform_;
    std::string tag_ = "Untagged";
    int sceneId_;
    std::uint64_t creationOrder_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    component->injector_ = Component::InjectorOf<T>();
    component->type_ = Component::TagOf<T>();
    component->phases_ = Component::PhasesOf<T>();
    Attach(std::move(component));
    return ref;
}

// A lookup mostly passes components of other classes. A component's class is known exactly, and a
// final class has no subclasses, so for one the tag answers alone and no dynamic_cast is needed;
// other classes try the tag first, then the cast.
template <class T>
T* ComponentCast(Component* component) {
    using Plain = std::remove_cv_t<T>;
    if constexpr (std::is_base_of_v<Component, Plain>) {
        const bool exact = component->type_ == Component::TagOf<Plain>();
        if constexpr (std::is_final_v<Plain>) {
            return exact ? static_cast<T*>(component) : nullptr;
        } else {
            if (exact) return static_cast<T*>(component);
        }
    }
    return dynamic_cast<T*>(component);
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (T* typed = ComponentCast<T>(c.get())) return typed;
    }
    return nullptr;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
        if (T* typed = ComponentCast<T>(c.get())) {
            out.push_back(typed);
            if (firstOnly) return;
        }
    }
    for (const Transform* child : transform_.children()) {
        child->gameObject().CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, false);
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (T* found = t->gameObject().GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

inline bool Component::isActiveAndEnabled() const {
    return enabled_ && awoken_ && !destroyPending_ && gameObject_->activeInHierarchy();
}

}  // namespace platform

// AddComponent stores an injector that calls Scope::Call; every user of AddComponent sees it.
#include "platform/di/Scope.h"
