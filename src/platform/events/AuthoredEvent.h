#pragma once

#include <functional>

#include "platform/events/Event.h"

namespace platform {

// A list of calls set up by a template (what an obstacle does when it shows up or hides), invoked
// by the component that carries it. Calls bound to a destroyed object are skipped.
class AuthoredEvent {
public:
    void AddCall(const Object* target, std::function<void()> call) {
        calls_.Subscribe(target, std::move(call));
    }
    void Invoke() { calls_.Raise(); }
    bool empty() const { return calls_.empty(); }

private:
    Event<> calls_;
};

}  // namespace platform
