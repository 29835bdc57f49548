/*
 * Lists the light among the engine's drawables from when it is enabled until it is disabled.
 */
#include "platform/render/Light.h"

#include "platform/engine/Engine.h"
#include "platform/render/DrawableRegistry.h"

namespace platform {

void Light::OnEnable() {
    engine().drawables().Add(*this);
}

void Light::OnDisable() {
    engine().drawables().Remove(*this);
}

}  // namespace platform
