#include "platform/ui/EventSystem.h"

#include <climits>

#include "platform/engine/Engine.h"
#include "platform/input/Finger.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

// Presses in progress at once; more fingers grow the list once.
constexpr std::size_t kExpectedPresses = 4;

struct Hit {
    Vector2 point;  // in the units of the canvas being visited
    Graphic* graphic = nullptr;
    int sortingOrder = INT_MIN;
};

// Tree order is draw order, so a later hit in one canvas lies on top of an earlier one. Rects pass
// down the tree, so each is laid out once.
void Visit(const GameObject& object, const Rect& parentRect, bool canvasRoot, int sortingOrder, Hit& hit) {
    if (!object.activeInHierarchy() || object.IsPendingDestroy()) return;
    // A nested canvas is visited as a canvas of its own.
    if (!canvasRoot && object.GetComponent<Canvas>()) return;
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>();
        group && group->enabled() && !group->blocksRaycasts)
        return;
    const RectTransform* layout = canvasRoot ? nullptr : object.GetComponent<RectTransform>();
    const Rect rect = layout ? layout->RectIn(parentRect) : parentRect;
    Graphic* graphic = object.GetComponent<Graphic>();
    if (graphic && graphic->isActiveAndEnabled() && graphic->raycastTarget && rect.Contains(hit.point)) {
        hit.graphic = graphic;
        hit.sortingOrder = sortingOrder;
    }
    for (const Transform* child : object.transform().children())
        Visit(child->gameObject(), rect, false, sortingOrder, hit);
}

}  // namespace

Graphic* EventSystem::Raycast(Vector2 screenPosition) const {
    Hit hit{screenPosition};
    for (const Canvas* canvas : engine().canvases().All()) {
        const GameObject* object = &canvas->gameObject();
        // An object's first canvas is its only one.
        if (!canvas->isActiveAndEnabled() || object->IsPendingDestroy() ||
            object->GetComponent<Canvas>() != canvas)
            continue;
        if (canvas->renderMode != Canvas::RenderMode::ScreenSpace) continue;
        // Canvases of one order draw in creation order, so an equal order may still cover.
        if (hit.graphic && canvas->sortingOrder < hit.sortingOrder) continue;
        if (!CanvasGroup::CombinedBlocksRaycasts(*object)) continue;
        hit.point = screenPosition / canvas->ScaleFactor();
        Visit(*object, canvas->PixelRect(), true, canvas->sortingOrder, hit);
    }
    return hit.graphic;
}

Button* EventSystem::ButtonAt(Vector2 screenPosition) const {
    Graphic* graphic = Raycast(screenPosition);
    return graphic ? graphic->gameObject().GetComponentInParent<Button>() : nullptr;
}

void EventSystem::Awake() {
    presses_.reserve(kExpectedPresses);
    engine().touch().SetOverUIQuery([this](Vector2 point) { return IsPointerOverUI(point); });
    engine().touch().OnFingerDown.Subscribe(this, [this](Finger& finger) { AtFingerDown(finger); });
}

void EventSystem::AtFingerDown(Finger& finger) {
    if (!isActiveAndEnabled()) return;
    Button* button = ButtonAt(finger.screenPosition());
    if (!button || !button->IsInteractable()) return;
    presses_.push_back({finger, button});
    ++button->heldBy_;
}

void EventSystem::Update() {
    // A click handler may disable this system (clearing the list) or load a level.
    for (std::size_t i = 0; i < presses_.size();) {
        const Press press = presses_[i];
        const Finger* finger = press.finger.get();
        if (finger && finger->IsTouching()) {
            ++i;
            continue;
        }
        presses_.erase(presses_.begin() + static_cast<std::ptrdiff_t>(i));
        Button* button = press.button.get();
        if (button) --button->heldBy_;
        if (!finger) continue;
        if (button && button == ButtonAt(finger->screenPosition()) && button->IsInteractable())
            button->Press();
    }
}

void EventSystem::OnDisable() {
    for (const Press& press : presses_) {
        if (Button* button = press.button.get()) --button->heldBy_;
    }
    presses_.clear();
}

void EventSystem::OnDestroy() {
    engine().touch().SetOverUIQuery({});
}

}  // namespace platform
