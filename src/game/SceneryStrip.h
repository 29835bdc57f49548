#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class Camera;
class GameObject;
}  // namespace platform

namespace VALMOR {

// Scenery that never runs out: its tiles lie one after another along the object's local z, each
// `tileLength` long, and every LateUpdate each tile moves by whole rounds of the strip (tile count x
// tile length) to stay in the round centred where the rendering camera's view axis crosses the
// object's local plane x = `followX`, where the scenery stands. However long a level, the view sees
// an unbroken row of tiles; the tile that jumps is the one farthest from the view. Nothing is
// allocated after the tiles are set.
class SceneryStrip final : public platform::Component {
public:
    // Metres along local z from one tile's origin to the next.
    float tileLength = 10.0f;
    // The local x of the plane the view is followed on: the middle of the scenery's depth.
    float followX = 0.0f;
    // In their order along the strip: tile i lies at i * tileLength plus whole rounds.
    std::vector<platform::Ref<platform::GameObject>> tiles;

    // Places the tiles around local z `centre`: they cover at least half a round less half a tile on
    // either side of it.
    void Follow(float centre);

protected:
    void LateUpdate() override;

private:
    // The rendering camera: the first enabled one marked main, else the first enabled one.
    const platform::Camera* FindCamera();
};

}  // namespace VALMOR
