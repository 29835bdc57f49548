/*
 * Feeds a line renderer with points, either handed in ready-made or computed by stepping ballistic
 * motion into a reused buffer. Fading rescales opacity keys copied from the line's gradient. Awake
 * has to run before the rest, as it sizes the buffer and takes those copies.
 */
#include "game/LevelServices/TrajectoryRenderer.h"

#include <algorithm>
#include <cstddef>

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/LineRenderer.h"

namespace VALMOR::LevelServices {
namespace {

// Clamped before the cast: a negative number turned straight into size_t would ask for an enormous
// buffer.
std::size_t Capacity(std::int32_t maxSimPoints) {
    return static_cast<std::size_t>(std::max<std::int32_t>(maxSimPoints, 0));
}

}  // namespace

void TrajectoryRenderer::Awake() {
    _points.assign(Capacity(maxSimPoints), platform::Vector3{0.0f});
    const platform::Gradient& authored = lineRenderer1->colorGradient();
    _startAlphaKeys.assign(authored.alphaKeys().begin(), authored.alphaKeys().end());
    _tempAlphaKeys = _startAlphaKeys;
    _startColorKeys.assign(authored.colorKeys().begin(), authored.colorKeys().end());
}

void TrajectoryRenderer::Show(bool show) {
    lineRenderer1->SetEnabled(show);
}

void TrajectoryRenderer::ForceSetPoints(std::span<const platform::Vector3> points) {
    lineRenderer1->SetPositionCount(points.size());
    lineRenderer1->SetPositions(points);
}

// Scales from the copies taken in Awake, not from the line's present keys: an authored alpha of
// 0.8 at val 0.5 gives 0.4, however many fades came before.
void TrajectoryRenderer::SetAlpha(float val) {
    for (std::size_t i = 0; i < _tempAlphaKeys.size(); ++i) {
        _tempAlphaKeys[i].position = _startAlphaKeys[i].position;
        _tempAlphaKeys[i].alpha = _startAlphaKeys[i].alpha * val;
    }
    platform::Gradient gradient = lineRenderer1->colorGradient();
    gradient.SetKeys(_startColorKeys, _tempAlphaKeys);
    lineRenderer1->SetColorGradient(gradient);
}

void TrajectoryRenderer::RecalculatePoints(const platform::Vector3& origin, const platform::Vector3& speed,
                                           bool resetArrayForGizmos) {
    if (resetArrayForGizmos)
        _points = std::vector<platform::Vector3>(Capacity(maxSimPoints), platform::Vector3{0.0f});
    const platform::Vector3 gravity = engine().physics().gravity();
    std::size_t n = _points.size();
    for (std::size_t j = 0; j < n; ++j) {
        const float t = simulationTimeStep * static_cast<float>(j);
        _points[j] = origin + speed * t + 0.5f * gravity * t * t;
        // The first point below the height is kept: if index 7 is the first one under it, n
        // becomes 8 and the line ends just past the height.
        if (_points[j].y < minLineRenderWorldHeight) {
            n = j + 1;
            break;
        }
    }
    // From index n on, the buffer holds points this call did not write, so the count is n and not
    // the buffer's size.
    lineRenderer1->SetPositionCount(n);
    lineRenderer1->SetPositions(_points);
}

}  // namespace VALMOR::LevelServices
