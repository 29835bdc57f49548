/*
 * Forwards a component's requests to its object, the scene graph and the engine's routine
 * scheduler, all reached through gameObject_.
 */
#include "platform/scene/Component.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/routines/Routines.h"
#include "platform/scene/SceneGraph.h"

namespace platform {

Transform& Component::transform() const {
    return gameObject_->transform();
}

Engine& Component::engine() const {
    return gameObject_->engine();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    gameObject_->graph().SetEnabled(*this, enabled);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // enabled_ is not checked, so a disabled component on an active object can still start
    // routines.
    if (!gameObject_->activeInHierarchy() || destroyPending_) {
        Log::Error("Routine couldn't be started because the game object '" + gameObject_->name() +
                   "' is inactive!");
        // The refused routine's frame is destroyed with the by-value parameter, before any of its
        // body has run.
        return {};
    }
    return engine().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    engine().routines().Stop(handle);
}

void Component::StopAllRoutines() {
    engine().routines().StopAll(*this);
}

}  // namespace platform
