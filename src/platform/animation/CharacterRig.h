#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/RigClip.h"
#include "platform/animation/RigPose.h"
#include "platform/curve/Curve.h"
#include "platform/math/Math.h"

namespace platform {

// A small procedural skeleton and its clips: poses a character from an Animator's current state so a
// renderer can draw a capsule per joint, from the joint's origin to its bone end. Built once in code
// and shared read-only; building errors throw std::invalid_argument.
class CharacterRig {
public:
    struct Joint {
        std::string name;
        int parent = -1;        // -1 for the root
        Vector3 offset{0.0f};   // rest position in the parent's space (the character's for the root), metres
        Vector3 boneEnd{0.0f};  // end of the joint's drawn segment, in its own space
    };
    using ModelMatrices = std::array<Matrix4, RigPose::kMaxJoints>;

    // The first joint is the root (parent empty); every other joint names an earlier one as parent.
    // At most RigPose::kMaxJoints. Returns the joint's index.
    int AddJoint(std::string name, std::string_view parent, const Vector3& offset, const Vector3& boneEnd);
    // Joint names are resolved now; a clip's name matches the controller clip it draws.
    void AddClip(const RigClip& clip);

    int FindJoint(std::string_view name) const;  // -1 when absent
    const std::vector<Joint>& joints() const { return joints_; }
    // The angles of a named joint in `pose`; throws std::invalid_argument for an unknown joint.
    const Vector3& JointAngles(const RigPose& pose, std::string_view joint) const;

    // The pose of `clip` at clipTime (0..1). A clip this rig has no keys for gives the rest pose.
    void Evaluate(std::string_view clip, float clipTime, RigPose& pose) const;
    // The pose of an animator layer, mixed linearly from the state being left during a blend.
    void Evaluate(const Animator::LayerSample& sample, RigPose& pose) const;

    // Each joint's model-space matrix (character space, metres) for `pose`.
    void ComputeModelMatrices(const RigPose& pose, ModelMatrices& out) const;

private:
    struct Track {
        int joint;
        Curve x, y, z;
    };
    struct Clip {
        std::string name;
        std::vector<Track> tracks;
        bool hasRoot = false;
        Curve rootX, rootY, rootZ;
    };
    const Clip* FindClip(std::string_view name) const;

    std::vector<Joint> joints_;
    std::vector<Clip> clips_;
};

}  // namespace platform
