#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

namespace platform {

class EventSystem;

// A pressable UI element. A finger that goes down on one of the Graphics at or below this object
// and is lifted over the same button clicks it, through the EventSystem. A click raises onClick
// when the event system is active and enabled, this component is active and enabled, and both
// `interactable` and every CanvasGroup above allow it.
//
// Held, it is drawn darker and a little smaller about its centre (the UI renderer reads pressedScale).
class Button final : public Component {
public:
    bool interactable = true;
    // The drawn scale while held.
    float pressedScale = 0.93f;
    Event<> onClick;

    // What a finger's click does, for the bot, tests and diagnostic controls: ignored while no
    // EventSystem is active and enabled, or while this button cannot be pressed.
    void Click();
    // Active and enabled, `interactable`, and no group above says otherwise.
    bool IsInteractable() const;
    // A finger that went down on the button is still touching: drawn pressed.
    bool IsHeld() const { return heldBy_ > 0; }

private:
    friend class EventSystem;
    // The event system has been checked already.
    void Press();

    int heldBy_ = 0;  // fingers pressing it now, counted by the event system
};

}  // namespace platform
