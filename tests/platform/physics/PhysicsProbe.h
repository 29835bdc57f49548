#pragma once

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace platform::test {

// Records every physics callback its object receives, in order, with the fixed step it came in.
class PhysicsProbe : public Component {
public:
    struct Entry {
        std::string kind;  // "collision", "enter", "stay", "exit"
        int step = 0;
        Collider* other = nullptr;
        Collision collision;
    };

    std::vector<Entry> log;
    int steps = 0;

    int Count(const std::string& kind) const {
        int n = 0;
        for (const Entry& e : log) n += e.kind == kind ? 1 : 0;
        return n;
    }
    std::vector<Collision> Collisions() const {
        std::vector<Collision> out;
        for (const Entry& e : log) {
            if (e.kind == "collision") out.push_back(e.collision);
        }
        return out;
    }

    void OnCollisionEnter(const Collision& c) override { log.push_back({"collision", steps, c.collider, c}); }
    void OnTriggerEnter(Collider& other) override { log.push_back({"enter", steps, &other, {}}); }
    void OnTriggerStay(Collider& other) override { log.push_back({"stay", steps, &other, {}}); }
    void OnTriggerExit(Collider& other) override { log.push_back({"exit", steps, &other, {}}); }

protected:
    // Counts steps before the physics step, so callbacks carry the number of the step they follow.
    void FixedUpdate() override { ++steps; }
};

inline BoxCollider& MakeBox(Engine& engine, const std::string& name, const Vector3& position,
                            const Vector3& size, bool trigger = false) {
    GameObject& object = engine.CreateObject(name);
    object.transform().SetPosition(position);
    BoxCollider& box = object.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(trigger);
    return box;
}

// A dynamic ball: rigid body and sphere collider on one object.
inline Rigidbody& MakeBall(Engine& engine, const Vector3& position, float radius = 0.12f, float mass = 0.6f) {
    GameObject& object = engine.CreateObject("ball");
    object.transform().SetPosition(position);
    object.AddComponent<SphereCollider>().SetRadius(radius);
    Rigidbody& body = object.AddComponent<Rigidbody>();
    body.SetMass(mass);
    return body;
}

inline void Steps(Engine& engine, int count) {
    for (int i = 0; i < count; ++i) engine.Frame(Time::kFixedDeltaTime);
}

}  // namespace platform::test
