#pragma once

#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class SocialSdk;
}  // namespace platform

namespace VALMOR::Core::UI {
class UI_LoadingScreen;
}

namespace VALMOR::Core {

// Starts the application once the project scope exists: 60 frames a second, an opaque loading
// screen, the social SDK, then the first level through the game scene's manager.
class GameManager final : public platform::Component {
public:
    // The social SDK belongs to the app and outlives every scene.
    void Construct(UI::UI_LoadingScreen& loadingScreen, platform::SocialSdk& socialSdk);

protected:
    void Awake() override;
    void Start() override;

private:
    platform::Routine IE_StartApplication();

    platform::Ref<UI::UI_LoadingScreen> _loadingScreen;
    platform::SocialSdk* _socialSdk = nullptr;
};

}  // namespace VALMOR::Core
