/*
 * Draws the UI's canvases over the current framebuffer in a single draw call. Construction packs
 * the font and the sprites into one texture and creates the vertex buffer; after that, each Draw
 * sorts the visible canvases, walks their object trees and appends coloured quads to one vertex
 * list, which it uploads and draws. Layout stays in canvas pixels throughout the walk, and a
 * Placement turns it into drawable pixels only when a quad is added. The order of the vertices is
 * the order of painting. A current GL context is needed for construction, drawing and destruction.
 */
#include "platform/ui/backend_gl_GlUiRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/Engine.h"
#include "platform/gl/backend_gl_GlProgram.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteSheet.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {

// Positions arrive in drawable pixels with the origin at the bottom-left: 0 maps to -1 and the
// full drawable size to 1, so no matrix is needed.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_drawable;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position / u_drawable * 2.0 - 1.0, 0.0, 1.0);
}
)";

// One single-channel texture holds the font's glyphs over the sprites; both are coverage, tinted by
// the vertex colour. Plain rects carry a negative texture coordinate and full coverage. The atlas is
// sampled before the choice so the lookup stays in uniform control flow.
constexpr const char* kFragmentShader = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_atlas;
out vec4 o_color;
void main() {
    float ink = texture(u_atlas, max(v_uv, vec2(0.0))).r;
    float coverage = v_uv.x < 0.0 ? 1.0 : ink;
    o_color = vec4(v_color.rgb, v_color.a * coverage);
}
)";

// Marks a plain rect to the fragment shader, which tests for a negative x. Real texture
// coordinates start at 0, so the two cannot be confused, and both kinds of quad can share one draw
// call.
constexpr Vector2 kNoTexture{-1.0f, -1.0f};
// A held button darkens what it draws; one switched off fades.
constexpr float kHeldShade = 0.75f;
// Multiplied into the Tint of the button and everything under it, so a disabled button inside
// another disabled one gets 0.7 * 0.7 = 0.49 of its brightness.
constexpr float kDisabledShade = 0.7f;
constexpr float kDisabledAlpha = 0.6f;
// Vertices a UI holds before its buffers grow: a few hundred glyphs and panels.
constexpr std::size_t kInitialVertices = 6 * 512;

// Laid out as the attribute pointers in Upload and the vertex shader's locations expect: two, two
// and four floats. A change here needs the same change in both.
struct Vertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

// Canvas pixels to drawable pixels: p * scale + offset.
struct Placement {
    Vector2 scale{1.0f};
    Vector2 offset{0.0f};

    Vector2 operator()(Vector2 p) const { return p * scale + offset; }
    // Then scaled by `factor` around `pivot` first, as a child's scale draws inside its parent's.
    Placement ScaledAround(Vector2 pivot, Vector2 factor) const {
        // Scaling about the pivot, p * factor + pivot * (1 - factor), is put through this
        // placement to give one new scale and offset. With scale 2, offset 0, pivot 10 and factor
        // 0.5 the result is scale 1, offset 10: the pivot still lands on 20, while 14 moves from
        // 28 to 24.
        return {scale * factor, scale * pivot * (Vector2(1.0f) - factor) + offset};
    }
};

// Restores a GL switch on leaving the scope.
class Switch {
public:
    // Reads the old setting before changing it. The object must be a named local, since a
    // temporary would restore the setting at the end of its own statement.
    Switch(GLenum capability, bool on) : capability_(capability), was_(glIsEnabled(capability) == GL_TRUE) {
        Set(capability_, on);
    }
    ~Switch() { Set(capability_, was_); }
    Switch(const Switch&) = delete;
    Switch& operator=(const Switch&) = delete;

private:
    static void Set(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }
    GLenum capability_;
    bool was_;
};

// A colour's multiplier for a button's state, passed down to what is drawn under it.
struct Tint {
    // The defaults leave a colour unchanged. Shade touches only red, green and blue, and alpha is
    // scaled separately.
    float shade = 1.0f;
    float alpha = 1.0f;

