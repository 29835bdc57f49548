/*
 * Builds tweens for common UI and material values by giving Tweens::To a getter, a setter, the end
 * value and the duration, together with the object to link to. The returned reference lets the
 * caller configure the tween further.
 */
#include "platform/ui/UiTweens.h"

#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace platform::tween {

// Each tween is linked to the component's object, so the raw captures never outlive their target.

ValueTween<float>& Fade(Tweens& tweens, CanvasGroup& group, float end, float duration) {
    // The lambdas run after this function has returned, so they capture a copied pointer and no
    // local by reference.
    CanvasGroup* g = &group;
    return tweens.To(
        group.gameObject(), [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, end, duration);
}

ValueTween<Color>& ColorTo(Tweens& tweens, Graphic& graphic, const Color& end, float duration) {
    Graphic* g = &graphic;
    return tweens.To(
        graphic.gameObject(), [g] { return g->color; }, [g](Color c) { g->color = c; }, end, duration);
}

ValueTween<Color>& ColorTo(Tweens& tweens, Renderer& renderer, int propertyId, const Color& end,
                           float duration) {
    Renderer* r = &renderer;
    // material() is called again for each read and write, so the captures hold the renderer and
    // never a material of their own.
    return tweens.To(
        renderer.gameObject(), [r, propertyId] { return r->material().GetColor(propertyId); },
        [r, propertyId](Color c) { r->material().SetColor(propertyId, c); }, end, duration);
}

ValueTween<Vector2>& AnchorPos(Tweens& tweens, RectTransform& rect, const Vector2& end, float duration) {
    RectTransform* t = &rect;
    return tweens.To(
        rect.gameObject(), [t] { return t->anchoredPosition; }, [t](Vector2 p) { t->anchoredPosition = p; },
        end, duration);
}

}  // namespace platform::tween
