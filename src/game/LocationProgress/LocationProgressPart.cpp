/*
 * One coloured segment of a bar, which tints its image and hands out its layout rectangle.
 */
#include "game/LocationProgress/LocationProgressPart.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Packages::UI::LocationsProgress::Scripts {

platform::RectTransform& LocationProgressPart::RectTransform() {
    // The lookup is repeated while the reference is empty; the object must have a RectTransform,
    // as the result is dereferenced unchecked.
    if (!_rectTransform) _rectTransform = gameObject().GetComponent<platform::RectTransform>();
    return *_rectTransform;
}

void LocationProgressPart::SetColor(const platform::Color32& color) {
    image->color = color.ToColor();
}

}  // namespace Packages::UI::LocationsProgress::Scripts