    Color operator()(const Color& c) const { return {c.r * shade, c.g * shade, c.b * shade, c.a * alpha}; }
};

struct UvRect {
    Vector2 min;
    Vector2 max;
};

}  // namespace

// Everything the renderer keeps between frames: the GL objects, the lookup from sprite name to
// texture coordinates, and the lists each Draw refills.
struct GlUiRenderer::State {
    State(const std::filesystem::path& fontFile, const SpriteSheet& sheet)
        : atlas(fontFile), sprites(sheet), program("ui", kVertexShader, kFragmentShader) {}
    // GL ignores the name 0, so this also works when Upload has not yet created some of the
    // objects.
    ~State() {
        glDeleteTextures(1, &texture);
        glDeleteBuffers(1, &buffer);
        glDeleteVertexArrays(1, &vertexArray);
    }

    void Upload();
    void Visit(const GameObject& object, const Rect& parentRect, const Placement& parentPlacement,
               float alpha, Tint tint, bool canvasRoot);
    void AddQuad(const Placement& placement, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax,
                 const Color& color);
    void AddText(const Text& text, const Rect& rect, const Placement& placement, const Color& color);
    void AddImage(const Image& image, const Rect& rect, const Placement& placement, const Color& color);
    // Where a world-space panel lands in the drawable, through its camera: its rect's corners projected.
    // The panel faces the camera, so the mapping stays a scale and an offset. False when it cannot be
    // seen (no camera, or behind it).
    bool WorldPlacement(const Canvas& canvas, const Rect& rect, Vector2 drawable, Placement& out) const;

    FontAtlas atlas;
    // Read in Upload, which runs once, so sprites added to the sheet after construction do not
    // reach the texture.
    const SpriteSheet& sprites;
    // Glyph coordinates of the font's own bitmap are scaled into the shared texture.
    Vector2 glyphUvScale{1.0f};
    std::map<std::string, UvRect, std::less<>> spriteUvs;
    std::set<std::string, std::less<>> missingSprites;  // each named once in the log
    GlProgram program;
    GLint drawableUniform = -1;
    GLuint texture = 0;
    GLuint buffer = 0;
    GLuint vertexArray = 0;
    // Size of the GL buffer's storage, not of the vertices in use; Draw compares against it to
    // decide when to grow.
    std::size_t bufferBytes = 0;
    // This list and the two below are cleared and refilled rather than rebuilt, so their memory is
    // reused from frame to frame.
    std::vector<const Canvas*> canvases;
    std::vector<Vertex> vertices;
    std::vector<FontAtlas::Quad> glyphs;
};

