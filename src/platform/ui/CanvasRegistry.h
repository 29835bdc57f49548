#pragma once

#include <span>
#include <vector>

namespace platform {

class Canvas;

// Every canvas that has woken and is not yet destroyed (Engine::canvases()), in the creation order
// of their objects, which is the order canvases of one sortingOrder draw in. Pointer queries visit
// these few instead of walking the whole scene; whether a canvas is active and enabled is theirs to
// ask. A steady scene changes nothing here.
class CanvasRegistry {
public:
    CanvasRegistry() = default;
    CanvasRegistry(const CanvasRegistry&) = delete;
    CanvasRegistry& operator=(const CanvasRegistry&) = delete;

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    std::span<Canvas* const> All() const { return canvases_; }

private:
    std::vector<Canvas*> canvases_;
};

}  // namespace platform
