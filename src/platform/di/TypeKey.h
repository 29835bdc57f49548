#pragma once

#include <string>
#include <typeinfo>

namespace platform {

// The key a scope binds and finds a type under. It is the address of an inline variable made for the
// type: the language makes that one object across translation units, while the type_info of a pointer
// to a class that is only forward-declared may be a copy of each unit's own, and libc++ compares
// type_info by address. The type_info is kept for the name only; taken through T*, as a Construct
// parameter may be known where injection is instantiated only by a forward declaration, and an
// incomplete class has no typeid of its own.
class TypeKey {
public:
    template <class T>
    static TypeKey Of() {
        return TypeKey(&anchor<T>, typeid(T*));
    }

    // The readable name of the type: "VALMOR::Core::GameScene::LevelManager".
    std::string name() const;

    friend bool operator==(const TypeKey& a, const TypeKey& b) { return a.id_ == b.id_; }

private:
    // Written by no one; not const, so the linker cannot fold two of them into one address.
    template <class T>
    static inline char anchor = 0;

    TypeKey(const char* id, const std::type_info& pointer) : id_(id), pointer_(&pointer) {}

    const char* id_;
    const std::type_info* pointer_;
};

}  // namespace platform