// Runs once, from the constructor, before any Draw: it creates new GL names without deleting
// earlier ones. It also fills glyphUvScale and spriteUvs, which the quads depend on.
void GlUiRenderer::State::Upload() {
    // The font's bitmap on top, the sprites under it.
    const int width = std::max(atlas.width(), sprites.width());
    // The bitmaps are stacked, so heights add up while the width is that of the wider one. Rows
    // are copied one at a time because the narrower bitmap's rows are shorter than the texture's;
    // the rest of each row stays 0.
    const int height = atlas.height() + sprites.height();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    for (int row = 0; row < atlas.height(); ++row) {
        std::copy_n(atlas.pixels().begin() + static_cast<std::ptrdiff_t>(row) * atlas.width(), atlas.width(),
                    pixels.begin() + static_cast<std::ptrdiff_t>(row) * width);
    }
    for (int row = 0; row < sprites.height(); ++row) {
        std::copy_n(sprites.pixels().begin() + static_cast<std::ptrdiff_t>(row) * sprites.width(),
                    sprites.width(),
                    pixels.begin() + static_cast<std::ptrdiff_t>(atlas.height() + row) * width);
    }
    const Vector2 textureSize{static_cast<float>(width), static_cast<float>(height)};
    // A 512 by 256 font above a 1024 by 256 sheet makes a 1024 by 512 texture and a scale of (0.5,
    // 0.5). The font starts at the texture's top-left, so its coordinates need no offset.
    glyphUvScale =
        Vector2(static_cast<float>(atlas.width()), static_cast<float>(atlas.height())) / textureSize;
    spriteUvs.clear();
    for (const auto& [name, place] : sprites.places()) {
        // Sprites lie below the font, so their rows are shifted down by its height.
        const Vector2 min{static_cast<float>(place.x), static_cast<float>(atlas.height() + place.row)};
        spriteUvs.emplace(
            name, UvRect{min / textureSize, (min + Vector2(static_cast<float>(place.size))) / textureSize});
    }

    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are tightly packed bytes and their width need not be a multiple of 4. With GL's default
    // alignment of 4, such rows would be read with padding that is not there and the picture would
    // slant. The default is put back after the upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);

    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &buffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    bufferBytes = kInitialVertices * sizeof(Vertex);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferBytes), nullptr, GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    // The vertex array remembers these attributes and the buffer they read from, so Draw only has
    // to bind the array.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    program.Use();
    // Sampler 0 means texture unit 0, the unit Draw binds the texture to.
    glUniform1i(program.Uniform("u_atlas"), 0);
    drawableUniform = program.Uniform("u_drawable");
    glUseProgram(0);

    vertices.reserve(kInitialVertices);
    glyphs.reserve(kInitialVertices / 6);
    canvases.reserve(8);
    // Reports an error from any call above. State is already fully constructed when this throws,
    // so its destructor still frees the GL objects.
    if (const GLenum error = glGetError(); error != GL_NO_ERROR)
        throw std::runtime_error(
            fmt::format("the UI's GL resources could not be made (GL error 0x{:x})", error));
}

void GlUiRenderer::State::AddQuad(const Placement& placement, Vector2 min, Vector2 max, Vector2 uvMin,
                                  Vector2 uvMax, const Color& color) {
    // Texture rows run down the bitmap while y runs up the screen.
    const Vertex bottomLeft{placement(min), {uvMin.x, uvMax.y}, color};
    // The six vertices form two counter-clockwise triangles sharing the diagonal from bottom-left
    // to top-right. The bottom corners take uvMax.y, the lower row in the bitmap.
    const Vertex bottomRight{placement({max.x, min.y}), uvMax, color};
    const Vertex topRight{placement(max), {uvMax.x, uvMin.y}, color};
    const Vertex topLeft{placement({min.x, max.y}), uvMin, color};
    for (const Vertex& v : {bottomLeft, bottomRight, topRight, bottomLeft, topRight, topLeft})
        vertices.push_back(v);
}

void GlUiRenderer::State::AddText(const Text& text, const Rect& rect, const Placement& placement,
                                  const Color& color) {
    if (text.text.empty()) return;
    glyphs.clear();
    atlas.Layout(text.text, text.fontSize, text.alignment, rect, glyphs);
    // The outline's alpha is multiplied by the text's final alpha, so both fade together; its
    // colour takes no button shade. An outlined glyph costs nine quads, or 54 vertices, instead of
    // one.
    if (text.outlineWidth > 0.0f) {
        // The glyphs in the outline's colour at eight offsets around them, then the glyphs on top.
        const Color outline = text.outlineColor.WithAlpha(text.outlineColor.a * color.a);
        // The diagonal offsets are multiplied by 0.7071, about 1/√2, so all eight lie at distance
        // w: a width of 2 gives (2, 0) and about (1.41, 1.41).
        const float w = text.outlineWidth;
        for (const Vector2 offset : {Vector2(-w, 0.0f), Vector2(w, 0.0f), Vector2(0.0f, -w), Vector2(0.0f, w),
                                     Vector2(-w, -w) * 0.7071f, Vector2(w, -w) * 0.7071f,
                                     Vector2(-w, w) * 0.7071f, Vector2(w, w) * 0.7071f}) {
            for (const FontAtlas::Quad& glyph : glyphs) {
                AddQuad(placement, glyph.min + offset, glyph.max + offset, glyph.uvMin * glyphUvScale,
                        glyph.uvMax * glyphUvScale, outline);
            }
        }
    }
    for (const FontAtlas::Quad& glyph : glyphs) {
        AddQuad(placement, glyph.min, glyph.max, glyph.uvMin * glyphUvScale, glyph.uvMax * glyphUvScale,
                color);
    }
}

