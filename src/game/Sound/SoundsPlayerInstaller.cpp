/*
 * Registers the scene's SoundsPlayer instance with the scope; the reference is dereferenced here,
 * so it must already be set.
 */
#include "game/Sound/SoundsPlayerInstaller.h"

#include "game/Sound/SoundsPlayer.h"
#include "platform/di/BindingBuilder.h"
#include "platform/di/Scope.h"

namespace VALMOR::Sound {

void SoundsPlayerInstaller::InstallBindings(platform::Scope& scope) {
    scope.Bind<SoundsPlayer>().FromInstance(*soundsPlayer).Eager();
}

}  // namespace VALMOR::Sound
