#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {

class Cloth;
class LineRenderer;

// Draws a hoop net from its cloth: a strand down each column of particles and a loop round each ring
// below the rim, each a line the content made. Each LateUpdate (after the frame's physics) it puts
// the lines where the particles are between their last two steps, as moving bodies are drawn, with the
// top ring on the rim as it stands now; a net at rest keeps its lines as they are, and a net whose
// cloth is off hangs at rest under its rim.
class ClothNetLines final : public Component {
public:
    Ref<Cloth> cloth;
    // One per column, then one per ring below the rim; missing lines are not drawn.
    std::vector<Ref<LineRenderer>> strands;
    std::vector<Ref<LineRenderer>> loops;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Fill();

    std::vector<Vector3> points_;  // where each particle is drawn this frame
    bool filled_ = false;
    std::uint64_t lastChange_ = 0;  // the net's transform when last filled
};

}  // namespace platform
