#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

// Authoring form of one clip of a CharacterRig: key poses at clip times 0..1 (one pass of the
// controller clip of the same name). Each joint follows a smooth curve through the keys that name it
// (KeyframeCurves::Smooth, wrapped for a looping clip), held flat before its first key and after its
// last; joints no key names stay at rest.
class RigClip {
public:
    struct Keys {
        std::string joint;  // empty for the root offset
        std::vector<std::pair<float, Vector3>> keys;
    };

    RigClip(std::string name, bool loop);

    // Local Euler degrees of the listed joints at clipTime.
    RigClip& Key(float clipTime, std::initializer_list<std::pair<std::string_view, Vector3>> joints);
    // The root joint's displacement from rest, metres, at clipTime.
    RigClip& RootKey(float clipTime, const Vector3& offset);

    const std::string& name() const { return name_; }
    bool loop() const { return loop_; }
    const std::vector<Keys>& joints() const { return joints_; }
    const std::vector<std::pair<float, Vector3>>& rootKeys() const { return root_.keys; }

private:
    std::string name_;
    bool loop_;
    std::vector<Keys> joints_;
    Keys root_;
};

}  // namespace platform
