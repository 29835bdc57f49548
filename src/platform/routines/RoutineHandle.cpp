/*
 * Answers through the scheduler, where a reused slot's new generation makes old handles read
 * false.
 */
#include "platform/routines/RoutineHandle.h"

#include "platform/routines/Routines.h"

namespace platform {

bool RoutineHandle::IsRunning() const {
    return routines_ && routines_->IsRunning(slot_, generation_);
}

}  // namespace platform
