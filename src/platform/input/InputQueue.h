#pragma once

#include <span>
#include <vector>

#include "platform/input/InputEvent.h"

namespace platform {

// Events waiting for the next input stage, in the order they arrived. The buffer is kept between
// frames, so a steady stream of events does not allocate.
class InputQueue {
public:
    InputQueue() { events_.reserve(kInitialCapacity); }

    void Push(const InputEvent& event) { events_.push_back(event); }
    std::span<const InputEvent> events() const { return events_; }
    void Clear() { events_.clear(); }

private:
    static constexpr std::size_t kInitialCapacity = 64;
    std::vector<InputEvent> events_;
};

}  // namespace platform
