#pragma once

#include <initializer_list>
#include <vector>

namespace platform {

// An authored float curve: keyframes joined by cubic Hermite segments, evaluated clamped (the first
// key's value before it, the last key's value after it). No keys evaluates to 0. Evaluate never
// allocates, so curves can be read every frame.
class Curve {
public:
    // Tangents are slopes (value per unit of time); a segment scales them by its length.
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;
        float outTangent = 0.0f;
    };

    Curve() = default;
    // Keys are kept sorted by time; keys with equal times keep their given order.
    explicit Curve(std::vector<Key> keys);
    Curve(std::initializer_list<Key> keys) : Curve(std::vector<Key>(keys)) {}

    // A straight line from (t0, v0) to (t1, v1), flat beyond both ends.
    static Curve Linear(float t0, float v0, float t1, float v1);
    static Curve Constant(float value);

    float Evaluate(float time) const;
    const std::vector<Key>& keys() const { return keys_; }

private:
    std::vector<Key> keys_;
};

}  // namespace platform
