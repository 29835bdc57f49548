#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

class Component;
class Engine;
class GameObject;

// A named recipe for an object tree: the builder creates the objects (the root unparented, in the
// active scene), adds their components and sets their serialised fields, and returns the root.
// Scope::Instantiate runs it and injects the result. A template may carry a prototype: a component
// attached to no object (its gameObject() is unusable) that answers questions about the template
// before anything is built, such as an obstacle's default spawn position.
class Template {
public:
    using Builder = std::function<GameObject&(Engine&)>;

    // Throws std::invalid_argument without a builder.
    Template(std::string name, Builder builder, std::shared_ptr<const Component> prototype = nullptr);

    const std::string& name() const { return name_; }

    // Creates the objects. Call it inside a construction batch (Scope::Instantiate opens one), or
    // each component wakes as it is added, before the builder has set its fields.
    GameObject& Build(Engine& engine) const { return builder_(engine); }

    // The prototype as a T, or nullptr if there is none or it is not a T.
    template <class T>
    const T* Prototype() const {
        return dynamic_cast<const T*>(prototype_.get());
    }

private:
    std::string name_;
    Builder builder_;
    std::shared_ptr<const Component> prototype_;
};

}  // namespace platform
