#pragma once

#include "platform/scene/Component.h"

namespace platform {
class PublisherSdk;
}

namespace VALMOR {

// The boot scene's only job: wait for the publisher SDK, then open the game scene in its place.
class BootStraper final : public platform::Component {
public:
    // Set by the boot scene; the SDK belongs to the app and outlives every scene.
    platform::PublisherSdk* publisherSdk = nullptr;

protected:
    void Awake() override;

private:
    void OnCorvaneReady();
};

}  // namespace VALMOR
