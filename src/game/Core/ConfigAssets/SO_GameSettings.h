#pragma once

#include <memory>

#include "game/Core/ConfigAssets/SO_LocationsSettings.h"
#include "game/Core/ConfigAssets/SkinSet.h"
#include "game/StandSystems/SO_StandPrefabsHolder.h"
#include "platform/math/Math.h"

namespace platform {
class Template;
}  // namespace platform

namespace VALMOR::Core::ConfigAssets {

// Game-wide templates and tuning, bound where every level scope sees it.
struct SO_GameSettings {
    SkinSet PlayerSkinSet;
    // Torque impulse given to every thrown ball.
    platform::Vector3 BallThrowTorqueForce{-10.0f, 0.0f, 0.0f};
    // Root carries the Player component.
    const platform::Template* PlayerPrefab = nullptr;
    // Root carries the Ball component.
    const platform::Template* BallPrefab = nullptr;
    std::shared_ptr<const StandSystems::SO_StandPrefabsHolder> StandPrefabsHolder;
    std::shared_ptr<const SO_LocationsSettings> LocationsSettings;
};

}  // namespace VALMOR::Core::ConfigAssets
