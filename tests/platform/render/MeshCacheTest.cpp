/*
 * Asks a cache for meshes by shape description and checks when two requests give the same object.
 * Equal descriptions of the same kind share one mesh, and a description that cannot be built
 * leaves no entry. Meshes are handed out as shared pointers, so renderers can hold them longer
 * than the cache lives.
 */
#include "platform/render/MeshCache.h"

#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/render/Renderer.h"

namespace platform {
namespace {

TEST(MeshCacheTest, OneMeshPerShapeAndParameters) {
    MeshCache cache;
    const std::shared_ptr<const Mesh> ball = cache.Get(SphereShape{.radius = 0.1f});
    EXPECT_EQ(cache.Get(SphereShape{.radius = 0.1f}), ball) << "an equal description is the same mesh";
    EXPECT_NE(cache.Get(SphereShape{.radius = 0.1f, .segments = 12}), ball);
    EXPECT_NE(cache.Get(SphereShape{.radius = 0.2f}), ball);
    // Equal numbers in another kind of shape are another mesh.
    const auto cylinder = cache.Get(CylinderShape{.radius = 0.5f, .height = 2.0f});
    const auto capsule = cache.Get(CapsuleShape{.radius = 0.5f, .height = 2.0f});
    EXPECT_NE(cylinder, capsule);
    // Three spheres, one cylinder and one capsule; the repeated request added nothing.
    EXPECT_EQ(cache.size(), 5u);
}

TEST(MeshCacheTest, RenderersShareTheMeshBeyondTheCache) {
    Engine engine;
    auto material = std::make_shared<Material>("Column");
    std::shared_ptr<const Mesh> column;
    Renderer* first = nullptr;
    Renderer* second = nullptr;
    {
        // Lives only in this block, while the engine outside keeps the renderers alive for the
        // checks that follow.
        MeshCache cache;
        const CylinderShape shape{.radius = 1.0f, .height = 20.0f};
        first = &engine.CreateObject("a").AddComponent<Renderer>(cache.Get(shape), material);
        second = &engine.CreateObject("b").AddComponent<Renderer>();
        second->SetSharedMesh(cache.Get(shape));
        column = cache.Get(shape);
    }
    EXPECT_EQ(first->sharedMesh(), column);
    EXPECT_EQ(second->sharedMesh(), column);
    // Counts the two renderers and the local pointer; a fourth owner would mean something else
    // still holds the mesh.
    EXPECT_EQ(column.use_count(), 3) << "the renderers keep it after the cache has gone";
    EXPECT_EQ(first->sharedMaterial(), material);
    EXPECT_EQ(engine.CreateObject("c").AddComponent<Renderer>(material).sharedMesh(), nullptr);
}

TEST(MeshCacheTest, ARefusedShapeIsNotKept) {
    MeshCache cache;
    EXPECT_THROW(cache.Get(TorusShape{.majorRadius = 0.1f, .minorRadius = 0.5f}), std::invalid_argument);
    // The repeat shows that the first failure left nothing behind that a second request could be
    // given.
    EXPECT_THROW(cache.Get(TorusShape{.majorRadius = 0.1f, .minorRadius = 0.5f}), std::invalid_argument);
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_NE(cache.Get(TorusShape{}), nullptr);
}

}  // namespace
}  // namespace platform