void GlUiRenderer::State::AddImage(const Image& image, const Rect& fullRect, const Placement& placement,
                                   const Color& color) {
    Rect rect = fullRect;
    // The share of the rect shown, and of the sprite with it (texture rows run down).
    Vector2 shown{1.0f};
    // Amounts outside 0..1 would stretch the quad past its rect and sample the sprite's neighbours
    // in the texture.
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (image.fillMethod == Image::FillMethod::Horizontal) {
        rect.max.x = rect.min.x + fill * rect.size().x;
        shown.x = fill;
    } else if (image.fillMethod == Image::FillMethod::Vertical) {
        rect.max.y = rect.min.y + fill * rect.size().y;
        shown.y = fill;
    }
    // Also ends the work for a fill of 0, before the sprite is looked up.
    if (rect.size().x <= 0.0f || rect.size().y <= 0.0f) return;
    if (image.sprite.empty()) {
        AddQuad(placement, rect.min, rect.max, kNoTexture, kNoTexture, color);
        return;
    }
    if (const auto found = spriteUvs.find(image.sprite); found != spriteUvs.end()) {
        const UvRect& uv = found->second;
        // Filling starts at the left or at the bottom, and the sprite is cropped rather than
        // squeezed. For a sprite with v from 0.2 to 0.6 and a vertical fill of 0.25, uvMin.y is
        // 0.6 - 0.25 * 0.4 = 0.5, so only its lowest quarter shows.
        const Vector2 uvMin{uv.min.x, uv.max.y - shown.y * (uv.max.y - uv.min.y)};
        const Vector2 uvMax{uv.min.x + shown.x * (uv.max.x - uv.min.x), uv.max.y};
        AddQuad(placement, rect.min, rect.max, uvMin, uvMax, color);
        return;
    }
    // Drawn as its colour, so the element is still seen where it is.
    if (missingSprites.insert(image.sprite).second)
        Log::Warning(fmt::format("UI: no sprite \"{}\" (on \"{}\"); drawn as a plain rect", image.sprite,
                                 image.gameObject().name()));
    AddQuad(placement, rect.min, rect.max, kNoTexture, kNoTexture, color);
}

