/*
 * Gathers keys per joint in the order they are given, neither sorting nor checking their times;
 * both key methods return the clip so that calls chain.
 */
#include "platform/animation/RigClip.h"

#include <algorithm>

namespace platform {

RigClip::RigClip(std::string name, bool loop) : name_(std::move(name)), loop_(loop) {}

RigClip& RigClip::Key(float clipTime, std::initializer_list<std::pair<std::string_view, Vector3>> joints) {
    for (const auto& [joint, degrees] : joints) {
        auto it = std::find_if(joints_.begin(), joints_.end(),
                               [joint = joint](const Keys& k) { return k.joint == joint; });
        // A joint's first mention opens its entry, so joints_ holds one per name, in order of
        // first use.
        if (it == joints_.end()) it = joints_.insert(joints_.end(), Keys{std::string(joint), {}});
        it->keys.emplace_back(clipTime, degrees);
    }
    return *this;
}

RigClip& RigClip::RootKey(float clipTime, const Vector3& offset) {
    root_.keys.emplace_back(clipTime, offset);
    return *this;
}

}  // namespace platform
