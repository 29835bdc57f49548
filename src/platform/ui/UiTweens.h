#pragma once

#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/tweens/Tweens.h"
#include "platform/tweens/ValueTween.h"

namespace platform {

class CanvasGroup;
class Graphic;
class RectTransform;
class Renderer;

// Tweens of UI and material values, linked to the object that carries them. Start values are read
// when each starts playing.
namespace tween {

// A group's alpha (0..1).
ValueTween<float>& Fade(Tweens& tweens, CanvasGroup& group, float end, float duration);
// A graphic's colour, alpha included.
ValueTween<Color>& ColorTo(Tweens& tweens, Graphic& graphic, const Color& end, float duration);
// A colour property of the renderer's own material instance (made on first use, as material() does).
ValueTween<Color>& ColorTo(Tweens& tweens, Renderer& renderer, int propertyId, const Color& end,
                           float duration);
// A layout rectangle's anchored position, in canvas pixels.
ValueTween<Vector2>& AnchorPos(Tweens& tweens, RectTransform& rect, const Vector2& end, float duration);

}  // namespace tween
}  // namespace platform
