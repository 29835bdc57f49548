#pragma once

#include <stdexcept>

namespace platform {

// A binding declared wrongly: a type bound twice in one scope, a binding with no or two sources, a
// binding made after its scope started. The message names the type and the scope.
class BindingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform
