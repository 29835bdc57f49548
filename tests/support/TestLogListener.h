#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log/Log.h"

namespace support {

// Holds the game's log while a test runs and prints it only when the test fails, so that a passing
// run stays quiet and a failing one still shows what the game said. A test that installs a sink of
// its own (platform::LogCapture) sees its lines instead. Install it once, from the test main.
class TestLogListener final : public ::testing::EmptyTestEventListener, public platform::LogSink {
public:
    void Write(platform::LogLevel level, std::string_view text) override;

    void OnTestProgramStart(const ::testing::UnitTest&) override;
    void OnTestStart(const ::testing::TestInfo&) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;
    // A failure in a suite's set-up or tear-down has no test to show the log with.
    void OnTestSuiteEnd(const ::testing::TestSuite& suite) override;
    void OnTestProgramEnd(const ::testing::UnitTest&) override;

private:
    // Prints the lines held under `title` and lets them go.
    void Show(const std::string& title);

    std::mutex mutex_;
    std::vector<std::string> lines_;
    platform::LogSink* previous_ = nullptr;
};

}  // namespace support
