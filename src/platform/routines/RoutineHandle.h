#pragma once

#include <cstdint>

namespace platform {

class Routines;

// Names one started routine; copies name the same one. A default-constructed handle names nothing.
// A handle must not be asked after the engine that started its routine is gone.
class RoutineHandle {
public:
    RoutineHandle() = default;

    // Started, and not yet finished, stopped, failed or orphaned by its owner's destruction.
    bool IsRunning() const;

private:
    friend class Routines;
    RoutineHandle(Routines& routines, std::uint32_t slot, std::uint32_t generation)
        : routines_(&routines), slot_(slot), generation_(generation) {}

    Routines* routines_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace platform
