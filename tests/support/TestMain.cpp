#include <gtest/gtest.h>

#include "support/TestLogListener.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The listeners own what is appended.
    ::testing::UnitTest::GetInstance()->listeners().Append(new support::TestLogListener);
    return RUN_ALL_TESTS();
}
