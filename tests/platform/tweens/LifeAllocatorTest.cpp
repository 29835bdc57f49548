#include "platform/tweens/LifeAllocator.h"

#include <thread>

#include <gtest/gtest.h>

namespace platform {
namespace {

struct Life {
    int value = 0;
};

// The memory a life gives back is the next life's, on the thread that gave it back; another thread
// keeps its own.
TEST(LifeAllocatorTest, TheNextLifeTakesTheMemoryTheLastOneGaveBack) {
    LifeAllocator<Life> allocator;
    Life* first = allocator.allocate(1);
    allocator.deallocate(first, 1);
    Life* second = allocator.allocate(1);
    EXPECT_EQ(second, first);

    Life* elsewhere = nullptr;
    std::thread([&elsewhere, &allocator] {
        elsewhere = allocator.allocate(1);
        allocator.deallocate(elsewhere, 1);
        EXPECT_EQ(allocator.allocate(1), elsewhere);
        allocator.deallocate(elsewhere, 1);
    }).join();
    EXPECT_NE(elsewhere, second);
    allocator.deallocate(second, 1);

    Life* several = allocator.allocate(3);
    allocator.deallocate(several, 3);
}

}  // namespace
}  // namespace platform
