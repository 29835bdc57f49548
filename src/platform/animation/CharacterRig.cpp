/*
 * Turns a playback position into joint angles, and those into one model matrix per joint. Joints
 * are added first, then the clips that name them, whose keys become one curve per axis. Evaluate
 * samples these curves into a pose owned by the caller, and ComputeModelMatrices chains that pose
 * down the hierarchy. A joint's index is the shared key: tracks, pose angles and output matrices
 * all use it.
 */
#include "platform/animation/CharacterRig.h"

#include <stdexcept>

#include "platform/animation/KeyframeCurves.h"

namespace platform {

namespace {

[[noreturn]] void Fail(const std::string& problem) {
    throw std::invalid_argument("character rig: " + problem);
}

// Picks one axis out of vector keys: with axis 0, keys (10, 0, 5) at time 0 and (20, 0, 5) at time
// 1 give the points (0, 10) and (1, 20).
Curve Channel(const std::vector<std::pair<float, Vector3>>& keys, int axis, bool loop) {
    std::vector<KeyframeCurves::Point> points;
    points.reserve(keys.size());
    for (const auto& [time, value] : keys) points.push_back({time, value[axis]});
    return KeyframeCurves::Smooth(points, loop);
}

}  // namespace

int CharacterRig::AddJoint(std::string name, std::string_view parent, const Vector3& offset,
                           const Vector3& boneEnd) {
    if (name.empty()) Fail("a joint needs a name");
    if (FindJoint(name) >= 0) Fail("joint '" + name + "' added twice");
    // Evaluate and ComputeModelMatrices index per-joint storage without a bounds check, so this
    // limit is what keeps every joint index below kMaxJoints.
    if (static_cast<int>(joints_.size()) >= RigPose::kMaxJoints) {
        Fail("joint '" + name + "': more than " + std::to_string(RigPose::kMaxJoints) + " joints");
    }
    int parentIndex = -1;
    // The first joint is the only root. Every later one must name a joint already present, so a
    // parent's index is always lower than its child's; ComputeModelMatrices depends on that order.
    if (joints_.empty()) {
        if (!parent.empty()) Fail("root joint '" + name + "' cannot have a parent");
    } else {
        parentIndex = FindJoint(parent);
        if (parentIndex < 0) Fail("joint '" + name + "': no parent joint '" + std::string(parent) + "'");
    }
    joints_.push_back(Joint{std::move(name), parentIndex, offset, boneEnd});
    return static_cast<int>(joints_.size()) - 1;
}

void CharacterRig::AddClip(const RigClip& source) {
    if (FindClip(source.name())) Fail("clip '" + source.name() + "' added twice");
    // Filled locally and stored last, so an unknown joint name part-way through leaves the rig
    // unchanged.
    Clip clip;
    clip.name = source.name();
    for (const auto& keys : source.joints()) {
        const int joint = FindJoint(keys.joint);
        if (joint < 0) Fail("clip '" + source.name() + "': no joint '" + keys.joint + "'");
        clip.tracks.push_back(Track{joint, Channel(keys.keys, 0, source.loop()),
                                    Channel(keys.keys, 1, source.loop()),
                                    Channel(keys.keys, 2, source.loop())});
    }
    if (!source.rootKeys().empty()) {
        clip.hasRoot = true;
        clip.rootX = Channel(source.rootKeys(), 0, source.loop());
        clip.rootY = Channel(source.rootKeys(), 1, source.loop());
        clip.rootZ = Channel(source.rootKeys(), 2, source.loop());
    }
    clips_.push_back(std::move(clip));
}

int CharacterRig::FindJoint(std::string_view name) const {
    for (std::size_t i = 0; i < joints_.size(); ++i) {
        if (joints_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// The result refers into the given pose and lives only as long as it does. An unknown joint throws
// here, unlike in FindJoint.
const Vector3& CharacterRig::JointAngles(const RigPose& pose, std::string_view joint) const {
    const int index = FindJoint(joint);
    if (index < 0) Fail("no joint '" + std::string(joint) + "'");
    return pose.angles[index];
}

// The pointer leads into clips_, so a later AddClip may invalidate it.
const CharacterRig::Clip* CharacterRig::FindClip(std::string_view name) const {
    for (const Clip& clip : clips_) {
        if (clip.name == name) return &clip;
    }
    return nullptr;
}

void CharacterRig::Evaluate(std::string_view clipName, float clipTime, RigPose& pose) const {
    // Clearing first means that joints without a track, and a root without keys, get the default
    // pose instead of values left from an earlier call. An unknown clip yields that default pose
    // too, without an error.
    pose = RigPose{};
    const Clip* clip = FindClip(clipName);
    if (!clip) return;
    for (const Track& track : clip->tracks) {
        pose.angles[track.joint] =
            Vector3(track.x.Evaluate(clipTime), track.y.Evaluate(clipTime), track.z.Evaluate(clipTime));
    }
    if (clip->hasRoot) {
        pose.rootOffset = Vector3(clip->rootX.Evaluate(clipTime), clip->rootY.Evaluate(clipTime),
                                  clip->rootZ.Evaluate(clipTime));
    }
}

void CharacterRig::Evaluate(const Animator::LayerSample& sample, RigPose& pose) const {
    if (!sample.clip) {
        pose = RigPose{};
        return;
    }
    Evaluate(sample.clip->name(), sample.clipTime, pose);
    // With no state being left, or with the blend complete, the current clip's pose is already the
    // answer and the second evaluation is skipped.
    if (!sample.fromClip || sample.weight >= 1.0f) return;
    RigPose from;
    Evaluate(sample.fromClip->name(), sample.fromClipTime, from);
    const float w = sample.weight;
    // Angles are blended per axis as plain numbers: from 40 to 80 at weight 0.25 gives 50. Weight
    // 0 is wholly the old state's pose.
    for (std::size_t j = 0; j < joints_.size(); ++j)
        pose.angles[j] = glm::mix(from.angles[j], pose.angles[j], w);
    pose.rootOffset = glm::mix(from.rootOffset, pose.rootOffset, w);
}

void CharacterRig::ComputeModelMatrices(const RigPose& pose, ModelMatrices& out) const {
    for (std::size_t j = 0; j < joints_.size(); ++j) {
        const Joint& joint = joints_[j];
        // Root motion is added to the root joint alone; the others inherit it through their
        // parent's matrix. Without rotation, a root offset of y 1, a root motion of y 0.2 and a
        // child offset of y 0.5 put the child at y 1.7.
        const Vector3 position = joint.parent < 0 ? joint.offset + pose.rootOffset : joint.offset;
        // The joint's rotation with its offset as the translation column.
        Matrix4 local = glm::mat4_cast(math::Euler(pose.angles[j]));
        local[3] = glm::vec4(position, 1.0f);
        // Parents come before their children, so theirs are ready.
        out[j] = joint.parent < 0 ? local
                                  : math::AffineProduct(out[static_cast<std::size_t>(joint.parent)], local);
    }
}

}  // namespace platform
