/*
 * Splits a click into a test and an action: Click asks the event system and IsInteractable, while
 * Press raises onClick without asking anything.
 */
#include "platform/ui/Button.h"

#include "platform/engine/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"

namespace platform {

void Button::Click() {
    const EventSystem* eventSystem = engine().FindObjectOfType<EventSystem>();
    if (!eventSystem || !eventSystem->isActiveAndEnabled()) return;
    if (!IsInteractable()) return;
    Press();
}

bool Button::IsInteractable() const {
    // The groups are consulted only when the button's own state already allows a press.
    return isActiveAndEnabled() && interactable && CanvasGroup::CombinedInteractable(gameObject());
}

void Button::Press() {
    onClick.Raise();
}

}  // namespace platform
