/*
 * Collects log lines under a mutex and, as the test events arrive, either prints or drops them. It
 * is the log sink from program start to program end, when the earlier sink returns.
 */
#include "support/TestLogListener.h"

#include <cstdio>

#include <fmt/format.h>

namespace support {

void TestLogListener::Write(platform::LogLevel level, std::string_view text) {
    const std::lock_guard lock(mutex_);
    lines_.push_back(fmt::format("{}: {}", platform::LogLevelName(level), text));
}

void TestLogListener::OnTestProgramStart(const ::testing::UnitTest&) {
    previous_ = platform::Log::SetSink(this);
}

void TestLogListener::OnTestStart(const ::testing::TestInfo&) {
    // Lines logged before the test, such as in suite set-up, are dropped here.
    const std::lock_guard lock(mutex_);
    lines_.clear();
}

void TestLogListener::OnTestEnd(const ::testing::TestInfo& test) {
    if (test.result()->Failed()) {
        // Show takes the mutex itself, so it must be called without holding it: std::mutex can't
        // be locked twice by one thread.
        Show(fmt::format("{}.{}", test.test_suite_name(), test.name()));
        return;
    }
    const std::lock_guard lock(mutex_);
    lines_.clear();
}

void TestLogListener::OnTestSuiteEnd(const ::testing::TestSuite& suite) {
    if (suite.ad_hoc_test_result().Failed()) Show(suite.name());
}

void TestLogListener::OnTestProgramEnd(const ::testing::UnitTest&) {
    platform::Log::SetSink(previous_);
}

void TestLogListener::Show(const std::string& title) {
    const std::lock_guard lock(mutex_);
    std::fflush(stdout);
    std::printf("The log of %s: %zu line%s\n", title.c_str(), lines_.size(), lines_.size() == 1 ? "" : "s");
    for (const std::string& line : lines_) std::printf("  %s\n", line.c_str());
    std::fflush(stdout);
    lines_.clear();
}

}  // namespace support
