/*
 * Draws one shop cell from the state its caller passes in, and plays a short animation when a
 * purchase is refused. The two share the price label and one tween handle, so each ends a running
 * refusal before touching the label.
 */
#include "game/Shop/UI_ShopCell.h"

#include <string>

#include "game/Shop/ShopItem.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tweens/Sequence.h"
#include "platform/tweens/TransformTweens.h"
#include "platform/tweens/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace VALMOR::Shop {

namespace {

constexpr platform::Color kPriceColor{1.0f, 0.84f, 0.2f, 1.0f};
constexpr platform::Color kOwnedColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr platform::Color kRefusedColor{1.0f, 0.25f, 0.2f, 1.0f};
constexpr float kRefusalSeconds = 0.6f;

}  // namespace

void UI_ShopCell::Show(const ShopItem& item, bool owned, bool worn) {
    // Comes before the new colours are set: a refusal still running would go on writing its own
    // colour to the label.
    _refusal.Kill(true);
    swatch->color = item.swatch;
    title->text = item.title;
    // Worn is tested before owned because a worn look is owned too.
    price->text = worn ? "WORN" : owned ? "OWNED" : std::to_string(item.price);
    price->color = owned ? kOwnedColor : kPriceColor;
    lockIcon->SetActive(!owned);
    wornMark->SetActive(worn);
}

void UI_ShopCell::ShowTooDear() {
    _refusal.Kill(true);
    platform::Tweens& tweens = engine().tweens();
    platform::Text& label = *price;
    // Starts from full size, so a refusal that interrupts another does not punch from a
    // half-scaled cell.
    transform().SetLocalScale(platform::Vector3(1.0f));
    label.color = kRefusedColor;
    platform::Sequence& seq = tweens.CreateSequence(gameObject());
    seq.Append(
        platform::tween::PunchScale(tweens, transform(), platform::Vector3(0.12f), kRefusalSeconds, 8));
    seq.Join(platform::tween::ColorTo(tweens, label, kPriceColor, kRefusalSeconds));
    platform::Transform* cell = &transform();
    platform::Text* text = &label;
    // A refusal can be cut off halfway, so its end puts back the resting scale and colour. The
    // price colour is the right one, since a look is refused only while it is not owned.
    seq.OnKill([cell, text] {
        cell->SetLocalScale(platform::Vector3(1.0f));
        text->color = kPriceColor;
    });
    _refusal = seq;
}

}  // namespace VALMOR::Shop
