/*
 * Defines the shop's goods and builds the panel that sells them. The catalogue is made once, on
 * first use, and its uniforms and skins are checked against the character looks as it is made.
 * Build then lays out the canvas in drawing order, from the backdrop to the board, its header, the
 * cells and the refusal sign, and gives the shop component a handle to each part it has to change.
 * Cells and goods are tied together by position: cell i shows item i, and a tap on it passes i to
 * the shop.
 */
#include "content/ShopTemplates.h"

#include <string>
#include <utility>
#include <vector>

#include "content/CharacterLooks.h"
#include "content/EffectLooks.h"
#include "content/LevelHudTemplate.h"
#include "content/UiPlacement.h"
#include "content/UiSprites.h"
#include "game/Shop/ShopCatalogue.h"
#include "game/Shop/UI_ShopCell.h"
#include "game/Shop/UI_ShopPanel.h"
#include "game/Sound/ButtonClickSound.h"
#include "platform/engine/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace content {

namespace {

using platform::Color;
using platform::Vector2;
using VALMOR::Shop::ShopItem;
using VALMOR::Shop::ShopSlot;

// Over the tutorial's hint (20), under the settings menu (100).
constexpr int kShopSortingOrder = 50;
constexpr Color kBackdropColor{0.02f, 0.03f, 0.08f, 0.55f};
constexpr Color kBoardColor{0.1f, 0.14f, 0.26f, 1.0f};
constexpr Color kCellColor{0.18f, 0.23f, 0.38f, 1.0f};
constexpr Color kWornColor{1.0f, 0.8f, 0.2f, 1.0f};
constexpr Color kCloseColor{0.95f, 0.35f, 0.3f, 1.0f};
constexpr Color kLockColor{0.85f, 0.88f, 0.95f, 1.0f};
constexpr Color kGold{1.0f, 0.8f, 0.2f, 1.0f};
constexpr Color kOutline{0.06f, 0.08f, 0.18f, 0.9f};
constexpr Color kRefusedColor{1.0f, 0.3f, 0.25f, 1.0f};

// The board sits this far under the safe area's top, below the shop button and the balance.
constexpr float kBoardTop = 400.0f;
// Hung 400 under the top, the board ends at 1880 of the 1920 reference height, so with no inset
// for a notch 40 pixels remain below it.
constexpr Vector2 kBoardSize{1000.0f, 1480.0f};
// Three cells and two gaps take 3 * 290 + 2 * 20 = 910 of the board's 1000 width. The twelve goods
// fill four rows, which end at 150 + 4 * 290 + 3 * 20 = 1370 of 1480; a thirteenth would start a
// fifth row that ends at 1680, past the board.
constexpr int kColumns = 3;
constexpr float kCell = 290.0f;
constexpr float kGap = 20.0f;
constexpr float kGridTop = 150.0f;  // under the board's top

platform::Image& Picture(platform::GameObject& object, const char* sprite, const Color& color) {
    auto& image = object.AddComponent<platform::Image>();
    image.sprite = sprite;
    image.color = color;
    return image;
}

platform::Text& Label(platform::GameObject& object, const std::string& text, float size,
                      const Color& color = Color::White()) {
    auto& label = object.AddComponent<platform::Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.outlineColor = kOutline;
    label.outlineWidth = 3.0f;
    return label;
}

// The slot decides only the shape; the colour comes from the item's swatch. A new slot needs its
// own case here.
const char* SwatchSprite(ShopSlot slot) {
    switch (slot) {
        case ShopSlot::Uniform:
            return UiSprites::kShirt;
        case ShopSlot::Skin:
            return UiSprites::kDot;
        case ShopSlot::Ball:
            return UiSprites::kBall;
    }
    return "";
}

// The id is also the texture's name. A wrong id stops the catalogue from being built, so it shows
// up the first time the catalogue is asked for and not when somebody buys the look. The swatch
// takes the texture's own colour, and the ball look at the end stays empty.
ShopItem Uniform(const platform::MaterialLibrary& looks, const char* id, const char* title, int price) {
    const auto texture = looks.FindTexture(id);
    if (!texture) throw std::logic_error(std::string("the shop sells a uniform with no texture: ") + id);
    return {id, title, ShopSlot::Uniform, price, texture->color(), {}};
}

// Works like Uniform, but the id names a material and the swatch is that material's base colour.
ShopItem Skin(const platform::MaterialLibrary& looks, const char* id, const char* title, int price) {
    const auto material = looks.FindMaterial(id);
    if (!material) throw std::logic_error(std::string("the shop sells a skin with no material: ") + id);
    return {id, title, ShopSlot::Skin, price, material->GetColor("_BaseColor"), {}};
}

// No library lookup here: the item carries its whole look with it, and the swatch repeats the
// ball's colour.
ShopItem Ball(const char* id, const char* title, int price, const VALMOR::Shop::BallLook& look) {
    return {id, title, ShopSlot::Ball, price, look.ball, look};
}

VALMOR::Shop::ShopCatalogue BuildCatalogue() {
    // The library is used here only to check ids and read swatch colours. The order of the list
    // below is the order of the cells: uniforms take positions 0 to 4, skins 5 to 7 and balls 8 to
    // 11, so a slot does not have to begin on a new row.
    const auto looks = CharacterLooks::BuildLibrary();
    // The first level pays a good player about 225 coins and the first location about 1000 to 1400;
    // the whole pack about 9600 (docs/balance.md, skill 0.8).
    return VALMOR::Shop::ShopCatalogue({
        Uniform(*looks, "uniform_blue", "BLUE", 0),
        Uniform(*looks, "uniform_red", "RED", 150),
        Uniform(*looks, "uniform_green", "GREEN", 1600),
        Uniform(*looks, "uniform_yellow", "YELLOW", 5000),
        Uniform(*looks, "uniform_purple", "PURPLE", 9000),
        Skin(*looks, "skin_light", "LIGHT", 0),
        Skin(*looks, "skin_tan", "TAN", 400),
        Skin(*looks, "skin_dark", "DARK", 2400),
        // The first is the ball as its template draws it, with the fireball's own flames.
        Ball("ball_orange", "ORANGE", 0,
             {EffectLooks::kBallColor, EffectLooks::kFlameStart, EffectLooks::kFlameEnd}),
        Ball("ball_sky", "SKY", 800,
             {{0.3f, 0.7f, 1.0f, 1.0f}, {0.65f, 0.9f, 1.0f, 0.95f}, {0.1f, 0.3f, 0.95f, 0.0f}}),
        Ball("ball_lime", "LIME", 3500,
             {{0.55f, 0.9f, 0.25f, 1.0f}, {0.85f, 1.0f, 0.45f, 0.95f}, {0.1f, 0.6f, 0.2f, 0.0f}}),
        Ball("ball_violet", "VIOLET", 7000,
             {{0.68f, 0.3f, 0.92f, 1.0f}, {1.0f, 0.55f, 0.95f, 0.95f}, {0.45f, 0.1f, 0.8f, 0.0f}}),
    });
}

// A cell of the grid: the worn frame, the cell's back, the swatch with its lock, the title and the
// price (a coin before it while the look is locked). A tap picks its look.
VALMOR::Shop::UI_ShopCell& AddCell(platform::Engine& engine, platform::GameObject& board,
                                   VALMOR::Shop::UI_ShopPanel& shop, const ShopItem& item,
                                   std::size_t index) {
    // Cells fill row by row. Index 7 gives column 1 and row 2, so its centre is at x 0 and y -150
    // - 145 - 2 * 310 = -915 from the middle of the board's top edge. The 1.0 subtracted below is
    // the middle column of three and has to change together with kColumns.
    const int column = static_cast<int>(index) % kColumns;
    const int row = static_cast<int>(index) / kColumns;
    const Vector2 centre{(static_cast<float>(column) - 1.0f) * (kCell + kGap),
                         -kGridTop - kCell / 2.0f - static_cast<float>(row) * (kCell + kGap)};
    platform::GameObject& object = UiPlacement::Place(engine, board, ShopTemplates::kCellPrefix + item.id,
                                                      {0.5f, 1.0f}, centre, {kCell, kCell});
    auto& cell = object.AddComponent<VALMOR::Shop::UI_ShopCell>();
    // Created before the back, which covers all of it but a rim 10 pixels wide; that rim is the
    // frame around a worn look.
    platform::GameObject& worn = UiPlacement::Span(engine, object, "Worn", {0.0f, 0.0f}, {1.0f, 1.0f});
    Picture(worn, UiSprites::kRoundedSquare, kWornColor);
    cell.wornMark = worn;
    Picture(UiPlacement::Span(engine, object, "Back", {0.0f, 0.0f}, {1.0f, 1.0f}, 10.0f),
            UiSprites::kRoundedSquare, kCellColor);
    cell.swatch =
        Picture(UiPlacement::Place(engine, object, "Swatch", {0.5f, 1.0f}, {0.0f, -95.0f}, {140.0f, 140.0f}),
                SwatchSprite(item.slot), item.swatch);
    // Title and price are created blank and handed to the cell; this function reads only the
    // item's id, slot and swatch.
    cell.title =
        Label(UiPlacement::Place(engine, object, "Title", {0.5f, 0.0f}, {0.0f, 100.0f}, {260.0f, 50.0f}), "",
              40.0f);
    cell.price =
        Label(UiPlacement::Place(engine, object, "Price", {0.5f, 0.0f}, {20.0f, 45.0f}, {200.0f, 56.0f}), "",
              48.0f);
    // An empty parent for the lock and the coin, so that showing or hiding this one object changes
    // both. The price is not under it and stays when the look is no longer locked.
    platform::GameObject& locked = UiPlacement::Span(engine, object, "Locked", {0.0f, 0.0f}, {1.0f, 1.0f});
    Picture(UiPlacement::Place(engine, locked, "Lock", {1.0f, 1.0f}, {-55.0f, -55.0f}, {70.0f, 70.0f}),
            UiSprites::kLock, kLockColor);
    Picture(UiPlacement::Place(engine, locked, "Coin", {0.5f, 0.0f}, {-95.0f, 45.0f}, {48.0f, 48.0f}),
            UiSprites::kCoin, kGold);
    cell.lockIcon = locked;
    // The index is copied into the handler, while the shop is held by reference; the shop
    // component sits on the canvas above this cell.
    object.AddComponent<platform::Button>().onClick.Subscribe(&shop, [&shop, index] { shop.Choose(index); });
    object.AddComponent<VALMOR::Sound::ButtonClickSound>();
    return cell;
}

}  // namespace

