#pragma once

#include <string>
#include <vector>

namespace platform {

// One clip of a controller: how long one pass lasts, whether it loops, and the animation events on
// it. Joint or UI curves live with whatever draws the clip (CharacterRig, UiClip), matched by name.
class AnimationClip {
public:
    // Calls the operation `function` on the animator's receivers when playback crosses normalisedTime
    // (0..1 of one pass).
    struct Event {
        float normalisedTime = 0.0f;
        std::string function;
        std::string stringParameter;
    };

    // length in seconds, > 0. Events are kept sorted by time (equal times keep their given order).
    // Throws std::invalid_argument for a bad length or an event outside [0, 1].
    AnimationClip(std::string name, float length, bool loop, std::vector<Event> events = {});

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool loop() const { return loop_; }
    const std::vector<Event>& events() const { return events_; }

private:
    std::string name_;
    float length_;
    bool loop_;
    std::vector<Event> events_;
};

}  // namespace platform
