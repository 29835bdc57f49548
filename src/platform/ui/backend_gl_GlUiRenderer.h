#pragma once

#include <filesystem>
#include <memory>

namespace platform {

class Engine;
class SpriteSheet;

// Draws the UI over whatever the framebuffer holds: every enabled Canvas on an active object, the
// world-space panels first (each where its worldCamera shows it, facing that camera), then the
// screen-space ones; lowest sortingOrder first (creation order among equals), each in its tree order.
// Images fill their rect with their sprite's coverage in their colour (a plain rect without a sprite,
// and, with one warning, for a sprite the sheet lacks); Texts draw their line in their colour, size
// and alignment in their rect. A held button draws darker, one switched off (not `interactable`)
// fainter, with everything under it. Colours are multiplied by the alpha
// of the enabled CanvasGroups above, and an object's local scale scales what is drawn at and below it
// around its pivot, as UI animations expect (rotation is not drawn).
//
// A canvas's rect is spread over the whole drawable, so a canvas laid out in window points draws at
// the drawable's pixels on a high-DPI screen and stays where pointers hit it.
//
// Needs a current GL 3.3 core or GLES 3.0 context for its whole life. Allocates nothing in a frame
// once its buffers have grown to the UI's size.
class GlUiRenderer {
public:
    // Rasterises the font and uploads it with the sprites, which must outlive the renderer. Throws
    // std::runtime_error naming the font file when it cannot be used, or when GL refuses the resources.
    GlUiRenderer(const std::filesystem::path& fontFile, const SpriteSheet& sprites);
    ~GlUiRenderer();
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;

    // Sets the viewport to the drawable, draws with depth test and face culling off and alpha blending
    // on, and leaves those switches as it found them.
    void Draw(Engine& engine, int drawableWidth, int drawableHeight);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace platform
