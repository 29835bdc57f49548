#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace platform {

// The standard easing curves. Each maps progress 0..1 to eased progress with exact ends (0 -> 0,
// 1 -> 1); Back and Elastic overshoot in between. Content names them by their enumerator name
// ("InOutQuint").
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Progress outside 0..1 is held at the nearer end.
float Evaluate(Ease ease, float t);

// Every ease, in declaration order.
std::span<const Ease> AllEases();
std::string_view EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace platform
