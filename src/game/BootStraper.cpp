/*
 * Listens for the SDK's ready signal before initializing it, so a signal given during Initialize
 * still starts the load of scene 1.
 */
#include "game/BootStraper.h"

#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdk/PublisherSdk.h"

namespace VALMOR {

namespace {
constexpr int kGameSceneBuildIndex = 1;
}

void BootStraper::Awake() {
    publisherSdk->AddReadyListener(this, [this] { OnCorvaneReady(); });
    publisherSdk->Initialize();
}

void BootStraper::OnCorvaneReady() {
    engine().scenes().LoadSceneAsync(kGameSceneBuildIndex);
}

}  // namespace VALMOR
