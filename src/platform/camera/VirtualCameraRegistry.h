#pragma once

#include <vector>

namespace platform {

class VirtualCamera;

// The engine's enabled virtual cameras in the order they were enabled. A camera is in it from its
// OnEnable to its OnDisable, so no entry outlives its camera.
class VirtualCameraRegistry {
public:
    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);

    // The highest priority; among equal priorities the most recently enabled. Null when empty.
    VirtualCamera* Live() const;
    int count() const { return static_cast<int>(cameras_.size()); }

private:
    std::vector<VirtualCamera*> cameras_;
};

}  // namespace platform
