/*
 * Turns each channel's keys into smooth curves when the clip is built, and evaluates them at a
 * clip time when asked. A channel that was never given keys has no curve, which is how the readers
 * know to return nothing. Setting a channel again replaces its curve.
 */
#include "platform/animation/UiClip.h"

#include <vector>

#include "platform/animation/KeyframeCurves.h"

namespace platform {

namespace {

Curve FromKeys(std::initializer_list<UiClip::FloatKey> keys, bool loop) {
    std::vector<KeyframeCurves::Point> points;
    for (const auto& k : keys) points.push_back({k.time, k.value});
    return KeyframeCurves::Smooth(points, loop);
}

// Takes one component of each position, as a Curve holds a single value: with axis 1 a key at (10,
// 20) contributes 20.
Curve FromKeys(std::initializer_list<UiClip::PositionKey> keys, int axis, bool loop) {
    std::vector<KeyframeCurves::Point> points;
    for (const auto& k : keys) points.push_back({k.time, k.value[axis]});
    return KeyframeCurves::Smooth(points, loop);
}

}  // namespace

UiClip::UiClip(std::string name, bool loop) : name_(std::move(name)), loop_(loop) {}

UiClip& UiClip::Scale(std::initializer_list<FloatKey> keys) {
    scale_ = FromKeys(keys, loop_);
    return *this;
}

UiClip& UiClip::Alpha(std::initializer_list<FloatKey> keys) {
    alpha_ = FromKeys(keys, loop_);
    return *this;
}

UiClip& UiClip::AnchoredPosition(std::initializer_list<PositionKey> keys) {
    positionX_ = FromKeys(keys, 0, loop_);
    positionY_ = FromKeys(keys, 1, loop_);
    return *this;
}

std::optional<float> UiClip::ScaleAt(float clipTime) const {
    if (!scale_) return std::nullopt;
    return scale_->Evaluate(clipTime);
}

std::optional<float> UiClip::AlphaAt(float clipTime) const {
    if (!alpha_) return std::nullopt;
    return alpha_->Evaluate(clipTime);
}

std::optional<Vector2> UiClip::AnchoredPositionAt(float clipTime) const {
    // Testing X is enough, because AnchoredPosition sets both curves together.
    if (!positionX_) return std::nullopt;
    return Vector2(positionX_->Evaluate(clipTime), positionY_->Evaluate(clipTime));
}

}  // namespace platform
