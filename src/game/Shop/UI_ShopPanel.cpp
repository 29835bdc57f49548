/*
 * Runs the shop window: it fills the cells from the catalogue and the saved wardrobe, passes a
 * pick to the wallet, and shows the outcome. Cells and looks are paired by index, so their orders
 * must agree. After a purchase or a change of look the wallet has already saved, and the panel
 * then redraws the cells and updates what is on screen. The catalogue must be set before the
 * component awakes, or the shop logs an error and stays shut.
 */
#include "game/Shop/UI_ShopPanel.h"

#include "game/BallSystems/Ball.h"
#include "game/Core/Save/SimpleSaver.h"
#include "game/LevelServices/TargetingSystem.h"
#include "game/PlayerSystems/Skins/CharactersSkinsHub.h"
#include "game/Shop/BallLookWearer.h"
#include "game/Shop/ShopCatalogue.h"
#include "game/Shop/UI_ShopCell.h"
#include "game/Shop/Wardrobe.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tweens/Tweens.h"

namespace VALMOR::Shop {

namespace {
constexpr float kSignSeconds = 1.5f;
}  // namespace

void UI_ShopPanel::Construct(PlayerSystems::CharactersSkinsHub* skinsHub_,
                             LevelServices::TargetingSystem* targeting) {
    if (skinsHub_) skinsHub = *skinsHub_;
    if (targeting) targetingSystem = *targeting;
}

void UI_ShopPanel::Awake() {
    panel->SetActive(false);
    if (tooDearSign) tooDearSign->SetActive(false);
    if (!catalogue) {
        platform::Log::Error(gameObject().name() + ": the shop has no catalogue");
        return;
    }
    // Only logged, not fatal: the loops and the index check stop at the shorter of the two lists.
    if (cells.size() != catalogue->Items().size())
        platform::Log::Error(gameObject().name() + ": the shop has a different number of cells and looks");
    // Cleans the saved record in memory before the shop can first be opened.
    if (Core::Save::SimpleSaver* saver = Core::Save::SimpleSaver::Instance())
        Wardrobe(*catalogue, saver->Wardrobe).DropUnknown();
}

bool UI_ShopPanel::IsOpen() const {
    return panel && panel->activeSelf();
}

void UI_ShopPanel::Open() {
    if (IsOpen() || !catalogue || !Core::Save::SimpleSaver::Instance()) return;
    // Filled before it is shown, so the panel does not appear with old prices or marks. The guard
    // above matters here, as the refresh uses the catalogue and the save store unchecked.
    Refresh();
    panel->SetActive(true);
}

void UI_ShopPanel::Close() {
    if (!IsOpen()) return;
    panel->SetActive(false);
    OnClosed.Raise();
}

PurchaseResult UI_ShopPanel::Choose(std::size_t index) {
    Core::Save::SimpleSaver* saver = Core::Save::SimpleSaver::Instance();
    if (!catalogue || !saver || index >= catalogue->Items().size() || index >= cells.size())
        return PurchaseResult::AlreadyWorn;
    const ShopItem& item = catalogue->Items()[index];
    const PurchaseResult result = ShopWallet(*catalogue, *saver).Choose(item);
    if (result == PurchaseResult::TooDear) {
        cells[index]->ShowTooDear();
        if (tooDearSign) {
            tooDearSign->SetActive(true);
            // A new refusal cancels the pending hide, so the sign stays for its full time after
            // the last one: refused at 0 s and again at 1 s, it goes at 2.5 s, not 1.5 s.
            _signHide.Kill();
            platform::GameObject* sign = tooDearSign.get();
            _signHide = engine().tweens().DelayedCall(
                gameObject(), kSignSeconds, [sign] { sign->SetActive(false); }, /*realTime=*/true);
        }
    } else if (result != PurchaseResult::AlreadyWorn) {
        // Redraws every cell, not just the picked one, because wearing a look takes the mark off
        // another in the same slot.
        Refresh();
        Dress(item);
    }
    return result;
}

void UI_ShopPanel::Refresh() {
    const Wardrobe wardrobe(*catalogue, Core::Save::SimpleSaver::Instance()->Wardrobe);
    for (std::size_t i = 0; i < cells.size() && i < catalogue->Items().size(); ++i) {
        const ShopItem& item = catalogue->Items()[i];
        cells[i]->Show(item, wardrobe.Owns(item), wardrobe.Worn(item.slot).id == item.id);
    }
}

void UI_ShopPanel::Dress(const ShopItem& item) {
    if (item.slot != ShopSlot::Ball) {
        // Uniform and skin are not applied here; the event tells its listeners that the choice
        // changed.
        if (skinsHub) skinsHub->OnPlayerSkinChanged.Raise();
        return;
    }
    // With no ball held there is nothing to colour now; a ball that starts later reads the saved
    // choice through its BallLookWearer.
    platform::GameObject* held = targetingSystem ? targetingSystem->BallObject() : nullptr;
    if (BallSystems::Ball* ball = held ? held->GetComponent<BallSystems::Ball>() : nullptr)
        BallLookWearer::Apply(*ball, item.ball);
}

}  // namespace VALMOR::Shop
