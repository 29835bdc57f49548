/*
 * Activates the app at once if the social SDK is already up; otherwise starts it and leaves
 * activation to the callback, which checks whether the start succeeded. Construct must run before
 * Awake, which uses the SDK pointer unchecked.
 */
#include "game/SocialSdkStarter.h"

#include "platform/log/Log.h"
#include "platform/sdk/SocialSdk.h"

namespace VALMOR {

void SocialSdkStarter::Construct(platform::SocialSdk& socialSdk) {
    _socialSdk = &socialSdk;
}

void SocialSdkStarter::Awake() {
    if (_socialSdk->IsInitialized()) {
        _socialSdk->ActivateApp();
        return;
    }
    _socialSdk->Initialize([this] { AtInitialized(); });
    platform::Log::Info("Social SDK: initialising.");
}

void SocialSdkStarter::AtInitialized() {
    if (_socialSdk->IsInitialized()) {
        _socialSdk->ActivateApp();
        platform::Log::Info("Social SDK: initialised, app activated.");
    } else {
        platform::Log::Info("Social SDK: failed to initialise.");
    }
}

}  // namespace VALMOR
