#include "platform/ui/CanvasRegistry.h"

#include <algorithm>

#include "platform/ui/Canvas.h"

namespace platform {

void CanvasRegistry::Add(Canvas& canvas) {
    // An object may wake long after later ones did (it was inactive), so its place is searched for.
    const auto order = [](const Canvas* c) { return c->gameObject().creationOrder(); };
    const auto at = std::upper_bound(canvases_.begin(), canvases_.end(), &canvas,
                                     [&](const Canvas* a, const Canvas* b) { return order(a) < order(b); });
    canvases_.insert(at, &canvas);
}

void CanvasRegistry::Remove(Canvas& canvas) {
    std::erase(canvases_, &canvas);
}

}  // namespace platform