const VALMOR::Shop::ShopCatalogue& ShopTemplates::Catalogue() {
    // Built on the first call and kept until the program ends, so the pointer and references that
    // Build takes from it stay valid. If building throws, nothing is stored and the next call
    // tries again.
    static const VALMOR::Shop::ShopCatalogue catalogue = BuildCatalogue();
    return catalogue;
}

VALMOR::Shop::UI_ShopPanel& ShopTemplates::Build(platform::Engine& engine, platform::GameObject& level) {
    platform::GameObject& root = engine.CreateObject(kShop, &level.transform());
    auto& canvas = root.AddComponent<platform::Canvas>();
    canvas.sortingOrder = kShopSortingOrder;
    canvas.referenceResolution = {1080.0f, 1920.0f};
    canvas.screenMatchMode = platform::Canvas::ScreenMatchMode::Expand;
    auto& shop = root.AddComponent<VALMOR::Shop::UI_ShopPanel>();
    shop.catalogue = &Catalogue();

    // Everything drawn hangs under this child, while the shop component stays on the root, so
    // hiding the panel does not switch off the component that has to open it again.
    platform::GameObject& panel = UiPlacement::Span(engine, root, "ShopPanel", {0.0f, 0.0f}, {1.0f, 1.0f});
    shop.panel = panel;
    // The dimmed level around the board: a tap there closes the shop.
    platform::GameObject& backdrop = UiPlacement::Span(engine, panel, kBackdrop, {0.0f, 0.0f}, {1.0f, 1.0f});
    // The backdrop spans the panel and not the safe area, so the dimming also reaches the strips
    // beside a notch. The board comes after it and is therefore drawn over it and touched first.
    Picture(backdrop, "", kBackdropColor);
    backdrop.AddComponent<platform::Button>().onClick.Subscribe(&shop, [&shop] { shop.Close(); });

    platform::GameObject& area = LevelHudTemplate::AddSafeArea(engine, panel);
    // Not under the backdrop, so a tap on the board between the cells closes nothing.
    platform::GameObject& board = UiPlacement::Place(engine, area, kBoard, {0.5f, 1.0f},
                                                     {0.0f, -kBoardTop - kBoardSize.y / 2.0f}, kBoardSize);
    // A plain rect: the rounded sprite stretched this far would round off whole cells.
    Picture(board, "", kBoardColor);
    // Both anchors are the same point, so this is a rect without size at the middle of the board's
    // top edge; the title and the close button are placed from there.
    platform::GameObject& boardTop = UiPlacement::Span(engine, board, "Top", {0.5f, 1.0f}, {0.5f, 1.0f});
    Label(UiPlacement::Place(engine, boardTop, kTitle, {0.5f, 0.5f}, {-120.0f, -75.0f}, {600.0f, 110.0f}),
          "SHOP", 88.0f, kGold);
    // The centre lies at x 500 - 85 = 415, so the 120 wide button ends 25 pixels inside the
    // board's right edge. Its lower edge is at 135, above the first row of cells at 150.
    platform::GameObject& close = UiPlacement::Place(engine, boardTop, kCloseButton, {0.5f, 0.5f},
                                                     {kBoardSize.x / 2.0f - 85.0f, -75.0f}, {120.0f, 120.0f});
    Picture(close, UiSprites::kRoundedSquare, kCloseColor);
    // The cross takes no touches itself and leaves them to the button's own image below it.
    Picture(UiPlacement::Span(engine, close, "Cross", {0.15f, 0.15f}, {0.85f, 0.85f}), UiSprites::kClose,
            Color::White())
        .raycastTarget = false;
    close.AddComponent<platform::Button>().onClick.Subscribe(&shop, [&shop] { shop.Close(); });
    close.AddComponent<VALMOR::Sound::ButtonClickSound>();

    const std::vector<ShopItem>& items = Catalogue().Items();
    // Cells are appended in catalogue order, so shop.cells[i] belongs to items[i] and to the index
    // its button passes on. Skipping or sorting items here would break that match.
    for (std::size_t i = 0; i < items.size(); ++i)
        shop.cells.emplace_back(AddCell(engine, board, shop, items[i], i));

    // The sign stands 15 to 95 pixels above the board's lower edge, inside the 110 that four rows
    // of cells leave free.
    platform::GameObject& sign =
        UiPlacement::Place(engine, board, kTooDearSign, {0.5f, 0.0f}, {0.0f, 55.0f}, {900.0f, 80.0f});
    Label(sign, "NOT ENOUGH COINS", 60.0f, kRefusedColor);
    shop.tooDearSign = sign;
    return shop;
}

}  // namespace content
