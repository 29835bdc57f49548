/*
 * Looks up the apex of a reference throw by step length and computes launch velocities from
 * projectile motion. The height and percentage lookups share one index check, so a distance that
 * the tables do not cover throws before a table is read, and the apex point combines both. The
 * launch speed uses neither table. No call leaves state behind.
 */
#include "game/Utils.h"

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "platform/physics/PhysicsWorld.h"

namespace VALMOR {
namespace {

// Indexed by step distance - 4.
constexpr int kFirstTableDistance = 4;
// The two tables run in parallel: index 0 is the 4 m step and index 6 the 10 m step, so a change
// to one needs the matching entry in the other.
constexpr std::array<float, 7> kTopPointHeights{3.7f, 3.9f, 4.2f, 4.6f, 5.0f, 5.8f, 6.6f};
constexpr std::array<float, 7> kTopPointPercentages{0.35f, 0.36f, 0.4f, 0.42f, 0.43f, 0.44f, 0.42f};
static_assert(kTopPointHeights.size() == kTopPointPercentages.size());

// Table index of `stepDistance`, or -1 when the tables do not cover it.
int TableIndex(int stepDistance) {
    constexpr int kLastTableDistance = kFirstTableDistance + static_cast<int>(kTopPointHeights.size()) - 1;
    if (stepDistance < kFirstTableDistance || stepDistance > kLastTableDistance) return -1;
    return stepDistance - kFirstTableDistance;
}

}  // namespace

platform::Vector2 Utils::GetTopCenterTrajectoryVector2(int stepDistance) {
    const float height = GetTopPointHeight(stepDistance);
    const float percentage = GetTopPointPercentage(stepDistance);
    // A step of 6 has index 2, which gives 0.4 * 6 = 2.4 m forward and 4.2 m up.
    return {percentage * static_cast<float>(stepDistance), height};
}

float Utils::GetTopPointHeight(int stepDistance) {
    const int index = TableIndex(stepDistance);
    if (index < 0)
        throw std::runtime_error("No table data for step distance = " + std::to_string(stepDistance) + "!");
    return kTopPointHeights[static_cast<std::size_t>(index)];
}

float Utils::GetTopPointPercentage(int stepDistance) {
    const int index = TableIndex(stepDistance);
    if (index < 0)
        throw std::runtime_error("No table data for level distance = " + std::to_string(stepDistance) + "!");
    return kTopPointPercentages[static_cast<std::size_t>(index)];
}

platform::Vector3 Utils::CalculateBestThrowSpeed(const platform::PhysicsWorld& physics,
                                                 const platform::Vector3& origin,
                                                 const platform::Vector3& target, float timeToTarget) {
    const platform::Vector3 delta = target - origin;
    const platform::Vector3 horizontal{delta.x, 0.0f, delta.z};
    const float length = glm::length(horizontal);
    const float gravity = glm::length(physics.gravity());
    // Solves dy = v * t - g * t * t / 2 for v: a rise of 2 m in 1 s at g = 9.81 needs 2 + 4.905 =
    // 6.905 m/s.
    const float verticalSpeed = delta.y / timeToTarget + 0.5f * gravity * timeToTarget;
    const float horizontalSpeed = length / timeToTarget;
    // A target straight above or below gives no horizontal direction; the zero vector avoids a
    // division by almost nothing and leaves a vertical throw.
    const platform::Vector3 direction = length > 0.00001f ? horizontal / length : platform::Vector3(0.0f);
    return direction * horizontalSpeed + platform::Vector3(0.0f, verticalSpeed, 0.0f);
}

}  // namespace VALMOR
