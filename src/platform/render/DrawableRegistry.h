#pragma once

#include <span>
#include <tuple>
#include <vector>

namespace platform {

class BlobShadow;
class Camera;
class FogLayer;
class Light;
class LineRenderer;
class ParticleSystem;
class Renderer;

// Everything the scene is drawn with (Engine::drawables()): each of these components is in it from
// its OnEnable to its OnDisable, in the order they were enabled, so the draw list visits them without
// walking the scene and no entry outlives its component. A list only grows to the most components
// of its kind enabled at once; a steady scene changes nothing here.
class DrawableRegistry {
public:
    DrawableRegistry() = default;
    DrawableRegistry(const DrawableRegistry&) = delete;
    DrawableRegistry& operator=(const DrawableRegistry&) = delete;

    template <class T>
    void Add(T& component) {
        List<T>().push_back(&component);
    }
    template <class T>
    void Remove(T& component) {
        std::erase(List<T>(), &component);
    }
    // The enabled components of type T, in the order they were enabled.
    template <class T>
    std::span<T* const> All() const {
        return std::get<std::vector<T*>>(lists_);
    }

private:
    template <class T>
    std::vector<T*>& List() {
        return std::get<std::vector<T*>>(lists_);
    }

    std::tuple<std::vector<Renderer*>, std::vector<LineRenderer*>, std::vector<ParticleSystem*>,
               std::vector<BlobShadow*>, std::vector<Camera*>, std::vector<Light*>, std::vector<FogLayer*>>
        lists_;
};

}  // namespace platform
