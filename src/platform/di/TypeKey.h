#pragma once

#include <string>
#include <typeinfo>

namespace platform {

// The key a scope binds and finds a type under. It is taken through the pointer type T*, because
// injection is instantiated wherever a component is added, and a Construct parameter may be known
// there only by a forward declaration: an incomplete class has no typeid of its own, its pointer
// type has.
class TypeKey {
public:
    template <class T>
    static TypeKey Of() {
        return TypeKey(typeid(T*));
    }

    // The readable name of the type: "VALMOR::Core::GameScene::LevelManager".
    std::string name() const;

    friend bool operator==(const TypeKey& a, const TypeKey& b) { return *a.pointer_ == *b.pointer_; }

private:
    explicit TypeKey(const std::type_info& pointer) : pointer_(&pointer) {}

    const std::type_info* pointer_;
};

}  // namespace platform
