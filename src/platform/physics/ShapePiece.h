#pragma once

#include "platform/physics/ColliderShape.h"

namespace platform {

// A collider piece handed to the simulation: which collider (physics world slot) and which of its
// shapes, posed in the frame of the simulated object it is part of.
struct ShapePiece {
    int collider = -1;
    int shape = 0;
    ColliderShape geometry;
};

}  // namespace platform