// Tree order is draw order; rects, placements and group alphas pass down the tree, so each is worked
// out once.
void GlUiRenderer::State::Visit(const GameObject& object, const Rect& parentRect,
                                const Placement& parentPlacement, float alpha, Tint tint, bool canvasRoot) {
    // Returning here skips the whole subtree, as do the nested-canvas and alpha tests below.
    if (!object.activeInHierarchy() || object.IsPendingDestroy()) return;
    // A nested canvas is drawn as a canvas of its own.
    if (!canvasRoot && object.GetComponent<Canvas>()) return;
    // The canvas object's alpha comes from Draw through CombinedAlpha, so a group on it is not
    // multiplied in here. Further down, groups multiply: 0.5 inside 0.5 draws at 0.25.
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>();
        !canvasRoot && group && group->enabled())
        alpha *= group->alpha;
    if (alpha <= 0.0f) return;
    // The root uses the canvas rect it was given. A child without a RectTransform takes its
    // parent's whole rect.
    const RectTransform* layout = canvasRoot ? nullptr : object.GetComponent<RectTransform>();
    const Rect rect = layout ? layout->RectIn(parentRect) : parentRect;
    Placement placement = parentPlacement;
    if (!canvasRoot) {
        const Vector3& scale = object.transform().localScale();
        // The pivot is a fraction of the rect, so (0, 0) scales about the bottom-left corner and
        // (1, 1) about the top-right; without a layout the centre is used. The rect itself stays
        // unscaled, and only the placement carries the scale to the children.
        const Vector2 pivot = layout ? rect.min + layout->pivot * rect.size() : 0.5f * (rect.min + rect.max);
        placement = parentPlacement.ScaledAround(pivot, {scale.x, scale.y});
    }
    // Must come before the graphic is drawn, so that the button's own picture gets the tint and
    // the pressed scale too. A button that is not interactable looks disabled even while held.
    if (const Button* button = object.GetComponent<Button>(); button && button->isActiveAndEnabled()) {
        if (!button->interactable) {
            tint.shade *= kDisabledShade;
            tint.alpha *= kDisabledAlpha;
        } else if (button->IsHeld()) {
            tint.shade *= kHeldShade;
            const float pressed = button->pressedScale;
            // Shrinks about the rect's centre whatever the pivot is, so a pressed button does not
            // drift to one side.
            placement = placement.ScaledAround(0.5f * (rect.min + rect.max), {pressed, pressed});
        }
    }
    // A disabled graphic, or one that is neither Text nor Image, draws nothing itself, but its
    // children are still visited.
    if (const Graphic* graphic = object.GetComponent<Graphic>(); graphic && graphic->isActiveAndEnabled()) {
        const Color color = tint(graphic->color.WithAlpha(graphic->color.a * alpha));
        if (const auto* text = dynamic_cast<const Text*>(graphic)) {
            AddText(*text, rect, placement, color);
        } else if (const auto* image = dynamic_cast<const Image*>(graphic)) {
            AddImage(*image, rect, placement, color);
        }
    }
    // Children come after their parent and so cover it. Alpha, tint and placement are passed on
    // without being changed by a child, so siblings do not affect one another.
    for (const Transform* child : object.transform().children())
        Visit(child->gameObject(), rect, placement, alpha, tint, false);
}

bool GlUiRenderer::State::WorldPlacement(const Canvas& canvas, const Rect& rect, Vector2 drawable,
                                         Placement& out) const {
    const Camera* camera = canvas.worldCamera.get();
    if (!camera || !camera->isActiveAndEnabled()) return false;
    const Transform& t = canvas.transform();
    const Vector3 low = camera->WorldToScreenPoint(t.TransformPoint({rect.min.x, rect.min.y, 0.0f}));
    const Vector3 high = camera->WorldToScreenPoint(t.TransformPoint({rect.max.x, rect.max.y, 0.0f}));
    // A point at or behind the camera has no usable projection, so the panel is dropped if either
    // corner is there.
    if (low.z <= 0.0f || high.z <= 0.0f) return false;
    // Camera pixels are the screen's; the drawable may have more of them.
    const Vector2 toDrawable = drawable / Vector2(static_cast<float>(camera->pixelWidth()),
                                                  static_cast<float>(camera->pixelHeight()));
    const Vector2 a = Vector2(low.x, low.y) * toDrawable;
    const Vector2 b = Vector2(high.x, high.y) * toDrawable;
    // Solves scale and offset so that rect.min lands on `a` and rect.max on `b`. A rect from (-50,
    // -25) to (50, 25) projected to (200, 100) and (400, 200) gives scale (2, 2) and offset (300,
    // 150). Draw has already skipped rects without a size, so the division holds.
    out.scale = (b - a) / rect.size();
    out.offset = a - rect.min * out.scale;
    return true;
}

GlUiRenderer::GlUiRenderer(const std::filesystem::path& fontFile, const SpriteSheet& sprites)
    : state_(std::make_unique<State>(fontFile, sprites)) {
    state_->Upload();
}

// Defined here, where State is complete, because the owning pointer needs its destructor.
GlUiRenderer::~GlUiRenderer() = default;

