#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>

#include "platform/scene/Object.h"

namespace platform {

class Component;
class Engine;
class GameObject;
class Transform;
class Scope;
class Collider;
struct Collision;
class Routine;
class RoutineHandle;

// Calls T's Construct with its parameters resolved by the scope; defined in Scope.h.
template <class T>
void InjectConstruct(Component& component, Scope& scope);

// The component as a T, or null. What GetComponent and its kin ask of every component they pass.
template <class T>
T* ComponentCast(Component* component);

// Behaviour attached to a scene object. Lifecycle, in order:
//   Construct (through a scope, before anything else) -> Awake (once, when first active) ->
//   OnEnable -> Start (once, before the first FixedUpdate or Update) -> FixedUpdate / Update /
//   LateUpdate each frame while active and enabled -> OnDisable -> OnDestroy (end of the frame in
//   which it or its object was destroyed; only for components that were awoken).
//
// Injection: a component that takes collaborators declares one public, non-overloaded
//     void Construct(LevelManager& levelManager, SoundsPlayer* soundsPlayer, ...);
// and the scope that instantiates or injects it calls it (Scope::Call: a reference is required, a
// pointer optional). GameObject::AddComponent<T> finds Construct at compile time; nothing else is
// declared for it.
//
// The update hooks cost nothing for a type that does not override them: AddComponent<T> sees at
// compile time which of FixedUpdate, Update and LateUpdate T overrides, and only those phases
// visit it.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, awoken and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool IsPendingDestroy() const { return destroyPending_; }

    template <class T>
    T* GetComponent() const;

    // Runs the routine's first step now; the routine ends with this component or its object's
    // deactivation. Starting on an inactive object is refused with an error line.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Physics callbacks, delivered after each physics step on both objects of a pair.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneGraph;
    friend class GameObject;
    friend class Scope;
    template <class T>
    friend T* ComponentCast(Component* component);

    using Injector = void (*)(Component&, Scope&);
    // Names the class AddComponent made: one tag per class, compared by address.
    using TypeTag = const void*;
    template <class T>
    static constexpr char kTagOf = 0;
    template <class T>
    static constexpr TypeTag TagOf() {
        return &kTagOf<std::remove_cv_t<T>>;
    }
    enum Phase : std::uint8_t { kFixedUpdatePhase = 1, kUpdatePhase = 2, kLateUpdatePhase = 4 };

    // The phases T overrides. Named from here, a hook that T does not override is Component's own,
    // of Component's member type; an override has the type of the class that declares it, or
    // cannot be named at all when declared protected or private, which shows it just as well.
    template <class T>
    static constexpr std::uint8_t PhasesOf() {
        using Own = void (Component::*)();
        const bool fixed = !requires {
            { &T::FixedUpdate } -> std::same_as<Own>;
        };
        const bool update = !requires {
            { &T::Update } -> std::same_as<Own>;
        };
        const bool late = !requires {
            { &T::LateUpdate } -> std::same_as<Own>;
        };
        return (fixed ? kFixedUpdatePhase : 0) | (update ? kUpdatePhase : 0) | (late ? kLateUpdatePhase : 0);
    }

    // A Construct that cannot be named from here (protected, private, overloaded) is not found.
    template <class T>
    static constexpr Injector InjectorOf() {
        if constexpr (requires { &T::Construct; }) {
            return &InjectConstruct<T>;
        } else {
            return nullptr;
        }
    }

    void Inject(Scope& scope) {
        if (injector_) injector_(*this, scope);
    }

    GameObject* gameObject_ = nullptr;
    Injector injector_ = nullptr;
    TypeTag type_ = nullptr;
    std::uint8_t phases_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableDelivered_ = false;  // OnEnable ran and OnDisable has not yet
    bool startQueued_ = false;      // in the graph's pending starts
    bool constructionPending_ = false;
    bool destroyPending_ = false;
};

}  // namespace platform

// Components and objects are used together everywhere; GameObject.h defines GetComponent above.
#include "platform/scene/GameObject.h"
