#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace platform {

// An operation that finishes on a later frame (a scene load, the release of unused assets).
// Copies share one state; a default-constructed operation is already done.
class AsyncOperation {
public:
    AsyncOperation() = default;
    static AsyncOperation Create();

    bool IsDone() const { return !state_ || state_->done; }
    // Marks the operation done and runs its completion callbacks once, in registration order.
    void Complete();
    // Runs `callback` when the operation completes, or at once if it already has.
    void OnCompleted(std::function<void()> callback);

private:
    struct State {
        bool done = false;
        std::vector<std::function<void()>> completed;
    };
    std::shared_ptr<State> state_;
};

}  // namespace platform
