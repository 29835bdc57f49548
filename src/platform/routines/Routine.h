#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>

#include "platform/routines/NextFixedStep.h"
#include "platform/routines/NextFrame.h"
#include "platform/routines/RealSeconds.h"
#include "platform/routines/Seconds.h"

namespace platform {

class AsyncOperation;
class Routines;

// The return type of a resumable routine, usually a member function of a component:
//
//     platform::Routine IE_FadeIn(float duration) {
//         for (float t = 0; t < duration; t += engine().time().deltaTime) {
//             ...
//             co_await platform::NextFrame{};
//         }
//     }
//
// Nothing runs until the routine is handed to Component::StartRoutine (or awaited by another
// routine). Until then the Routine owns the coroutine frame and destroys it when it goes; once
// started, the engine's Routines owns it. Inside a routine only these can be awaited: NextFrame,
// NextFixedStep, Seconds, RealSeconds, an AsyncOperation and another Routine (a prvalue: it is
// started with the same owner and the awaiting routine goes on when it ends).
class Routine {
public:
    class promise_type;
    class Awaiter;

    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

private:
    friend class Routines;
    explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}

    std::coroutine_handle<promise_type> handle_;
};

// What a routine waits for at one co_await; the scheduler decides whether it suspends.
class Routine::Awaiter {
public:
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<promise_type> routine) const;
    void await_resume() const noexcept {}

private:
    friend class Routine::promise_type;
    friend class Routines;

    enum class Kind : std::uint8_t { NextFrame, NextFixedStep, ScaledTime, RealTime, Operation, Inner };

    Awaiter(Kind kind, double seconds, const AsyncOperation* operation, Routine* inner)
        : kind_(kind), seconds_(seconds), operation_(operation), inner_(inner) {}

    Kind kind_;
    double seconds_;
    const AsyncOperation* operation_;
    Routine* inner_;
};

class Routine::promise_type {
public:
    Routine get_return_object() noexcept {
        return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    // Started by the scheduler, and kept after the end so the scheduler destroys the frame.
    std::suspend_always initial_suspend() const noexcept { return {}; }
    std::suspend_always final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    // Reported by the scheduler, which ends the routine.
    void unhandled_exception() noexcept { error_ = std::current_exception(); }

    Awaiter await_transform(NextFrame) const noexcept {
        return {Awaiter::Kind::NextFrame, 0.0, nullptr, nullptr};
    }
    Awaiter await_transform(NextFixedStep) const noexcept {
        return {Awaiter::Kind::NextFixedStep, 0.0, nullptr, nullptr};
    }
    Awaiter await_transform(Seconds wait) const noexcept {
        return {Awaiter::Kind::ScaledTime, wait.seconds, nullptr, nullptr};
    }
    Awaiter await_transform(RealSeconds wait) const noexcept {
        return {Awaiter::Kind::RealTime, wait.seconds, nullptr, nullptr};
    }
    Awaiter await_transform(const AsyncOperation& operation) const noexcept {
        return {Awaiter::Kind::Operation, 0.0, &operation, nullptr};
    }
    // The awaited routine is a temporary of the awaiting one's full expression, so it lives in the
    // awaiting frame until the scheduler takes it over.
    Awaiter await_transform(Routine&& inner) const noexcept {
        return {Awaiter::Kind::Inner, 0.0, nullptr, &inner};
    }

private:
    friend class Routines;
    friend class Routine::Awaiter;

    Routines* scheduler_ = nullptr;
    std::uint32_t slot_ = 0;  // the scheduler's slot, valid while this routine runs
    std::exception_ptr error_;
};

}  // namespace platform
