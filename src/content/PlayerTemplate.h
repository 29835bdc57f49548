#pragma once

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace content {

class ShapeKit;

// The player character: the thrower, its movement, animations, visual and skin on the root; the
// model posed by the rig with a shape on every joint and the ball holder in the right hand; the
// trajectory preview.
platform::GameObject& BuildPlayer(platform::Engine& engine, ShapeKit& kit);

}  // namespace content
