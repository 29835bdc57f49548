/*
 * Checks that a Screen starts at its default size and that a size with a zero or negative side is
 * ignored whole, even when the other side is valid.
 */
#include "platform/screen/Screen.h"

#include <gtest/gtest.h>

#include <utility>

namespace platform {
namespace {

TEST(ScreenTest, AMinimisedWindowKeepsTheLastSize) {
    Screen screen;
    EXPECT_EQ(screen.width(), Screen::kDefaultWidth);
    EXPECT_EQ(screen.height(), Screen::kDefaultHeight);
    screen.SetSize(800, 1000);
    for (const auto& [width, height] : {std::pair{0, 0}, {0, 500}, {500, 0}, {-1, 700}}) {
        screen.SetSize(width, height);
        EXPECT_EQ(screen.width(), 800) << width << " x " << height;
        EXPECT_EQ(screen.height(), 1000) << width << " x " << height;
    }
}

}  // namespace
}  // namespace platform
