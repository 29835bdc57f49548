#pragma once

#include <memory>

#include "game/Core/ConfigAssets/SO_BasicSettings.h"
#include "game/Core/Save/SimpleSaver.h"
#include "platform/di/BindingBuilder.h"
#include "platform/di/Scope.h"
#include "platform/di/Template.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/store/PrefsStore.h"

namespace VALMOR::Core::Save::testing {

// Starts `project` as the project scope of a test with the save store on `prefs`, a new player's
// balance being `startCoins`, and returns the store it made.
inline SimpleSaver& StartSaverProject(platform::Scope& project, platform::PrefsStore& prefs, int startCoins) {
    auto settings = std::make_shared<ConfigAssets::SO_BasicSettings>();
    settings->PlayerBalanceStartCoins = startCoins;
    project.Bind<ConfigAssets::SO_BasicSettings>().FromAsset(settings);
    project.Bind<platform::PrefsStore>().FromInstance(prefs);
    project.Start();
    return *project
                .Instantiate(platform::Template("SimpleSaver",
                                                [](platform::Engine& e) -> platform::GameObject& {
                                                    platform::GameObject& object =
                                                        e.CreateObject("SimpleSaver");
                                                    object.AddComponent<SimpleSaver>();
                                                    return object;
                                                }))
                .GetComponent<SimpleSaver>();
}

}  // namespace VALMOR::Core::Save::testing
