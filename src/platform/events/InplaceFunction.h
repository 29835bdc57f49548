#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace platform {

template <class Signature, std::size_t Capacity = 64>
class InplaceFunction;

// A callable kept inside the object itself, never on the heap: what animations and their callbacks
// hold, since they are made in the middle of play. A callable larger than `Capacity` bytes does not
// compile, so no call site can fall back to an allocation unnoticed. Copies copy the callable; a
// default-constructed or null one is empty and must not be called.
template <class R, class... Args, std::size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
public:
    InplaceFunction() = default;
    InplaceFunction(std::nullptr_t) {}  // NOLINT: as std::function, so `f = nullptr` empties it

    template <class F, class Callable = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<Callable, InplaceFunction> &&
                                       std::is_invocable_r_v<R, Callable&, Args...>>>
    InplaceFunction(F&& callable) {  // NOLINT: implicit, as std::function
        static_assert(sizeof(Callable) <= Capacity, "the callable is larger than the function's room");
        static_assert(alignof(Callable) <= alignof(std::max_align_t),
                      "the callable needs a stricter alignment");
        if constexpr (std::is_pointer_v<Callable> || std::is_constructible_v<bool, Callable>) {
            if (!callable) return;  // an empty std::function or a null pointer stays empty
        }
        ::new (static_cast<void*>(storage_)) Callable(std::forward<F>(callable));
        invoke_ = [](void* self, Args... args) -> R {
            return (*static_cast<Callable*>(self))(std::forward<Args>(args)...);
        };
        manage_ = [](Op op, void* self, void* other) {
            auto* held = static_cast<Callable*>(self);
            if (op == Op::Copy) {
                ::new (other) Callable(*held);
                return;
            }
            if (op == Op::Move) ::new (other) Callable(std::move(*held));
            held->~Callable();
        };
    }

    InplaceFunction(const InplaceFunction& other) { CopyFrom(other); }
    InplaceFunction(InplaceFunction&& other) noexcept { MoveFrom(other); }
    InplaceFunction& operator=(const InplaceFunction& other) {
        if (this != &other) {
            Reset();
            CopyFrom(other);
        }
        return *this;
    }
    InplaceFunction& operator=(InplaceFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    InplaceFunction& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    ~InplaceFunction() { Reset(); }

    explicit operator bool() const { return invoke_ != nullptr; }

    R operator()(Args... args) const {
        return invoke_(const_cast<unsigned char*>(storage_), std::forward<Args>(args)...);
    }

private:
    enum class Op : unsigned char { Copy, Move, Destroy };
    using Invoke = R (*)(void*, Args...);
    // Copy: copies the callable into `other`; Move: moves it into `other` and destroys it here;
    // Destroy: destroys it here.
    using Manage = void (*)(Op, void* self, void* other);

    void Reset() {
        if (manage_) manage_(Op::Destroy, storage_, nullptr);
        invoke_ = nullptr;
        manage_ = nullptr;
    }
    void CopyFrom(const InplaceFunction& other) {
        if (!other.manage_) return;
        other.manage_(Op::Copy, const_cast<unsigned char*>(other.storage_), storage_);
        invoke_ = other.invoke_;
        manage_ = other.manage_;
    }
    void MoveFrom(InplaceFunction& other) {
        if (!other.manage_) return;
        other.manage_(Op::Move, other.storage_, storage_);
        invoke_ = std::exchange(other.invoke_, nullptr);
        manage_ = std::exchange(other.manage_, nullptr);
    }

    alignas(std::max_align_t) unsigned char storage_[Capacity];
    Invoke invoke_ = nullptr;
    Manage manage_ = nullptr;
};

}  // namespace platform
