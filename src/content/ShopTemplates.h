#pragma once

namespace platform {
class Engine;
class GameObject;
}  // namespace platform
namespace VALMOR::Shop {
class ShopCatalogue;
class UI_ShopPanel;
}  // namespace VALMOR::Shop

namespace content {

// The shop: what it sells, at what price, and its panel as a level carries it.
struct ShopTemplates {
    // Names of the panel's pieces, as layout checks and tests find them.
    static constexpr const char* kShop = "Shop";
    static constexpr const char* kBoard = "ShopBoard";
    static constexpr const char* kTitle = "ShopTitle";
    static constexpr const char* kCloseButton = "ShopCloseButton";
    static constexpr const char* kBackdrop = "ShopBackdrop";
    static constexpr const char* kTooDearSign = "ShopTooDear";
    // Cells are named "ShopCell_" and the look's name.
    static constexpr const char* kCellPrefix = "ShopCell_";

    // The skins hub's uniforms (each with its headwear) and skin materials, and four ball looks; the
    // first of each slot is the default everyone owns. Prices rise from what the first level pays to
    // about what the whole pack pays a good player (docs/balance.md).
    static const VALMOR::Shop::ShopCatalogue& Catalogue();

    // The shop's canvas on `level`, over the HUD and the hint, closed; laid out for a 1080 x 1920
    // portrait screen and scaled by the shape of others. The board hangs under the HUD's top row,
    // leaving the shop button and the balance in sight. A tap outside the board closes it.
    static VALMOR::Shop::UI_ShopPanel& Build(platform::Engine& engine, platform::GameObject& level);
};

}  // namespace content
