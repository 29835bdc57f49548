/*
 * Completion state shared between copies, with callbacks that run inside Complete or, once it is
 * done, directly inside OnCompleted.
 */
#include "platform/routines/AsyncOperation.h"

namespace platform {

AsyncOperation AsyncOperation::Create() {
    AsyncOperation op;
    op.state_ = std::make_shared<State>();
    return op;
}

void AsyncOperation::Complete() {
    if (!state_ || state_->done) return;
    state_->done = true;
    // The local list outlives the state, which a callback may release by dropping the last copy.
    auto callbacks = std::move(state_->completed);
    state_->completed.clear();
    for (auto& callback : callbacks) callback();
}

void AsyncOperation::OnCompleted(std::function<void()> callback) {
    if (!callback) return;
    if (IsDone()) {
        callback();
        return;
    }
    state_->completed.push_back(std::move(callback));
}

}  // namespace platform
