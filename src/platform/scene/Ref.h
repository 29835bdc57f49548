#pragma once

#include <memory>
#include <type_traits>
#include <typeinfo>

#include "platform/scene/DeadRefError.h"
#include "platform/scene/Object.h"

namespace platform {

// A checked reference to something a scene owns: reads as absent once the object is destroyed.
// Hold one of these, never a raw pointer, across frames. Ask `if (ref)` or get() whether it is there;
// dereferencing (-> or *) an absent ref throws DeadRefError naming T.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T& object) : life_(object.life()), ptr_(&object) {
        static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs a scene object type");
    }
    Ref(T* object) {
        if (object) *this = Ref(*object);
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return life_ && life_->object ? ptr_ : nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const { return get() != nullptr; }
    void Reset() {
        life_.reset();
        ptr_ = nullptr;
    }

    // Two refs are equal when they name the same object, alive or not.
    friend bool operator==(const Ref& a, const Ref& b) { return a.life_ == b.life_; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    // The same test as get(): ptr_ is set whenever life_ is.
    T& Checked() const {
        if (!life_ || !life_->object) [[unlikely]]
            ThrowDeadRef(typeid(T));
        return *ptr_;
    }

    std::shared_ptr<ObjectLife> life_;
    T* ptr_ = nullptr;
};

}  // namespace platform
