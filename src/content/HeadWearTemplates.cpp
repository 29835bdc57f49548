/*
 * Builds hats out of simple shapes and registers one template for each row of a table. A row pairs
 * a builder function with a name and a colour, and the registered template runs that builder
 * whenever it makes an object. All the builders place their shapes relative to the holder, not to
 * the head's centre.
 */
#include "content/HeadWearTemplates.h"

#include <memory>

#include "content/ShapeKit.h"
#include "content/Templates.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

namespace content {

namespace {

using platform::Color;
using platform::Vector3;

// The head is a sphere of this radius; the holder sits 0.1 m above its centre.
constexpr float kHeadRadius = 0.14f;
// Subtracting this moves a height from the head's centre to the holder: the crown's -0.1 + 0.015 =
// -0.085 is 0.015 m above the head's centre.
constexpr float kHolderLift = 0.1f;

// A cap: a crown over the top of the head and a brim reaching forward (+z, where the face looks).
platform::GameObject& Cap(platform::Engine& engine, ShapeKit& kit, const char* name, const Color& color) {
    platform::GameObject& root = engine.CreateObject(name);
    kit.Add(engine, root, "Crown", platform::SphereShape{kHeadRadius * 1.06f, 16, 8}, color,
            {0.0f, -kHolderLift + 0.015f, 0.0f});
    kit.Add(engine, root, "Brim", platform::BoxShape{{0.2f, 0.02f, 0.13f}}, color, {0.0f, -0.045f, 0.12f});
    return root;
}

// A band around the forehead.
platform::GameObject& Headband(platform::Engine& engine, ShapeKit& kit, const char* name,
                               const Color& color) {
    platform::GameObject& root = engine.CreateObject(name);
    kit.Add(engine, root, "Band", platform::CylinderShape{kHeadRadius * 1.04f, 0.05f, 20}, color,
            {0.0f, -kHolderLift + 0.04f, 0.0f});
    return root;
}

// A woolly hat with a bobble.
platform::GameObject& Beanie(platform::Engine& engine, ShapeKit& kit, const char* name, const Color& color) {
    platform::GameObject& root = engine.CreateObject(name);
    kit.Add(engine, root, "Hat", platform::SphereShape{kHeadRadius * 1.08f, 16, 8}, color,
            {0.0f, -kHolderLift + 0.03f, 0.0f});
    // The hat's top is at 0.1512 - 0.07 = 0.0812 and the bobble's centre at 0.0912, so a bobble of
    // radius 0.04 sinks 0.03 into the hat and shows no gap.
    kit.Add(engine, root, "Bobble", platform::SphereShape{0.04f, 10, 5}, {1.0f, 1.0f, 1.0f, 1.0f},
            {0.0f, kHeadRadius * 1.08f - kHolderLift + 0.04f, 0.0f});
    return root;
}

using Build = platform::GameObject& (*)(platform::Engine&, ShapeKit&, const char*, const Color&);

struct Piece {
    const char* name;
    Build build;
    Color color;
};

// Pieces go with uniforms by position, so moving a row changes which uniform gets which hat.
constexpr Piece kPieces[] = {
    {"HeadWear_CapBlue", Cap, {0.12f, 0.3f, 0.85f, 1.0f}},
    {"HeadWear_HeadbandRed", Headband, {0.9f, 0.18f, 0.18f, 1.0f}},
    {"HeadWear_CapGreen", Cap, {0.15f, 0.65f, 0.3f, 1.0f}},
    {"HeadWear_BeanieYellow", Beanie, {0.98f, 0.8f, 0.15f, 1.0f}},
    {"HeadWear_CapPurple", Cap, {0.55f, 0.25f, 0.8f, 1.0f}},
};

}  // namespace

std::vector<const platform::Template*> RegisterHeadWearTemplates(ContentLibrary& library) {
    // Each template's function holds a share of the kit, which keeps it alive after this function
    // returns.
    const auto kit = std::make_shared<ShapeKit>();
    std::vector<const platform::Template*> pieces;
    for (const Piece& piece : kPieces) {
        pieces.push_back(&library.Register(
            TemplateKind::HeadWear,
            platform::Template(piece.name, [kit, piece](platform::Engine& engine) -> platform::GameObject& {
                return piece.build(engine, *kit, piece.name, piece.color);
            })));
    }
    return pieces;
}

}  // namespace content
