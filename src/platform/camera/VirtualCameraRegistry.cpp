/*
 * Holds plain pointers in a vector whose order doubles as the tie-break in Live.
 */
#include "platform/camera/VirtualCameraRegistry.h"

#include <algorithm>

#include "platform/camera/VirtualCamera.h"

namespace platform {

void VirtualCameraRegistry::Add(VirtualCamera& camera) {
    // Removing first keeps one entry per camera and moves one added again to the end.
    Remove(camera);
    cameras_.push_back(&camera);
}

void VirtualCameraRegistry::Remove(VirtualCamera& camera) {
    std::erase(cameras_, &camera);
}

VirtualCamera* VirtualCameraRegistry::Live() const {
    VirtualCamera* best = nullptr;
    // Later entries were enabled later, so they win ties.
    for (VirtualCamera* camera : cameras_) {
        // Priorities 10, 20, 20 give the third camera, because >= lets an equal one replace the
        // best so far.
        if (!best || camera->priority >= best->priority) best = camera;
    }
    return best;
}

}  // namespace platform
