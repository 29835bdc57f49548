#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"

namespace platform {

// Named operations that animation events of the Animators on the same object call. Use it as it is
// and Register handlers, or derive from it and register the derived class's own operations in its
// constructor or Awake. Only receivers that are active and enabled are called.
class AnimationEventReceiver : public Component {
public:
    // A later registration of the same name replaces the earlier one.
    void Register(std::string function, std::function<void()> handler);
    // For events that carry a string (an event's stringParameter, empty when it has none).
    void Register(std::string function, std::function<void(std::string_view)> handler);

    // Calls the operation registered as `function`; false when there is none. A handler may
    // register or replace operations, its own included.
    bool Receive(std::string_view function, std::string_view argument);

private:
    struct Entry {
        std::string function;
        std::function<void(std::string_view)> handler;
    };
    // Shared so that a handler being called survives its own replacement.
    std::vector<std::shared_ptr<const Entry>> entries_;
};

}  // namespace platform
