#pragma once

#include <stdexcept>

namespace platform {

// A request that no scope in the chain can satisfy (or a bound object that is gone). The message
// names the requested type and the scope asked.
class ResolveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform
