#include "platform/events/InplaceFunction.h"

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace platform {
namespace {

// Counts the callables alive, so a leak or a double destruction shows.
struct Counted {
    explicit Counted(int* alive, int add) : alive(alive), add(add) { ++*alive; }
    Counted(const Counted& other) : alive(other.alive), add(other.add), calls(other.calls) { ++*alive; }
    Counted(Counted&& other) noexcept : alive(other.alive), add(other.add), calls(other.calls) { ++*alive; }
    ~Counted() { --*alive; }
    int operator()(int x) {
        ++calls;
        return x + add + calls;
    }
    int* alive;
    int add;
    int calls = 0;
};

TEST(InplaceFunctionTest, HoldsItsCallableThroughCopiesMovesAndResets) {
    int alive = 0;
    {
        InplaceFunction<int(int)> f = Counted(&alive, 10);
        EXPECT_EQ(alive, 1);
        EXPECT_EQ(f(1), 12);

        // A copy has a callable of its own, with the state it had.
        InplaceFunction<int(int)> copy = f;
        EXPECT_EQ(alive, 2);
        EXPECT_EQ(copy(1), 13);
        EXPECT_EQ(f(1), 13);

        InplaceFunction<int(int)> moved = std::move(f);
        EXPECT_FALSE(f);  // NOLINT: a moved-from function is empty
        EXPECT_EQ(alive, 2);
        EXPECT_EQ(moved(0), 13);

        copy = moved;
        EXPECT_EQ(alive, 2);
        EXPECT_EQ(copy(0), 14);
        moved = nullptr;
        EXPECT_FALSE(moved);
        EXPECT_EQ(alive, 1);
        InplaceFunction<int(int)>& same = copy;
        copy = std::move(same);  // a function moved onto itself keeps its callable
        EXPECT_EQ(alive, 1);
        EXPECT_TRUE(copy);
    }
    EXPECT_EQ(alive, 0);
}

TEST(InplaceFunctionTest, AnEmptyStandardFunctionOrNullPointerMakesItEmpty) {
    const std::function<void()> none;
    const InplaceFunction<void()> fromNone = none;
    EXPECT_FALSE(fromNone);
    void (*nothing)() = nullptr;
    const InplaceFunction<void()> fromNull = nothing;
    EXPECT_FALSE(fromNull);
    EXPECT_FALSE(InplaceFunction<void()>());

    // A full one is held as it is, captures of owning types included.
    auto text = std::make_shared<std::string>("kept");
    const std::function<std::string()> full = [text] { return *text; };
    const InplaceFunction<std::string()> fromFull = full;
    ASSERT_TRUE(fromFull);
    EXPECT_EQ(fromFull(), "kept");
    EXPECT_EQ(text.use_count(), 3);
}

}  // namespace
}  // namespace platform
