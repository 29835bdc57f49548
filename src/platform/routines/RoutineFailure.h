#pragma once

#include <exception>
#include <stdexcept>

namespace platform {

class Component;

// An exception escaped a routine and so ended it. The text names the owner's type, its object and
// the error: `a routine of VALMOR::Core::GameManager on "GameManager" failed: <what>`.
class RoutineFailure : public std::runtime_error {
public:
    // `owner` is null when it was destroyed during the step that failed.
    RoutineFailure(const Component* owner, const std::exception_ptr& error);
};

}  // namespace platform
