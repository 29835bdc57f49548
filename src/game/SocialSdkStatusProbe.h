#pragma once

#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"

namespace platform {
class SocialSdk;
}  // namespace platform

namespace VALMOR {

// Reports, 2 seconds of game time after it starts, whether the social SDK is initialised.
class SocialSdkStatusProbe final : public platform::Component {
public:
    // The SDK belongs to the app and outlives every scene.
    void Construct(platform::SocialSdk& socialSdk);

protected:
    void Start() override;

private:
    platform::Routine IE_ReportStatus();

    platform::SocialSdk* _socialSdk = nullptr;
};

}  // namespace VALMOR
