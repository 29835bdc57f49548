#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Gradient.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class LineRenderer;
}

namespace VALMOR::LevelServices {

// The aiming preview line on the player character: shown or hidden and given its points by the
// throw controller each frame, and faded by scaling the opacities of the line's authored gradient.
class TrajectoryRenderer final : public platform::Component {
public:
    // Must be set before creation; not checked. Its gradient at creation is the authored look.
    platform::Ref<platform::LineRenderer> lineRenderer1;
    // Seconds between points of the stepped preview.
    float simulationTimeStep = 0.05f;
    // Capacity of the stepped preview; a negative value counts as 0.
    std::int32_t maxSimPoints = 100;
    // World height, metres: the stepped preview ends at its first point below it.
    float minLineRenderWorldHeight = -1.0f;

    void Show(bool show);
    // The line becomes exactly these points, in order.
    void ForceSetPoints(std::span<const platform::Vector3> points);
    // 0 invisible, 1 as authored; always scales the authored opacities, so calls do not compound.
    void SetAlpha(float val);
    // The flight from `origin` at velocity `speed` (m/s) under the physics world's gravity, sampled
    // every simulationTimeStep. `resetArrayForGizmos` first reallocates the buffer to maxSimPoints,
    // taking up a changed capacity.
    void RecalculatePoints(const platform::Vector3& origin, const platform::Vector3& speed,
                           bool resetArrayForGizmos);

protected:
    void Awake() override;

private:
    std::vector<platform::Vector3> _points;
    std::vector<platform::Gradient::AlphaKey> _startAlphaKeys;
    std::vector<platform::Gradient::ColorKey> _startColorKeys;
    // Same length as _startAlphaKeys; rewritten by every fade.
    std::vector<platform::Gradient::AlphaKey> _tempAlphaKeys;
};

}  // namespace VALMOR::LevelServices
