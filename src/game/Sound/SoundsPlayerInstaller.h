#pragma once

#include "platform/di/Installer.h"
#include "platform/scene/Ref.h"

namespace VALMOR::Sound {

class SoundsPlayer;

// Binds the scene's sound player, single and eager, for the ball, the player and the settings menu.
class SoundsPlayerInstaller final : public platform::Installer {
public:
    platform::Ref<SoundsPlayer> soundsPlayer;

    void InstallBindings(platform::Scope& scope) override;
};

}  // namespace VALMOR::Sound
