#pragma once

namespace platform {

class Camera;
class Engine;

// Clears the whole drawable to the main camera's background colour (black while no scene has one).
class BackgroundClear {
public:
    static void Draw(Engine& engine, int drawableWidth, int drawableHeight);
    // The active, enabled camera marked as the main one, else null.
    static const Camera* MainCamera(Engine& engine);
};

}  // namespace platform
