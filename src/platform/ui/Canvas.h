#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Rect.h"

namespace platform {

class Camera;

// The root of a piece of UI: every Graphic below this object (down to a nested Canvas) belongs to
// it. While the component is disabled its UI is neither drawn nor hit by pointers.
class Canvas final : public Component {
public:
    enum class RenderMode {
        ScreenSpace,  // covers the screen; its rect is the screen in pixels
        WorldSpace,   // a panel in the scene, placed by this object's transform; never hit by screen pointers
    };

    // How a screen-space canvas with a reference resolution scales to another screen.
    enum class ScreenMatchMode {
        // To its width (matchWidthOrHeight 0), its height (1), or a blend of the two in between (taken
        // on a log scale, so doubling and halving balance).
        MatchWidthOrHeight,
        // By the screen's shape: the whole reference layout fits on the screen. A screen narrower than
        // the reference matches its width, a wider one (a tablet, a landscape window) its height.
        Expand,
    };

    RenderMode renderMode = RenderMode::ScreenSpace;
    // Higher orders draw on top and are hit first.
    int sortingOrder = 0;
    // Screen-space: the screen size the layout was made for, in canvas units; zero: one unit is one
    // screen pixel.
    Vector2 referenceResolution{0.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;
    // World-space: the camera that draws the panel (may be absent until the scene sets it).
    Ref<Camera> worldCamera;

    // Screen pixels per canvas unit (1 in world space).
    float ScaleFactor() const;
    // Screen-space: (0, 0) to the screen size in canvas units. World-space: the size of this object's
    // RectTransform centred on its pivot, in canvas units (empty without one).
    Rect PixelRect() const;

protected:
    // In the engine's CanvasRegistry from here to OnDestroy.
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace platform
