/*
 * Keeps one owner per coroutine frame, destroying it with its Routine unless it was moved out, and
 * passes each co_await to the scheduler.
 */
#include "platform/routines/Routine.h"

#include <utility>

#include "platform/routines/Routines.h"

namespace platform {

Routine::Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::Awaiter::await_suspend(std::coroutine_handle<promise_type> routine) const {
    promise_type& promise = routine.promise();
    // False lets the routine go on without suspending, as for an operation already done.
    return promise.scheduler_->Suspend(promise.slot_, *this);
}

}  // namespace platform
