/*
 * Keeps a list of named handlers and calls the one whose name matches an event. Handlers without
 * an argument are wrapped to ignore the string, so the list holds a single kind.
 */
#include "platform/animation/AnimationEventReceiver.h"

#include <utility>

namespace platform {

void AnimationEventReceiver::Register(std::string function, std::function<void()> handler) {
    // The explicit std::function type selects the string overload.
    Register(std::move(function), std::function<void(std::string_view)>(
                                      [handler = std::move(handler)](std::string_view) { handler(); }));
}

void AnimationEventReceiver::Register(std::string function, std::function<void(std::string_view)> handler) {
    auto entry = std::make_shared<const Entry>(Entry{std::move(function), std::move(handler)});
    for (auto& existing : entries_) {
        if (existing->function == entry->function) {
            existing = std::move(entry);
            return;
        }
    }
    entries_.push_back(std::move(entry));
}

bool AnimationEventReceiver::Receive(std::string_view function, std::string_view argument) {
    for (const auto& entry : entries_) {
        if (entry->function != function) continue;
        // A handler that registers a new operation can reallocate entries_ and leave `entry`
        // dangling; this copy stays valid through the call.
        const std::shared_ptr<const Entry> keep = entry;
        keep->handler(argument);
        return true;
    }
    return false;
}

}  // namespace platform
