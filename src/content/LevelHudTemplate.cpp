/*
 * Builds the level's heads-up display in code: it creates the objects, lays them out and joins the
 * game's UI components to the texts, images and groups they drive. Build runs the helpers in turn.
 * Most parts hang under the canvas it is given, while the tutorial hint and the ball counter hang
 * under the level and bring canvases of their own. Inside a helper the visible pieces are made
 * with shared text and image functions and then assigned to the component's fields. The step dot
 * is a separate template, registered beforehand and handed to the progress bar.
 */
#include "content/LevelHudTemplate.h"

#include <array>
#include <string>

#include "content/Templates.h"
#include "content/UiAnimations.h"
#include "content/UiPlacement.h"
#include "content/UiSprites.h"
#include "game/LocationProgress/LocationProgressDataProvider.h"
#include "game/LocationProgress/LocationProgressPart.h"
#include "game/LocationProgress/LocationsProgressBar.h"
#include "game/LocationProgress/LocationsProgressBarController.h"
#include "game/UI/BallsCounterWorldPositioner.h"
#include "game/UI/UI_BallsPanel.h"
#include "game/UI/UI_LevelEndStats.h"
#include "game/UI/UI_LevelNumberPanel.h"
#include "game/UI/UI_LevelProgressBar.h"
#include "game/UI/UI_LevelProgressBarController.h"
#include "game/UI/UI_MoneyPanel.h"
#include "game/UI/UI_Tutorial.h"
#include "platform/animation/Animator.h"
#include "platform/animation/UiClipPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"

