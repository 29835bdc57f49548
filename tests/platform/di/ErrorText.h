#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The message of the E that `action` throws, or nothing if it throws none.
template <class E, class F>
std::optional<std::string> ErrorOf(F&& action) {
    try {
        action();
    } catch (const E& error) {
        return std::string(error.what());
    }
    return std::nullopt;
}

// Succeeds when `text` holds every one of `parts`; the failure names the ones missing.
inline ::testing::AssertionResult Mentions(const std::optional<std::string>& text,
                                           std::initializer_list<std::string_view> parts) {
    if (!text) return ::testing::AssertionFailure() << "nothing was thrown";
    std::string missing;
    for (std::string_view part : parts) {
        if (text->find(part) == std::string::npos) missing += " \"" + std::string(part) + "\"";
    }
    if (missing.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << *text << "\" lacks" << missing;
}

}  // namespace platform
