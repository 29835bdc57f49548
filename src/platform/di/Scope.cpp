/*
 * Keeps bindings from types to objects, and builds and injects object trees with them. A lookup
 * climbs from the asking scope through its parents and the nearest binding wins, so a child scope
 * can override its parent's. Instantiate builds, places and injects a tree within one batch, and
 * InjectTree passes a subtree to a child scope where it meets a ScopeContext. Parent and child
 * hold plain pointers to each other, which the destructor clears on both sides.
 */
#include "platform/di/Scope.h"

#include <fmt/format.h>

#include <utility>

#include "platform/di/BindingError.h"
#include "platform/di/ScopeContext.h"
#include "platform/di/Template.h"
#include "platform/di/TypeName.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneGraph.h"

namespace platform {

// project_ is fixed here rather than read from parent_ later: a child whose parent goes first also
// ends with a null parent_, and must not start keeping its roots through scene loads.
Scope::Scope(Engine& engine, std::string name, Scope* parent)
    : engine_(&engine), name_(std::move(name)), parent_(parent), project_(parent == nullptr) {
    if (parent_) parent_->children_.push_back(this);
}

Scope::~Scope() {
    for (auto it = owned_.rbegin(); it != owned_.rend(); ++it) {
        if (GameObject* object = it->get()) engine_->Destroy(*object);
    }
    owned_.clear();
    while (!bindings_.empty()) bindings_.pop_back();
    for (Scope* child : children_) child->parent_ = nullptr;
    if (parent_) std::erase(parent_->children_, this);
}

Binding& Scope::AddBinding(TypeKey type) {
    if (started_) {
        throw BindingError(
            fmt::format("scope '{}' has started: bind {} in one of its installers", name_, type.name()));
    }
    for (const auto& binding : bindings_) {
        if (binding->type() == type) {
            throw BindingError(fmt::format("{} is bound twice in scope '{}'", binding->typeName(), name_));
        }
    }
    bindings_.push_back(std::make_unique<Binding>(*this, type));
    return *bindings_.back();
}

void Scope::Start() {
    if (started_) return;
    // Every source is checked before any object is made, so a missing one leaves the scope
    // unstarted with nothing built.
    for (const auto& binding : bindings_) {
        if (!binding->hasSource()) {
            throw BindingError(
                fmt::format("{} in scope '{}' is bound to nothing", binding->typeName(), name_));
        }
    }
    // Set before the eager loop: a factory that tries to bind is refused, so bindings_ cannot grow
    // while it is being walked, and a nested Start returns at once.
    started_ = true;
    for (const auto& binding : bindings_) {
        if (binding->eager()) binding->Get();
    }
}

Binding* Scope::Lookup(TypeKey type) const {
    for (const Scope* scope = this; scope; scope = scope->parent_) {
        for (const auto& binding : scope->bindings_) {
            if (binding->type() == type) return binding.get();
        }
    }
    return nullptr;
}

void Scope::FailMissing(TypeKey type) const {
    std::string searched;
    for (const Scope* scope = this; scope; scope = scope->parent_) {
        searched += fmt::format("{}'{}'", searched.empty() ? "" : ", ", scope->name_);
    }
    throw ResolveError(
        fmt::format("nothing binds {} in scope '{}' (searched {})", type.name(), name_, searched));
}

// Nested calls each add their own caller, innermost first: "...; while injecting A; while
// injecting B".
void Scope::FailCall(const ResolveError& error, const std::type_info& caller) {
    throw ResolveError(fmt::format("{}; while injecting {}", error.what(), TypeName(caller)));
}

GameObject& Scope::Place(GameObject& root, Transform* parent) {
    if (parent) root.transform().SetParent(parent, false);
    if (project_ && !parent) root.DontDestroyOnLoad();
    // Pruning only when the vector is full keeps the scan rare. With 4 of 4 slots used and 3 dead,
    // 1 stays and the new entry fits without reallocating.
    if (owned_.size() == owned_.capacity())
        std::erase_if(owned_, [](const Ref<GameObject>& o) { return !o; });
    owned_.emplace_back(root);
    return root;
}

GameObject& Scope::Instantiate(const Template& recipe, Transform* parent) {
    SceneGraph::ConstructionBatch batch(engine_->objects());
    GameObject& root = Place(recipe.Build(*engine_), parent);
    InjectTree(root);
    return root;
}

GameObject& Scope::Instantiate(const Template& recipe, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
    SceneGraph::ConstructionBatch batch(engine_->objects());
    GameObject& root = Place(recipe.Build(*engine_), parent);
    // Posed before injection, so a Construct method already sees the final position.
    root.transform().SetPositionAndRotation(position, rotation);
    InjectTree(root);
    return root;
}

void Scope::InjectTree(GameObject& root) {
    // The child scope calls InjectTree on this same root again; its context then holds that very
    // scope, so the test fails and the walk goes on instead of installing twice.
    if (ScopeContext* context = root.GetComponent<ScopeContext>(); context && context->scope() != this) {
        context->Install(*this).InjectTree(root);
        return;
    }
    // Taken first: objects that injection adds under this one are injected by whoever made them.
    const std::vector<Transform*> children = root.transform().children();
    // Components that injection adds to this object lie past the count and are not visited;
    // indexing stays valid if the list reallocates.
    const std::size_t count = root.components().size();
    for (std::size_t i = 0; i < count; ++i) root.components()[i]->Inject(*this);
    for (Transform* child : children) InjectTree(child->gameObject());
}

}  // namespace platform