void GlUiRenderer::Draw(Engine& engine, int drawableWidth, int drawableHeight) {
    if (drawableWidth <= 0 || drawableHeight <= 0) return;
    State& s = *state_;
    s.canvases.clear();
    for (const Canvas* canvas : engine.canvases().All()) {
        const GameObject* object = &canvas->gameObject();
        // An object's first canvas is its only one.
        if (!canvas->isActiveAndEnabled() || object->IsPendingDestroy() ||
            object->GetComponent<Canvas>() != canvas)
            continue;
        // World-space panels go under the screen's UI; an insertion keeps canvases of one kind and
        // order in creation order without a sort's scratch memory.
        auto at = std::upper_bound(s.canvases.begin(), s.canvases.end(), canvas,
                                   [](const Canvas* a, const Canvas* b) {
                                       const bool aWorld = a->renderMode == Canvas::RenderMode::WorldSpace;
                                       const bool bWorld = b->renderMode == Canvas::RenderMode::WorldSpace;
                                       // World-space canvases sort first whatever their
                                       // sortingOrder, which is compared only between canvases of
                                       // the same kind. For equal ones upper_bound returns the
                                       // place after them, so the later canvas is drawn on top.
                                       if (aWorld != bWorld) return aWorld;
                                       return a->sortingOrder < b->sortingOrder;
                                   });
        s.canvases.insert(at, canvas);
    }

    s.vertices.clear();
    const Vector2 drawable{static_cast<float>(drawableWidth), static_cast<float>(drawableHeight)};
    for (const Canvas* canvas : s.canvases) {
        const Rect rect = canvas->PixelRect();
        const Vector2 size = rect.size();
        if (size.x <= 0.0f || size.y <= 0.0f) continue;
        // Stretches the canvas rect over the whole drawable: a canvas 1000 wide on a drawable 2000
        // wide gets scale 2, and rect.min lands on 0. For a world-space canvas WorldPlacement
        // replaces this, or the canvas is skipped.
        Placement placement{drawable / size, -rect.min * drawable / size};
        if (canvas->renderMode == Canvas::RenderMode::WorldSpace &&
            !s.WorldPlacement(*canvas, rect, drawable, placement))
            continue;
        s.Visit(canvas->gameObject(), rect, placement, CanvasGroup::CombinedAlpha(canvas->gameObject()), {},
                true);
    }
    // With nothing to draw, no GL state has been touched yet.
    if (s.vertices.empty()) return;

    const std::size_t bytes = s.vertices.size() * sizeof(Vertex);
    glBindBuffer(GL_ARRAY_BUFFER, s.buffer);
    if (bytes > s.bufferBytes) {
        // Growing to at least double keeps reallocations rare as a UI fills up. From room for 3072
        // vertices, a need for 4000 gives 6144, while a need for 10000 gives exactly 10000.
        s.bufferBytes = std::max(bytes, 2 * s.bufferBytes);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.bufferBytes), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), s.vertices.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    // Without depth testing, later quads paint over earlier ones. Culling is off because a
    // negative scale flips a quad's winding. These four switches return to their old settings when
    // Draw ends; the blend function and the viewport stay as set here.
    const Switch depth(GL_DEPTH_TEST, false);
    const Switch cull(GL_CULL_FACE, false);
    const Switch scissor(GL_SCISSOR_TEST, false);
    const Switch blend(GL_BLEND, true);
    // Alpha uses a factor of 1 so the target's own alpha is not lowered: drawing 0.5 over an
    // opaque pixel gives 0.5 + 1 * 0.5 = 1, where the colour's factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, drawableWidth, drawableHeight);
    s.program.Use();
    glUniform2f(s.drawableUniform, drawable.x, drawable.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, s.texture);
    glBindVertexArray(s.vertexArray);
    // One call is enough because glyphs, sprites and plain rects share a texture and a program,
    // and triangles are blended in the order of the list.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(s.vertices.size()));
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}

}  // namespace platform
