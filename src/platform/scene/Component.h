#pragma once

#include "platform/scene/Object.h"

namespace platform {

class Engine;
class GameObject;
class Transform;
class Scope;
class Collider;
struct Collision;
class Routine;
class RoutineHandle;

// Behaviour attached to a scene object. Lifecycle, in order:
//   Inject (through a scope, before anything else) -> Awake (once, when first active) ->
//   OnEnable -> Start (once, before the first FixedUpdate or Update) -> FixedUpdate / Update /
//   LateUpdate each frame while active and enabled -> OnDisable -> OnDestroy (end of the frame in
//   which it or its object was destroyed; only for components that were awoken).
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

    // Injection through a scope: override to call scope.Call(this, &T::Construct).
    virtual void Inject(Scope&) {}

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

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableDelivered_ = false;  // OnEnable ran and OnDisable has not yet
    bool constructionPending_ = false;
    bool destroyPending_ = false;
};

}  // namespace platform

// Components and objects are used together everywhere; GameObject.h defines GetComponent above.
#include "platform/scene/GameObject.h"
