#pragma once

#include <memory>

namespace platform {
class Engine;
class GameObject;
class MaterialLibrary;
}  // namespace platform

namespace content {

class ShapeKit;

// The player character: the thrower, its movement, animations, visual and skin on the root; the
// model posed by the rig with a shape on every joint and the ball holder in the right hand; the
// trajectory preview. Its skin is found in `looks` (CharacterLooks::BuildLibrary).
platform::GameObject& BuildPlayer(platform::Engine& engine, ShapeKit& kit,
                                  const std::shared_ptr<const platform::MaterialLibrary>& looks);

}  // namespace content
