/*
 * Brings the application up in a routine that spreads its stages over frames. Construct must have
 * run before Start, because the routine uses both dependencies unchecked. The last stage hands
 * control to the scene's manager, whose level load then also takes over the loading screen.
 */
#include "game/Core/GameManager.h"

#include "game/Core/GameScene/GameSceneManager.h"
#include "game/Core/UI/UI_LoadingScreen.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/sdk/SocialSdk.h"

namespace VALMOR::Core {

void GameManager::Construct(UI::UI_LoadingScreen& loadingScreen, platform::SocialSdk& socialSdk) {
    _loadingScreen = loadingScreen;
    _socialSdk = &socialSdk;
}

void GameManager::Awake() {
    platform::Log::Info("GameManager is starting the application.");
    engine().time().targetFrameRate = 60;
}

void GameManager::Start() {
    StartRoutine(IE_StartApplication());
}

platform::Routine GameManager::IE_StartApplication() {
    _loadingScreen->FadeIn(nullptr, true);
    co_await platform::NextFrame{};
    _socialSdk->Initialize();
    platform::Log::Info("GM initialized analytics.");
    co_await platform::NextFrame{};
    // Looked up at run time, not injected: that manager's own Construct takes this object.
    if (auto* gameSceneManager = engine().FindObjectOfType<GameScene::GameSceneManager>()) {
        platform::Log::Info("GM connected to GameSceneManager!");
        gameSceneManager->LoadNextLevel(true);
    } else {
        platform::Log::Warning("GM did not found GameSceneManager!");
        // With no level load to follow, nothing else here would lift the screen raised above.
        _loadingScreen->FadeOut(nullptr);
    }
}

}  // namespace VALMOR::Core
