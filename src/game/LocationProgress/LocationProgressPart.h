#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class Image;
class RectTransform;
}  // namespace platform

namespace Packages::UI::LocationsProgress::Scripts {

// One level's segment of the locations progress bar.
class LocationProgressPart final : public platform::Component {
public:
    platform::Ref<platform::Image> image;

    platform::Image& Image() const { return *image; }
    // The part's own layout rectangle, found on first use.
    platform::RectTransform& RectTransform();

    void SetColor(const platform::Color32& color);

private:
    platform::Ref<platform::RectTransform> _rectTransform;
};

}  // namespace Packages::UI::LocationsProgress::Scripts
