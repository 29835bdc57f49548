#pragma once

#include <vector>

#include "platform/input/FingerRef.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {

class Button;
class Canvas;
class Finger;
class Graphic;

// Routes fingers to the UI, and tells the touch layer which screen points are over UI.
//
// From creation to destruction it is the touch layer's over-UI query (TouchInput::SetOverUIQuery):
// a point is over UI when a Graphic hits it (see Graphic), whether or not this component is enabled,
// so a touch on a cover or a panel never reaches the game behind it.
//
// While this component is enabled, a finger that goes down on a button (the Graphic hit first, then
// up its parents) and is lifted over the same button clicks it. While it is disabled no UI element
// reacts to input: presses in progress are dropped and Button::Click is ignored.
class EventSystem final : public Component {
public:
    // The Graphic drawn on top at a screen point (pixels, y up): the highest canvas sortingOrder,
    // then the last in the canvas's tree order. Null when nothing is hit.
    Graphic* Raycast(Vector2 screenPosition) const;
    bool IsPointerOverUI(Vector2 screenPosition) const { return Raycast(screenPosition) != nullptr; }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Press {
        FingerRef finger;
        Ref<Button> button;
    };

    void AtFingerDown(Finger& finger);
    Button* ButtonAt(Vector2 screenPosition) const;

    std::vector<Press> presses_;  // one per finger that went down on a button and is still touching
};

}  // namespace platform
