#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/di/Binding.h"
#include "platform/di/ResolveError.h"
#include "platform/di/TypeKey.h"
#include "platform/math/Math.h"
#include "platform/scene/Ref.h"

namespace platform {

class Component;
class Engine;
class GameObject;
class Template;
class Transform;
template <class T>
class BindingBuilder;

// A dependency container: bindings from types to single objects, and a parent to ask when a type is
// not bound here. Scopes nest in three levels:
//   - the project scope: made by whoever runs the game and lives for the run. Construct it with no
//     parent, call InstallBindings of its installers, then Start():
//         platform::Scope project(engine, "Project");
//         bootstrapInstaller.InstallBindings(project);
//         project.Start();
//     Root objects it instantiates (its FromTemplate bindings included) are kept through scene loads.
//   - a scene scope: a ScopeContext in the scene, installed by ScopeContext::InjectScene(project);
//   - a level scope: a ScopeContext in a template, installed when the template is instantiated.
//
// Lifecycle: Bind (installers) -> Start (eager bindings, in declaration order) -> Resolve, Call,
// Instantiate. Binding after Start is refused. Every object this scope instantiates belongs to it:
// when the scope goes it destroys the ones still alive (newest first), then drops its bindings in
// reverse order. A scope must go before its engine; a child left by its parent resolves on its own.
class Scope {
public:
    Scope(Engine& engine, std::string name, Scope* parent = nullptr);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    const std::string& name() const { return name_; }
    Scope* parent() const { return parent_; }
    Engine& engine() const { return *engine_; }

    // Throws BindingError if T is bound in this scope already or the scope has started. The builder
    // is in BindingBuilder.h, which only the files that bind include.
    template <class T>
    BindingBuilder<T> Bind();
    // Makes the eager bindings' objects; throws BindingError for a binding without a source.
    // Runs once; later calls do nothing.
    void Start();

    // Own bindings first, then the parent's. Resolving Scope gives the asking scope itself; an asset
    // is resolved as const T. Throws ResolveError naming the type and the scope.
    template <class T>
    T& Resolve();
    // nullptr when nothing in the chain binds T.
    template <class T>
    T* TryResolve();

    // Calls object->method with each parameter resolved from its type: T& or const T& is required,
    // T* is optional (nullptr when unbound), Scope& is this scope. Parameters resolve left to right;
    // a required one that nothing binds throws ResolveError naming it, the scope and T.
    template <class T, class Owner, class... Args>
    void Call(T* object, void (Owner::*method)(Args...));

    // Builds the template's objects inside a construction batch, places the root (the template's own
    // pose taken as local to `parent`; the second form sets the world pose), injects every component of
    // the tree, then lets the batch end so Awake and OnEnable run after injection. The objects belong
    // to this scope.
    GameObject& Instantiate(const Template& recipe, Transform* parent = nullptr);
    GameObject& Instantiate(const Template& recipe, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);

    // Injects every component under `root` in tree order (an object's components in order, then its
    // children): each component's Construct is called through Call; components without one are
    // left alone. A ScopeContext on the way installs its own child scope, which injects its subtree.
    void InjectTree(GameObject& root);

private:
    Binding& AddBinding(TypeKey type);
    Binding* Lookup(TypeKey type) const;
    GameObject& Place(GameObject& root, Transform* parent);
    [[noreturn]] void FailMissing(TypeKey type) const;
    [[noreturn]] static void FailCall(const ResolveError& error, const std::type_info& caller);

    template <class A>
    A Argument();

    Engine* engine_;
    std::string name_;
    Scope* parent_;
    bool project_;
    bool started_ = false;
    std::vector<std::unique_ptr<Binding>> bindings_;  // declaration order
    std::vector<Scope*> children_;
    std::vector<Ref<GameObject>> owned_;  // creation order; dead ones are pruned as it grows
};

template <class T>
BindingBuilder<T> Scope::Bind() {
    static_assert(!std::is_same_v<std::remove_cv_t<T>, Scope>, "a scope resolves itself");
    return BindingBuilder<T>(AddBinding(TypeKey::Of<T>()));
}

template <class T>
T* Scope::TryResolve() {
    using Plain = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<Plain, Scope>) {
        return this;
    } else {
        Binding* binding = Lookup(TypeKey::Of<Plain>());
        if (!binding) return nullptr;
        if constexpr (std::is_const_v<T>) {
            return static_cast<T*>(binding->Get());
        } else {
            return static_cast<T*>(binding->GetMutable());
        }
    }
}

template <class T>
T& Scope::Resolve() {
    if (T* found = TryResolve<T>()) return *found;
    FailMissing(TypeKey::Of<std::remove_cv_t<T>>());
}

template <class A>
A Scope::Argument() {
    if constexpr (std::is_pointer_v<A>) {
        return TryResolve<std::remove_pointer_t<A>>();
    } else {
        return Resolve<std::remove_reference_t<A>>();
    }
}

template <class T, class Owner, class... Args>
void Scope::Call(T* object, void (Owner::*method)(Args...)) {
    static_assert(std::is_base_of_v<Owner, T>, "the method must belong to the object");
    static_assert(((std::is_lvalue_reference_v<Args> || std::is_pointer_v<Args>)&&...),
                  "injected parameters are references (required) or pointers (optional)");
    try {
        // Braced initialisation resolves the arguments in order.
        std::tuple<Args...> arguments{Argument<Args>()...};
        std::apply([&](auto&&... a) { (object->*method)(a...); }, arguments);
    } catch (const ResolveError& error) {
        FailCall(error, typeid(T));
    }
}

template <class T>
void InjectConstruct(Component& component, Scope& scope) {
    scope.Call(static_cast<T*>(&component), &T::Construct);
}

}  // namespace platform
