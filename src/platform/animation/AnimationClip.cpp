/*
 * Checks a clip's length and event times on construction and sorts the events, so playback can
 * walk them in time order.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform {

AnimationClip::AnimationClip(std::string name, float length, bool loop, std::vector<Event> events)
    : name_(std::move(name)), length_(length), loop_(loop), events_(std::move(events)) {
    // The negated comparison also refuses NaN, for which "greater than 0" is false; infinity
    // passes it and needs the second test.
    if (!(length_ > 0.0f) || !std::isfinite(length_)) {
        throw std::invalid_argument("animation clip '" + name_ +
                                    "': length must be a positive number of seconds");
    }
    for (const Event& e : events_) {
        // Negated for the same reason: a NaN time is refused.
        if (!(e.normalisedTime >= 0.0f && e.normalisedTime <= 1.0f)) {
            throw std::invalid_argument("animation clip '" + name_ + "': event '" + e.function +
                                        "' lies outside normalised time 0..1");
        }
    }
    std::stable_sort(events_.begin(), events_.end(),
                     [](const Event& a, const Event& b) { return a.normalisedTime < b.normalisedTime; });
}

}  // namespace platform
