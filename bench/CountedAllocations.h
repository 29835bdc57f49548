#pragma once

// Counts every heap allocation of the program by replacing the global operator new. Include it from
// exactly one source file of a benchmark program (each benchmark is one file).
#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {

inline std::atomic<long long> g_allocations{0};

// Heap allocations so far.
inline long long Allocations() {
    return g_allocations.load(std::memory_order_relaxed);
}

}  // namespace bench

// Not inlined: GCC would otherwise see malloc's memory reach operator delete (or the reverse) and
// warn of a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
    bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
