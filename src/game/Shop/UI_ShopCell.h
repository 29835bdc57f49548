#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tweens/TweenHandle.h"

namespace platform {
class GameObject;
class Image;
class Text;
}  // namespace platform

namespace VALMOR::Shop {

struct ShopItem;

// One look in the shop's grid: its swatch and title, and its state on the price label: the price
// with a lock while it is not owned, "OWNED", or "WORN" with the cell framed.
class UI_ShopCell final : public platform::Component {
public:
    platform::Ref<platform::Image> swatch;
    platform::Ref<platform::Text> title;
    platform::Ref<platform::Text> price;
    // Shown while the look is not owned.
    platform::Ref<platform::GameObject> lockIcon;
    // Shown while the look is worn.
    platform::Ref<platform::GameObject> wornMark;

    void Show(const ShopItem& item, bool owned, bool worn);
    // The price above the balance: the price label flashes red and the cell shakes.
    void ShowTooDear();

private:
    platform::TweenHandle _refusal;
};

}  // namespace VALMOR::Shop
