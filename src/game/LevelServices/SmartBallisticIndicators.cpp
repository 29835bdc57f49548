/*
 * Samples a drag-free ballistic arc into a list of points. Both public methods reduce start and
 * target to a horizontal length and direction, choose horizontal distances along that line, and
 * get each height from GetYForX. They differ in what is fixed: the number of points or the gap
 * between them. No state is kept between calls.
 */
#include "game/LevelServices/SmartBallisticIndicators.h"

#include <cmath>
#include <cstddef>

#include "platform/physics/PhysicsWorld.h"

namespace VALMOR::LevelServices {
namespace {

struct HorizontalLine {
    float length = 0.0f;
    platform::Vector3 direction{0.0f};  // zero when the target is straight above or below
};

HorizontalLine LineBetween(const platform::Vector3& startPos, const platform::Vector3& targetPos) {
    const platform::Vector3 delta = targetPos - startPos;
    const platform::Vector3 horizontal{delta.x, 0.0f, delta.z};
    HorizontalLine line;
    line.length = glm::length(horizontal);
    // Skips the division for a nearly zero length. The direction then stays zero, and the points
    // stack vertically at the start's x and z.
    if (line.length > 0.00001f) line.direction = horizontal / line.length;
    return line;
}

}  // namespace

// Finds the flight time from the constant horizontal speed, then applies it to the vertical
// motion. For x 5, speed 10, 45 degrees and gravity 9.81, t is about 0.707 and the height about
// 2.55. The speed must be above zero and the angle short of 90 degrees, as t divides by the
// horizontal speed.
float SmartBallisticIndicators::GetYForX(float x, float v0, float throwAngle, float gravity) {
    const float angle = throwAngle * 0.017453292f;
    const float t = x / (std::cos(angle) * v0);
    return std::sin(angle) * (t * v0) - 0.5f * gravity * t * t;
}

void SmartBallisticIndicators::CalculateBallisticCurveIndicatorPointsByDotsCount(
    const platform::PhysicsWorld& physics, float throwAngle, float v0, const platform::Vector3& startPos,
    const platform::Vector3& targetPos, int dotsCount, float targetOffset, float startOffset,
    std::vector<platform::Vector3>& points) {
    points.clear();
    if (dotsCount < 1) return;
    points.resize(static_cast<std::size_t>(dotsCount));

    const float gravity = glm::length(physics.gravity());
    const HorizontalLine line = LineBetween(startPos, targetPos);
    // Five points have four gaps: a length of 10 with both offsets at 1 gives a spacing of 2 and
    // points at 1, 3, 5, 7 and 9. A single point has no gap, hence the separate case.
    const float spacing =
        dotsCount > 1 ? (line.length - targetOffset - startOffset) / static_cast<float>(dotsCount - 1) : 0.0f;
    for (int i = 0; i < dotsCount; ++i) {
        const float d = spacing * static_cast<float>(i) + startOffset;
        points[static_cast<std::size_t>(i)] = {startPos.x + d * line.direction.x,
                                               startPos.y + GetYForX(d, v0, throwAngle, gravity),
                                               startPos.z + d * line.direction.z};
    }
}

void SmartBallisticIndicators::CalculateBallisticCurveIndicatorPointsByDotsDistance(
    const platform::PhysicsWorld& physics, float throwAngle, float v0, const platform::Vector3& startPos,
    const platform::Vector3& targetPos, float dotsXDistance, float targetOffset,
    std::vector<platform::Vector3>& points) {
    points.clear();
    // Written as a negated comparison so that NaN is rejected along with zero and negative
    // spacings.
    if (!(dotsXDistance > 0.0f)) return;

    const float gravity = glm::length(physics.gravity());
    const HorizontalLine line = LineBetween(startPos, targetPos);
    const float fitting = (line.length - targetOffset) / dotsXDistance;
    // Negative and NaN results stop here, before the conversion to a count.
    if (!(fitting >= 1.0f)) return;
    // Truncates to whole gaps: length 10, offset 1 and spacing 2 give 4.5, so 4 points at 0, 2, 4
    // and 6.
    const int count = static_cast<int>(fitting);
    points.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float d = static_cast<float>(i) * dotsXDistance;
        points[static_cast<std::size_t>(i)] = {startPos.x + d * line.direction.x,
                                               startPos.y + GetYForX(d, v0, throwAngle, gravity),
                                               startPos.z + d * line.direction.z};
    }
}

}  // namespace VALMOR::LevelServices
