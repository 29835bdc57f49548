/*
 * Keeps a fixed set of tiles around the camera's view. LateUpdate turns the view axis into a local
 * z, and Follow computes each tile's place afresh from its index, so no error builds up over
 * distance.
 */
#include "game/SceneryStrip.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawableRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace VALMOR {

void SceneryStrip::Follow(float centre) {
    const int count = static_cast<int>(tiles.size());
    if (count == 0 || tileLength <= 0.0f) return;
    const float round = tileLength * static_cast<float>(count);
    // The round starts on a tile boundary, the nearest to half a round before the centre.
    const int first = static_cast<int>(std::lround((centre - 0.5f * round) / tileLength));
    for (int i = 0; i < count; ++i) {
        if (!tiles[i]) continue;
        // The second modulo is needed because % keeps a negative sign. With 4 tiles of 10 and
        // centre 27, first is 1: tile 0 gets slot 3 and goes to z = 40, while tile 1 stays at 10.
        const int slot = ((i - first) % count + count) % count;
        platform::Transform& tile = tiles[i]->transform();
        platform::Vector3 at = tile.localPosition();
        at.z = static_cast<float>(first + slot) * tileLength;
        if (at != tile.localPosition()) tile.SetLocalPosition(at);
    }
}

void SceneryStrip::LateUpdate() {
    const platform::Camera* camera = FindCamera();
    if (!camera) return;
    const platform::Transform& view = camera->transform();
    const platform::Vector3 from = transform().InverseTransformPoint(view.position());
    // Subtracting two transformed points gives the view direction in local space. From x = -10
    // with direction x 0.5 and z 0.8, the plane x = 0 is crossed 16 further along z.
    const platform::Vector3 along =
        transform().InverseTransformPoint(view.position() + view.forward()) - from;
    // A view along the plane never crosses it: follow the camera's own place instead.
    const float centre = std::abs(along.x) > 1e-4f ? from.z + along.z * (followX - from.x) / along.x : from.z;
    Follow(centre);
}

const platform::Camera* SceneryStrip::FindCamera() {
    const platform::Camera* first = nullptr;
    for (const platform::Camera* camera : engine().drawables().All<platform::Camera>()) {
        if (!camera->isActiveAndEnabled()) continue;
        if (camera->isMainCamera) return camera;
        if (!first) first = camera;
    }
    return first;
}

}  // namespace VALMOR
