/*
 * Wires the thrown ball, the coin sum, the reward panel and the save store together. The wiring
 * waits for the step controller's init, as the player's ball manager is fetched through that
 * controller. From then on a thrown ball goes to the step reward, whose running and lost sums go
 * straight to the panel, while a banked sum passes through this component so that it can be saved.
 */
#include "game/Money/StepMoneyRewardConnector.h"

#include <fmt/format.h>

#include "game/BallSystems/Ball.h"
#include "game/Core/Save/SimpleSaver.h"
#include "game/LevelServices/LevelStepsController.h"
#include "game/Money/StepMoneyReward.h"
#include "game/Money/UI_StepMoneyRewardPanel.h"
#include "game/PlayerSystems/IBallManager.h"
#include "game/PlayerSystems/Player.h"
#include "game/UI/UI_MainGameCanvas.h"
#include "platform/log/Log.h"

namespace VALMOR::Money {

void StepMoneyRewardConnector::Construct(LevelServices::LevelStepsController& steps,
                                         UI::UI_MainGameCanvas& canvas) {
    levelStepsController = steps;
    mainGameCanvas = canvas;
}

void StepMoneyRewardConnector::Awake() {
    levelStepsController->OnInitDone.Subscribe(this, [this] { LevelStepsControllerOnInitDone(); });
}

void StepMoneyRewardConnector::OnDestroy() {
    // The character may have gone in the same frame, its event with it.
    if (auto* balls = _ballManager.get()) balls->OnBallWasThrown.Unsubscribe(_ballWasThrown);
}

// Both checks come before the first subscription, so a failed one leaves nothing half wired.
void StepMoneyRewardConnector::LevelStepsControllerOnInitDone() {
    if (!stepMoneyReward) {
        platform::Log::Error("StepMoneyRewardConnector has no StepMoneyReward: throws earn no coins");
        return;
    }
    if (!mainGameCanvas->StepMoneyRewardPanel()) {
        platform::Log::Error("The main game canvas has no StepMoneyRewardPanel: throws earn no coins");
        return;
    }
    PlayerSystems::IBallManager& balls = levelStepsController->Player().BallManager();
    _ballManager = balls;
    _uiPanel = *mainGameCanvas->StepMoneyRewardPanel();
    // The subscription is kept because the event belongs to the ball manager, and OnDestroy has to
    // take this handler off it.
    _ballWasThrown =
        balls.OnBallWasThrown.Subscribe(this, [this](BallSystems::Ball& ball) { AtBallWasThrown(ball); });

    UI_StepMoneyRewardPanel* panel = _uiPanel.get();
    // The two display handlers are registered under the panel and capture just its pointer; the
    // banking handler below is registered under this component, which it calls.
    stepMoneyReward->OnMoneyChanged.Subscribe(panel, [panel](int sum) { panel->AtValueChanged(sum); });
    stepMoneyReward->OnLostMoney.Subscribe(panel, [panel](int sum) { panel->AtLostMoney(sum); });
    stepMoneyReward->OnAddToAccount.Subscribe(this, [this](int sum) { AddToPlayerMoney(sum); });
}

void StepMoneyRewardConnector::AtBallWasThrown(BallSystems::Ball& ball) {
    if (stepMoneyReward) stepMoneyReward->WatchBall(ball);
}

void StepMoneyRewardConnector::AddToPlayerMoney(int amount) {
    // The panel triggers the payment, so without it the coins cannot reach the balance, and the
    // log records how many were lost.
    if (!_uiPanel) {
        platform::Log::Error(
            fmt::format("The StepMoneyRewardPanel is gone: {} coins of a scored throw are lost", amount));
        return;
    }
    // The callback runs later, so it captures the amount by value and not this component, and
    // looks the save store up when it runs instead of at the score.
    _uiPanel->AtGotMoney(amount, [amount] {
        Core::Save::SimpleSaver* saver = Core::Save::SimpleSaver::Instance();
        if (!saver) {
            platform::Log::Error(fmt::format("No save store: {} coins of a scored throw are lost", amount));
            return;
        }
        saver->AddCoins(amount);
        // Saved after the addition, so that what is written includes these coins.
        saver->Save();
    });
}

}  // namespace VALMOR::Money
