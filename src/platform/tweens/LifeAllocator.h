#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace platform {

// The allocator of tweens' lives (std::allocate_shared): a life outlives its tween while a handle
// keeps it, so it cannot go back to the manager's pool, but its memory comes back here when the
// last handle lets go and the next life takes it. The free memory is kept per thread and per size,
// and released when the thread ends.
template <class T>
class LifeAllocator {
public:
    using value_type = T;

    LifeAllocator() = default;
    template <class U>
    LifeAllocator(const LifeAllocator<U>&) noexcept {}  // NOLINT: rebinding, as allocators do

    T* allocate(std::size_t n) {
        std::vector<void*>* free = n == 1 ? Free() : nullptr;
        if (!free || free->empty()) return static_cast<T*>(::operator new(n * sizeof(T)));
        void* block = free->back();
        free->pop_back();
        return static_cast<T*>(block);
    }
    void deallocate(T* block, std::size_t n) noexcept {
        std::vector<void*>* free = n == 1 ? Free() : nullptr;
        if (!free || free->size() >= kKept) {
            ::operator delete(block);
            return;
        }
        try {
            free->push_back(block);
        } catch (const std::bad_alloc&) {
            ::operator delete(block);
        }
    }

    template <class U>
    bool operator==(const LifeAllocator<U>&) const noexcept {
        return true;
    }

private:
    // Enough spare lives for every tween a scene keeps a handle to; beyond it blocks are freed.
    static constexpr std::size_t kKept = 1024;

    struct FreeList {
        std::vector<void*> blocks;
        bool* gone;
        ~FreeList() {
            for (void* block : blocks) ::operator delete(block);
            *gone = true;
        }
    };
    // Null once the thread's list has gone (a life let go later in the thread's end is just freed).
    static std::vector<void*>* Free() {
        thread_local bool gone = false;  // trivially destroyed, so still readable then
        thread_local FreeList list{{}, &gone};
        return gone ? nullptr : &list.blocks;
    }
};

}  // namespace platform
