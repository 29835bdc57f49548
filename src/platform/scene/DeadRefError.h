#pragma once

#include <stdexcept>
#include <typeinfo>

namespace platform {

// A Ref was dereferenced while it named nothing (its object destroyed, or never set): a bug in the
// caller, which should have asked `if (ref)` first. The message names the referenced type:
// "dereferenced a dead Ref<VALMOR::BallSystems::Ball>".
class DeadRefError : public std::logic_error {
public:
    explicit DeadRefError(const std::type_info& type);
};

// Out of line and never inlined, so that the check in every dereference stays one branch.
[[noreturn]] void ThrowDeadRef(const std::type_info& type);

}  // namespace platform
