#pragma once

#include "platform/scene/Component.h"

namespace platform {
class SocialSdk;
}  // namespace platform

namespace VALMOR {

// Initialises the social SDK at creation, unless it is already, and activates the app with it.
class SocialSdkStarter final : public platform::Component {
public:
    // The SDK belongs to the app and outlives every scene.
    void Construct(platform::SocialSdk& socialSdk);

protected:
    void Awake() override;

private:
    void AtInitialized();

    platform::SocialSdk* _socialSdk = nullptr;
};

}  // namespace VALMOR