namespace content {

namespace {

using platform::Color;
using platform::Vector2;

constexpr Color kOutline{0.06f, 0.08f, 0.18f, 0.9f};
constexpr Color kPanelColor{0.1f, 0.14f, 0.26f, 0.6f};
constexpr Color kCardColor{0.1f, 0.14f, 0.26f, 0.85f};
constexpr Color kGold{1.0f, 0.8f, 0.2f, 1.0f};
// Equal to EffectLooks::kBallColor, so a new default ball colour has to be set in both places for
// the counter's icon to match the ball.
constexpr Color kBallColor{1.0f, 0.55f, 0.12f, 1.0f};
constexpr Color kDotIdle{1.0f, 1.0f, 1.0f, 0.45f};
constexpr Color kDotCurrent{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kDotNormalShot{0.45f, 0.78f, 1.0f, 1.0f};
constexpr Color kDotClearShot{1.0f, 0.8f, 0.2f, 1.0f};
// The card waits this far right of the screen's centre: past the edge of a canvas up to twice as wide
// as it is high (a landscape window scales the canvas to its height).
constexpr float kCardHiddenX = 2400.0f;
// The world counter: 6 mm per canvas unit, over the character's head and behind it, clear of the
// preview line, which rises from the hand and, at full swing, from behind the head.
constexpr float kCounterScale = 0.006f;
const platform::Vector3 kCounterOffset{0.0f, 3.4f, -0.5f};

// The texts of this file are all made here, so they share one outline, 3 wide for a 48 row name
// and an 84 rating alike. The returned reference is what callers store in the game component that
// will write the text.
platform::Text& Label(platform::GameObject& object, const char* text, float size,
                      platform::Text::Alignment alignment = platform::Text::Alignment::Center,
                      const Color& color = Color::White()) {
    auto& label = object.AddComponent<platform::Text>();
    label.text = text;
    label.fontSize = size;
    label.alignment = alignment;
    label.color = color;
    label.outlineColor = kOutline;
    label.outlineWidth = 3.0f;
    return label;
}

// Images in this file are all made here; one added directly would keep the component's own
// raycastTarget setting and could catch the finger.
platform::Image& Picture(platform::GameObject& object, const char* sprite, const Color& color) {
    auto& image = object.AddComponent<platform::Image>();
    image.sprite = sprite;
    image.color = color;
    // The HUD never stops a finger from aiming.
    image.raycastTarget = false;
    return image;
}

// Two paths drive a dot: the clip player scales it as a clip runs, and the clip listener sets its
// colour according to which clip it is told of.
platform::GameObject& BuildStepDot(platform::Engine& engine) {
    platform::GameObject& dot = engine.CreateObject(LevelHudTemplate::kStepDot);
    dot.AddComponent<platform::RectTransform>().sizeDelta = {44.0f, 44.0f};
    platform::Image& image = Picture(dot, UiSprites::kDot, kDotIdle);
    const UiAnimations::Kit kit = UiAnimations::StepDot();
    dot.AddComponent<platform::Animator>(kit.controller);
    // A local pointer, so the lambda below copies it; capturing it by reference would leave the
    // lambda with a dead local once this function returns.
    platform::Transform* transform = &dot.transform();
    auto& player = dot.AddComponent<platform::UiClipPlayer>(
        kit.clips, platform::UiClipPlayer::Target{
                       [transform](float s) { transform->SetLocalScale(platform::Vector3(s)); }, {}, {}});
    // `image` is itself a reference, so this capture binds to the component rather than to a
    // local. The player sits on the same dot as the image it colours.
    player.SetClipListener([&image](const platform::UiClip& clip) {
        const std::string& state = clip.name();
        // These names must match the clips of UiAnimations::StepDot: a clip renamed there would
        // fall through to the idle colour without an error.
        image.color = state == "Current"      ? kDotCurrent
                      : state == "NormalShot" ? kDotNormalShot
                      : state == "ClearShot"  ? kDotClearShot
                                              : kDotIdle;
    });
    return dot;
}

void AddLevelNumber(platform::Engine& engine, platform::GameObject& canvas) {
    platform::GameObject& object = UiPlacement::Place(engine, canvas, LevelHudTemplate::kLevelNumber,
                                                      {0.5f, 1.0f}, {0.0f, -110.0f}, {400.0f, 90.0f});
    object.AddComponent<VALMOR::UI::UI_LevelNumberPanel>().tmpText = Label(object, "", 64.0f);
}

void AddProgressBar(platform::Engine& engine, platform::GameObject& canvas,
                    const platform::Template& stepDot) {
    // Takes the same strip under the level number as the locations bar: this one is centred 210
    // below the top edge and that one 215. Each has its own CanvasGroup, so one can be faded out
    // while the other shows; both at full alpha would overlap.
    platform::GameObject& object = UiPlacement::Place(engine, canvas, LevelHudTemplate::kProgressBar,
                                                      {0.5f, 1.0f}, {0.0f, -210.0f}, {600.0f, 64.0f});
    auto& group = object.AddComponent<platform::CanvasGroup>();
    object.AddComponent<platform::HorizontalLayout>().spacing = 30.0f;
    auto& bar = object.AddComponent<VALMOR::UI::UI_LevelProgressBar>();
    // Only the address is kept, so the step dot's template must outlive this bar.
    bar.stepDotPrefab = &stepDot;
    bar.canvasGroup = group;
    object.AddComponent<VALMOR::UI::UI_LevelProgressBarController>().progressBar = bar;
}

// A location's picture on a round badge.
platform::Image& AddLocationBadge(platform::Engine& engine, platform::GameObject& bar, const char* name,
                                  Vector2 anchor, Vector2 position) {
    platform::GameObject& badge = UiPlacement::Place(engine, bar, name, anchor, position, {96.0f, 96.0f});
    Picture(badge, UiSprites::kDot, kPanelColor);
    // The inset keeps a square picture inside the round badge: its corners lie 0.34 * 1.414 = 0.48
    // of the badge's width from the centre, just under the circle's 0.5. Widening the span would
    // push the corners out.
    return Picture(UiPlacement::Span(engine, badge, "Picture", {0.16f, 0.16f}, {0.84f, 0.84f}), "",
                   Color::White());
}

void AddLocationsBar(platform::Engine& engine, platform::GameObject& canvas) {
    platform::GameObject& object = UiPlacement::Place(engine, canvas, LevelHudTemplate::kLocationsBar,
                                                      {0.5f, 1.0f}, {0.0f, -215.0f}, {640.0f, 100.0f});
    auto& bar =
        object.AddComponent<VALMOR::_6_Packages::LocationsProgressUI::Scripts::LocationsProgressBar>();
    bar.canvasGroup = object.AddComponent<platform::CanvasGroup>();
    // These colours are in bytes, 0 to 255, unlike the 0 to 1 floats used elsewhere here; the
    // locked colour's alpha of 80 is about 31% opaque.
    bar.completedColor = {90, 205, 120, 255};
    bar.currentColor = {255, 255, 255, 255};
    bar.currentColorHighlighted = {255, 205, 50, 255};
    bar.lockedColor = {255, 255, 255, 80};
    // The badges mirror each other: each centre is 56 in from its end of the 640 wide bar, which
    // puts the 96 wide badges at 8 to 104 and 536 to 632 and leaves 432 between them.
    bar.currentLocationImage =
        AddLocationBadge(engine, object, "CurrentLocation", {0.0f, 0.5f}, {56.0f, 0.0f});
    bar.nextLocationImage = AddLocationBadge(engine, object, "NextLocation", {1.0f, 0.5f}, {-56.0f, 0.0f});
    platform::GameObject& row =
        UiPlacement::Place(engine, object, "Parts", {0.5f, 0.5f}, {0.0f, 0.0f}, {520.0f, 40.0f});
    row.AddComponent<platform::HorizontalLayout>().spacing = 14.0f;
    // The provider's constant sets how many parts there are, so the bar always has as many as the
    // data. With n parts the row is 58n + 14(n - 1) wide: five take 346, and seven (490) are the
    // most that fit its 520.
    for (int i = 0; i < VALMOR::LocationProgress::LocationProgressDataProvider::LocationPartsCount; ++i) {
        platform::GameObject& part = engine.CreateObject("Part", &row.transform());
        part.AddComponent<platform::RectTransform>().sizeDelta = {58.0f, 30.0f};
        auto& piece = part.AddComponent<Packages::UI::LocationsProgress::Scripts::LocationProgressPart>();
        piece.image = Picture(part, UiSprites::kRoundedSquare, Color::White());
        // Stored in the order they are created, which is also their order as children of the row.
        bar.parts.emplace_back(piece);
    }
    auto& data = object.AddComponent<VALMOR::LocationProgress::LocationProgressDataProvider>();
    auto& controller = object.AddComponent<VALMOR::LocationProgress::LocationsProgressBarController>();
    // The controller is the link between the two: the bar and the data provider are not given
    // references to each other here.
    controller.bar = bar;
    controller.dataProvider = data;
}

void AddBalance(platform::Engine& engine, platform::GameObject& canvas) {
    // Anchored to the top right corner. The centre is 165 in and the panel 250 wide, so a margin
    // of 40 stays at the screen's edge; at 320 down and 90 high, it starts 10 below the locations
    // bar.
    platform::GameObject& object = UiPlacement::Place(engine, canvas, LevelHudTemplate::kBalance,
                                                      {1.0f, 1.0f}, {-165.0f, -320.0f}, {250.0f, 90.0f});
    Picture(object, UiSprites::kRoundedSquare, kPanelColor);
    Picture(UiPlacement::Place(engine, object, "Coin", {0.0f, 0.5f}, {52.0f, 0.0f}, {72.0f, 72.0f}),
            UiSprites::kCoin, kGold);
    // Starts at 0.36 * 250 = 90, just right of the coin, which ends at 52 + 36 = 88. The amount is
    // right-aligned, so a longer one grows towards the coin.
    platform::GameObject& amount = UiPlacement::Span(engine, object, "Amount", {0.36f, 0.0f}, {0.92f, 1.0f});
    object.AddComponent<VALMOR::UI::UI_MoneyPanel>().textTMP =
        Label(amount, "", 56.0f, platform::Text::Alignment::Right);
}

// Between the result strip (centre +300) and its button (centre -400).
void AddStatsCard(platform::Engine& engine, platform::GameObject& canvas) {
    platform::GameObject& card = UiPlacement::Place(engine, canvas, LevelHudTemplate::kStatsCard,
                                                    {0.5f, 0.5f}, {0.0f, -45.0f}, {760.0f, 400.0f});
    Picture(card, "", kCardColor);
    auto& stats = card.AddComponent<VALMOR::UI_LevelEndStats>();
    // On a canvas 1920 high and 3840 wide the edge is 1920 from the centre, and half the card adds
    // 380: 2300 hides it, which 2400 clears. A wider card needs the sum done again.
    stats.xHideOffset = kCardHiddenX;
    struct Row {
        const char* name;
        platform::Ref<platform::Text>* value;
    };
    // Each row points at the field of `stats` that its value text is to be stored in, so a caption
    // and its field can't drift apart. The pointers are used only within this function.
    const std::array<Row, 3> rows{{{"TIME", &stats.tmpTimeSpent},
                                   {"FIELD GOAL", &stats.tmpFieldGoal},
                                   {"PERFECT", &stats.tmpPerfectGoal}}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows are 0.22 of the card high, counted down from 0.96: they cover 0.96 to 0.74, 0.74 to
        // 0.52 and 0.52 to 0.30. The rating's area begins at that last 0.3, so a fourth row would
        // run into it.
        const float top = 1.0f - 0.22f * static_cast<float>(i) - 0.04f;
        Label(UiPlacement::Span(engine, card, "Name", {0.07f, top - 0.22f}, {0.6f, top}), rows[i].name, 48.0f,
              platform::Text::Alignment::Left);
        *rows[i].value = Label(UiPlacement::Span(engine, card, "Value", {0.6f, top - 0.22f}, {0.93f, top}),
                               "", 52.0f, platform::Text::Alignment::Right);
    }
    stats.tmpTotal = Label(UiPlacement::Span(engine, card, "Rating", {0.05f, 0.04f}, {0.95f, 0.3f}), "",
                           84.0f, platform::Text::Alignment::Center, kGold);
}

// The counter sits in the world, faces the camera and follows the character.
VALMOR::UI::UI_BallsPanel& AddBallsCounter(platform::Engine& engine, platform::GameObject& level) {
    platform::GameObject& object = engine.CreateObject(LevelHudTemplate::kBallsCounter, &level.transform());
    object.transform().SetLocalScale(platform::Vector3(kCounterScale));
    // In canvas units: at kCounterScale the panel comes out 1.2 m wide and 0.54 m high in the
    // world.
    object.AddComponent<platform::RectTransform>().sizeDelta = {200.0f, 90.0f};
    auto& canvas = object.AddComponent<platform::Canvas>();
    canvas.renderMode = platform::Canvas::RenderMode::WorldSpace;
    auto& group = object.AddComponent<platform::CanvasGroup>();
    // The drawn panel on a body of its own: the body shakes and pulses while the canvas follows the
    // character.
    platform::GameObject& body = UiPlacement::Span(engine, object, "Body", {0.0f, 0.0f}, {1.0f, 1.0f});
    Picture(body, UiSprites::kRoundedSquare, kPanelColor);
    Picture(UiPlacement::Place(engine, body, "Ball", {0.0f, 0.5f}, {46.0f, 0.0f}, {64.0f, 64.0f}),
            UiSprites::kBall, kBallColor);
    platform::GameObject& count = UiPlacement::Span(engine, body, "Count", {0.44f, 0.0f}, {0.92f, 1.0f});
    auto& panel = object.AddComponent<VALMOR::UI::UI_BallsPanel>();
    panel.text = Label(count, "", 64.0f);
    // Dereferenced unchecked: this relies on Span having given the body a RectTransform. Pointing
    // it at the outer object instead would set the shake against the positioner, which moves that
    // one.
    panel.body = *body.GetComponent<platform::RectTransform>();
    auto& positioner = object.AddComponent<VALMOR::BallSystems::BallsCounterWorldPositioner>();
    positioner.canvas = canvas;
    positioner.canvasGroup = group;
    positioner.offset = kCounterOffset;
    return panel;
}

// The hint low on the screen, under the character's feet: a pointing hand over "HOLD AND DRAG UP",
// breathing.
void AddTutorial(platform::Engine& engine, platform::GameObject& level) {
    // Parented to the level and not to the HUD's canvas, so it needs its own canvas with its own
    // scaling and sorting order.
    platform::GameObject& object = engine.CreateObject(LevelHudTemplate::kTutorial, &level.transform());
    auto& canvas = object.AddComponent<platform::Canvas>();
    canvas.sortingOrder = 20;
    canvas.referenceResolution = {1080.0f, 1920.0f};
    canvas.screenMatchMode = platform::Canvas::ScreenMatchMode::Expand;
    auto& tutorial = object.AddComponent<VALMOR::UI::UI_Tutorial>();
    tutorial.canvas = canvas;

    // The hand is centred 90 below the hint's top and reaches down to 170; the text fills the
    // lowest 0.4 of 320, from 192 down, which leaves 22 between them.
    platform::GameObject& hint =
        UiPlacement::Place(engine, object, "Hint", {0.5f, 0.0f}, {0.0f, 300.0f}, {760.0f, 320.0f});
    auto& group = hint.AddComponent<platform::CanvasGroup>();
    // Covers the whole hint, text included: the drag it asks for may well start on top of it and
    // must still reach the aiming.
    group.blocksRaycasts = false;
    const UiAnimations::Kit kit = UiAnimations::PulsingHint();
    tutorial.animator = hint.AddComponent<platform::Animator>(kit.controller);
    platform::Transform* transform = &hint.transform();
    // The pulse scales and fades the hint object, not the canvas above it, so hand and text
    // breathe together while the canvas keeps its own scale.
    hint.AddComponent<platform::UiClipPlayer>(
        kit.clips, platform::UiClipPlayer::Target{
                       [transform](float s) { transform->SetLocalScale(platform::Vector3(s)); },
                       [&group](float a) { group.alpha = a; },
                       {}});
    Picture(UiPlacement::Place(engine, hint, "Hand", {0.5f, 1.0f}, {0.0f, -90.0f}, {160.0f, 160.0f}),
            UiSprites::kHand, Color::White());
    Label(UiPlacement::Span(engine, hint, "Text", {0.0f, 0.0f}, {1.0f, 0.4f}), "HOLD AND DRAG UP", 60.0f);
}

}  // namespace

// Build doesn't call this; the caller makes the area and chooses what to put under it.
platform::GameObject& LevelHudTemplate::AddSafeArea(platform::Engine& engine, platform::GameObject& canvas) {
    platform::GameObject& area = engine.CreateObject("SafeArea", &canvas.transform());
    area.AddComponent<platform::RectTransform>();
    area.AddComponent<platform::SafeArea>();
    return area;
}

// Must come before Build, which takes the returned reference; the template is shared by the HUDs
// built with it.
const platform::Template& LevelHudTemplate::RegisterStepDot(ContentLibrary& library) {
    return library.Register(TemplateKind::Piece, platform::Template(kStepDot, BuildStepDot));
}

// `level` and `canvas` are both parents and not interchangeable: the counter and the hint go under
// the first, the rest under the second. The panel returned belongs to the counter.
VALMOR::UI::UI_BallsPanel& LevelHudTemplate::Build(platform::Engine& engine, platform::GameObject& level,
                                                   platform::GameObject& canvas,
                                                   const platform::Template& stepDot, bool withTutorial) {
    AddLevelNumber(engine, canvas);
    AddProgressBar(engine, canvas, stepDot);
    AddLocationsBar(engine, canvas);
    AddBalance(engine, canvas);
    AddStatsCard(engine, canvas);
    // Without the tutorial no hint object exists at all, so code that looks it up by name must
    // cope with finding none.
    if (withTutorial) AddTutorial(engine, level);
    return AddBallsCounter(engine, level);
}

}  // namespace content
