#pragma once

#include "platform/math/Color.h"
#include "platform/tweens/Ease.h"

namespace platform {
class Sequence;
}
namespace Packages::UI::LocationsProgress::Scripts {
class LocationProgressPart;
}

namespace VALMOR::LocationProgress {

// An alternative pulse for a part, authored as an asset.
struct LocationProgressPartAnimation {
    platform::Color32 targetColor{};
    // Uniform scale of the part's rectangle at the pulse's peak.
    float targetScale{};
    // Seconds of one half of the pulse.
    float duration{};
    platform::Ease easing{};

    // An endless back-and-forth pulse on the part; the part is at unit scale when it starts and
    // again once it is killed.
    platform::Sequence& Play(Packages::UI::LocationsProgress::Scripts::LocationProgressPart& part) const;
};

}  // namespace VALMOR::LocationProgress
