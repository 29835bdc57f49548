/*
 * Draws one frame of the scene with OpenGL from what SceneDrawList gathers. Draw clears the
 * target, draws the opaque meshes with depth writes on, then blends shadows, line outlines and
 * lines, and lastly see-through meshes and particles merged by depth. Meshes are uploaded on first
 * use and kept on the GPU while somebody still holds them; shadows, lines and sprites are rebuilt
 * on the CPU each frame and streamed. The GL objects, the mesh cache and the per-frame lists live
 * in State, whose helpers rely on Draw having set the program, blending and culling they need. A
 * GL context must be current from construction to destruction.
 */
#include "platform/render/backend_gl_GlSceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/camera/CameraShake.h"
#include "platform/engine/Engine.h"
#include "platform/gl/backend_gl_GlProgram.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneDrawList.h"

namespace platform {

namespace {

// The fill: what faces turned up and down get with no direct light at all.
constexpr Vector3 kSkyAmbient{0.70f, 0.72f, 0.76f};
// The lit shader mixes the two by the normal's height, so an upright wall (n.y = 0) gets the
// midpoint, about 0.60, 0.605, 0.62.
constexpr Vector3 kGroundAmbient{0.50f, 0.49f, 0.48f};
// Share of the directional light, so a face turned straight to it ends a little above its own colour.
constexpr float kDiffuseShare = 0.45f;
// A soft light around the silhouettes, from the sky's side: balls, rims and characters read against
// any sky. Strength at a grazing angle, and how tightly it hugs the outline.
constexpr Vector3 kRimColor{0.55f, 0.6f, 0.7f};
// Draw multiplies this into kRimColor before upload, so the shader receives about 0.176, 0.192,
// 0.224 as the rim colour.
constexpr float kRimStrength = 0.32f;
// The exponent on one minus how far the surface faces the eye: at 0 the rim is full, at 0.5 it is
// down to 0.125. A larger value makes it narrower.
constexpr float kRimTightness = 3.0f;
// Used when the scene has no light: from above, a little from the front and the left.
constexpr Vector3 kDefaultLightDirection{0.38f, -0.77f, 0.51f};

// Fog ranges: below the ground, in world metres under y = 0; along the view, in metres from the camera.
constexpr float kVerticalFogStart = 0.5f;
// Start and end must differ, since the shader divides by their distance. At y = -7.25 the fog is
// (7.25 - 0.5) / 13.5 = half of its layer's alpha.
constexpr float kVerticalFogEnd = 14.0f;
// Compared with the view-space z of the point, not its straight distance, so the fog comes up
// evenly across the picture.
constexpr float kDistanceFogStart = 45.0f;
// Halfway, at 102.5 m, the fog has half of its layer's alpha; from here on it has all of it, so an
// opaque layer hides everything beyond.
constexpr float kDistanceFogEnd = 160.0f;

// Blob shadows: segments of the disc and the lift above the ground against depth fighting.
constexpr int kShadowSegments = 20;
// Added to the shadow's groundY. Too small and the disc flickers against the ground; too large and
// it visibly floats.
constexpr float kShadowLift = 0.015f;

// Attribute locations 0 and 1 must match the layout set in State::Upload. v_depth is the
// view-space z taken as positive ahead of the camera, which the distance fog counts on. The normal
// may leave here at any length, as the fragment shader normalizes it.
constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
uniform mat4 u_viewProjection;
uniform mat4 u_view;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
out vec3 v_normal;
out vec3 v_world;
out float v_depth;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = u_normalMatrix * a_normal;
    v_depth = (u_view * world).z;
    gl_Position = u_viewProjection * world;
}
)";

// The rim and the emission are added after the base colour is multiplied in, so even a black
// surface shows them. Vertical fog is mixed in before distance fog, so a far point ends in the
// distance colour however deep it lies. Fog leaves alpha alone: a see-through surface stays as
// see-through as its base colour.
constexpr const char* kLitFragment = R"(
in vec3 v_normal;
in vec3 v_world;
in float v_depth;
uniform vec4 u_baseColor;
uniform vec3 u_emission;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_skyAmbient;
uniform vec3 u_groundAmbient;
uniform vec4 u_verticalFog;
uniform vec4 u_distanceFog;
uniform vec4 u_fogRanges;
uniform vec4 u_eye;
uniform vec3 u_forward;
uniform vec4 u_rim;
out vec4 o_color;
void main() {
    vec3 n = normalize(v_normal);
    vec3 ambient = mix(u_groundAmbient, u_skyAmbient, n.y * 0.5 + 0.5);
    vec3 direct = u_lightColor * max(dot(n, -u_lightDirection), 0.0);
    // To the eye: the same way everywhere for an orthographic camera (u_eye.w 0).
    vec3 toEye = u_eye.w > 0.5 ? normalize(u_eye.xyz - v_world) : -u_forward;
    float facing = clamp(dot(n, toEye), 0.0, 1.0);
    float rim = pow(1.0 - facing, u_rim.w) * (0.6 + 0.4 * clamp(n.y + 0.5, 0.0, 1.0));
    vec3 color = u_baseColor.rgb * (ambient + direct) + u_rim.rgb * rim + u_emission;
    float below = clamp((-v_world.y - u_fogRanges.x) / (u_fogRanges.y - u_fogRanges.x), 0.0, 1.0);
    color = mix(color, u_verticalFog.rgb, below * u_verticalFog.a);
    float far = clamp((v_depth - u_fogRanges.z) / (u_fogRanges.w - u_fogRanges.z), 0.0, 1.0);
    color = mix(color, u_distanceFog.rgb, far * u_distanceFog.a);
    o_color = vec4(color, u_baseColor.a);
}
)";

// Positions come in world space already, so there is no model matrix and many shadows and lines
// can share one draw call.
constexpr const char* kColorVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec4 v_color;
void main() {
    v_color = a_color;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

// The colour goes out with straight alpha; the blend function set in Draw does the multiplying by
// alpha.
constexpr const char* kColorFragment = R"(
in vec4 v_color;
out vec4 o_color;
void main() {
    o_color = v_color;
}
)";

// Sprites: each corner carries its place on the sprite (-1..1) and the sprite's shape and blend.
constexpr const char* kSpriteVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec4 a_sprite;
uniform mat4 u_viewProjection;
out vec4 v_color;
out vec4 v_sprite;
void main() {
    v_color = a_color;
    v_sprite = a_sprite;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

// The colour comes out premultiplied, with alpha 0 where light adds (fire, sparks) and the coverage
// where it covers (smoke, coins, confetti): one blend, ONE and ONE_MINUS_SRC_ALPHA, serves both.
constexpr const char* kSpriteFragment = R"(
in vec4 v_color;
in vec4 v_sprite;
out vec4 o_color;
void main() {
    vec2 p = v_sprite.xy;
    float shape = v_sprite.z;
    vec3 rgb = v_color.rgb;
    float cover;
    if (shape < 0.5) {
        // A glow: bright in the middle, falling off smoothly to nothing at the rim.
        float r2 = dot(p, p);
        cover = r2 < 1.0 ? (1.0 - r2) * (1.0 - r2) : 0.0;
        rgb = mix(rgb, vec3(1.0), 0.35 * cover * cover);
    } else if (shape < 1.5) {
        // A flame: round at the foot, tapering to a tip, with a pale hot core.
        float t = (p.y + 1.0) * 0.5;
        float halfWidth = 1.55 * sqrt(max(t, 0.0)) * (1.0 - t) + 0.001;
        float across = abs(p.x) / halfWidth;
        cover = (1.0 - smoothstep(0.35, 1.0, across)) * smoothstep(0.0, 0.12, t) * (1.0 - smoothstep(0.8, 1.0, t));
        rgb = mix(rgb, vec3(1.0, 0.97, 0.8), 0.7 * (1.0 - across) * (1.0 - t) * cover);
    } else if (shape < 2.5) {
        // A coin seen edge-on as it turns: a disc with a darker rim and a glint.
        float r = length(p);
        cover = 1.0 - smoothstep(0.86, 1.0, r);
        float face = v_sprite.w;
        rgb *= mix(1.0, 0.68, smoothstep(0.66, 0.76, r));
        rgb *= 0.75 + 0.35 * face;
        rgb = mix(rgb, vec3(1.0, 0.98, 0.85), 0.6 * (1.0 - smoothstep(0.0, 0.35, length(p - vec2(-0.3, 0.35)))));
    } else {
        // A scrap of paper: a crisp rectangle, lit as it flutters.
        vec2 edge = smoothstep(vec2(0.82), vec2(1.0), abs(p));
        cover = (1.0 - edge.x) * (1.0 - edge.y);
        rgb *= 0.7 + 0.3 * v_sprite.w;
    }
    float a = v_color.a * cover;
    bool adds = v_sprite.w < -0.5;
    o_color = vec4(rgb * a, adds ? 0.0 : a);
}
)";

// One vertex of the blended pass: world position and straight (not premultiplied) colour.
struct ColorVertex {
    // The vertex arrays in State read this struct as raw floats: three of position, then four of
    // colour from the offset of r. Changing the fields' order or type means changing those
    // pointers too.
    float x, y, z;
    float r, g, b, a;
};

void Put(std::vector<ColorVertex>& out, const Vector3& p, const Color& c) {
    out.push_back({p.x, p.y, p.z, c.r, c.g, c.b, c.a});
}

// Two triangles, a-b-c and a-c-d, so the corners must be given in order around the outline;
// crossing them would fold the quad.
void PutQuad(std::vector<ColorVertex>& out, const Vector3& a, const Vector3& b, const Vector3& c,
             const Vector3& d, const Color& ca, const Color& cb, const Color& cc, const Color& cd) {
    Put(out, a, ca);
    Put(out, b, cb);
    Put(out, c, cc);
    Put(out, a, ca);
    Put(out, c, cc);
    Put(out, d, cd);
}

// Like each glUniform call, this writes to the program in use, so the program that owns the
// location must be made current first.
void SetVec4(GLint location, const Color& c) {
    glUniform4f(location, c.r, c.g, c.b, c.a);
}

void SetVec3(GLint location, const Vector3& v) {
    glUniform3f(location, v.x, v.y, v.z);
}

// One corner of a sprite: position, straight colour, the corner's place on the sprite (-1..1), the
// shape, and the shading (a coin's face, a scrap's flutter; -1 for light that adds).
struct SpriteVertex {
    // The last four floats reach the sprite shader as one vec4, a_sprite, so u, v, shape and shade
    // must stay together and in this order.
    float x, y, z;
    float r, g, b, a;
    float u, v, shape, shade;
};

// The GPU copy of one mesh. The weak pointer lets the cache notice that the mesh is gone without
// keeping it alive; a vertexArray of 0 means nothing is uploaded.
struct GpuMesh {
    std::weak_ptr<const Mesh> mesh;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
};

// Resetting the entry brings its names back to 0, which Upload takes as not uploaded, and GL
// ignores deleting name 0, so releasing twice does no harm.
void Release(GpuMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vertexArray);
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
    gpu = GpuMesh{};
}

}  // namespace

// All that lasts between frames. The programs are declared first because members are built in
// order and the constructor's body asks them for their uniform locations.
struct GlSceneRenderer::State {
    GlProgram lit{"lit mesh", kLitVertex, kLitFragment};
    GlProgram color{"blended colour", kColorVertex, kColorFragment};
    GlProgram sprite{"particle sprite", kSpriteVertex, kSpriteFragment};

    // The constructor fills these by position, so the order here and the order of its
    // glGetUniformLocation calls must change together.
    struct {
        GLint viewProjection, view, model, normalMatrix, baseColor, emission, lightDirection, lightColor,
            skyAmbient, groundAmbient, verticalFog, distanceFog, fogRanges, eye, forward, rim;
    } litUniforms{};
    // GL silently ignores a uniform set at location -1.
    GLint colorViewProjection = -1;
    GLint spriteViewProjection = -1;

    GLuint blendArray = 0;
    GLuint blendBuffer = 0;
    // The bytes allocated on the GPU, not those used this frame; Stream compares against it to
    // decide whether to grow.
    std::size_t blendBufferBytes = 0;
    GLuint spriteArray = 0;
    GLuint spriteBuffer = 0;
    std::size_t spriteBufferBytes = 0;

    // Keyed by the mesh's address, which may be used again after a mesh is freed; the weak pointer
    // in the entry tells the two apart.
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    RenderStats stats;

    // Gathered anew each frame; they keep their storage.
    SceneDrawList scene;
    // Holds triangles in drawing order: shadows, then outlines, then lines.
    std::vector<ColorVertex> blended;
    std::vector<SpriteVertex> sprites;
    // Where each effect of scene.particles() ends in `sprites`.
    std::vector<std::size_t> spritesEnd;

    State() {
        const GLuint p = lit.id();
        litUniforms = {
            glGetUniformLocation(p, "u_viewProjection"), glGetUniformLocation(p, "u_view"),
            glGetUniformLocation(p, "u_model"),          glGetUniformLocation(p, "u_normalMatrix"),
            glGetUniformLocation(p, "u_baseColor"),      glGetUniformLocation(p, "u_emission"),
            glGetUniformLocation(p, "u_lightDirection"), glGetUniformLocation(p, "u_lightColor"),
            glGetUniformLocation(p, "u_skyAmbient"),     glGetUniformLocation(p, "u_groundAmbient"),
            glGetUniformLocation(p, "u_verticalFog"),    glGetUniformLocation(p, "u_distanceFog"),
            glGetUniformLocation(p, "u_fogRanges"),      glGetUniformLocation(p, "u_eye"),
            glGetUniformLocation(p, "u_forward"),        glGetUniformLocation(p, "u_rim")};
        colorViewProjection = color.Uniform("u_viewProjection");
        spriteViewProjection = sprite.Uniform("u_viewProjection");

        // A vertex array remembers which buffer each attribute reads from, taken from the binding
        // at the time of glVertexAttribPointer. The buffer must therefore be bound first, and
        // Stream can later reallocate the same buffer without setting the pointers again.
        glGenVertexArrays(1, &blendArray);
        glGenBuffers(1, &blendBuffer);
        glBindVertexArray(blendArray);
        glBindBuffer(GL_ARRAY_BUFFER, blendBuffer);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColorVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                              reinterpret_cast<const void*>(offsetof(ColorVertex, r)));

        glGenVertexArrays(1, &spriteArray);
        glGenBuffers(1, &spriteBuffer);
        glBindVertexArray(spriteArray);
        glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                              reinterpret_cast<const void*>(offsetof(SpriteVertex, r)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                              reinterpret_cast<const void*>(offsetof(SpriteVertex, u)));
        glBindVertexArray(0);
    }

    // The GL names are plain integers that nothing else frees, so each must be deleted here while
    // the context is still current.
    ~State() {
        for (auto& [key, gpu] : meshes) Release(gpu);
        glDeleteVertexArrays(1, &blendArray);
        glDeleteBuffers(1, &blendBuffer);
        glDeleteVertexArrays(1, &spriteArray);
        glDeleteBuffers(1, &spriteBuffer);
    }

    // The GPU copy of `mesh`, uploaded if it is new (or a new mesh at a freed one's address).
    const GpuMesh& Upload(const std::shared_ptr<const Mesh>& mesh) {
        // Makes an empty entry for a new mesh. References into an unordered_map survive later
        // insertions, so the returned one holds until its entry is erased.
        GpuMesh& gpu = meshes[mesh.get()];
        // A live entry is reused as it is: changes made to a mesh's data after its upload would
        // not reach the GPU. An expired one belonged to an earlier mesh at this address and is
        // replaced.
        if (gpu.vertexArray != 0 && !gpu.mesh.expired()) return gpu;
        if (gpu.vertexArray != 0) Release(gpu);
        std::vector<float> interleaved;
        // Six floats per vertex, position then normal, 24 bytes in all. The mesh must have as many
        // normals as positions, as both are read by the same index.
        interleaved.reserve(mesh->vertexCount() * 6);
        for (std::size_t i = 0; i < mesh->vertexCount(); ++i) {
            const Vector3& p = mesh->positions()[i];
            const Vector3& n = mesh->normals()[i];
            interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
        }
        // Set only after Release above, which would clear it again.
        gpu.mesh = mesh;
        glGenVertexArrays(1, &gpu.vertexArray);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
        glBindVertexArray(gpu.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                     interleaved.data(), GL_STATIC_DRAW);
        // The index buffer's binding is stored in the bound vertex array, so it has to happen
        // while this mesh's array is bound; drawing then needs only the array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh->indices().size() * sizeof(std::uint32_t)),
                     mesh->indices().data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                              reinterpret_cast<const void*>(3 * sizeof(float)));
        glBindVertexArray(0);
        ++stats.meshUploads;
        return gpu;
    }

    // Drops the GPU copies of meshes nobody holds any more.
    void ReleaseGoneMeshes() {
        // erase gives back the next entry, so the iterator moves on by itself only when the entry
        // is kept.
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (it->second.mesh.expired()) {
                Release(it->second);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Expects the lit program in use with the frame's uniforms set, and sets only what differs per
    // sub-mesh. It leaves the front-face winding and the bound vertex array changed.
    void DrawMeshes(std::span<const SceneDrawList::MeshDraw> draws) {
        for (const SceneDrawList::MeshDraw& draw : draws) {
            const Renderer& renderer = *draw.renderer;
            const Matrix4& model = renderer.transform().localToWorld();
            // The inverse transpose keeps normals at right angles to the surface under uneven
            // scale: stretched by 2 along x, a normal's x is halved instead of doubled.
            const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
            // A mirrored object turns its triangles' winding over.
            glFrontFace(glm::determinant(glm::mat3(model)) < 0.0f ? GL_CCW : GL_CW);
            glUniformMatrix4fv(litUniforms.model, 1, GL_FALSE, glm::value_ptr(model));
            glUniformMatrix3fv(litUniforms.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
            SetVec4(litUniforms.baseColor, draw.baseColor);
            glUniform3f(litUniforms.emission, draw.emission.r, draw.emission.g, draw.emission.b);
            const Mesh::SubMesh& part = renderer.sharedMesh()->subMeshes()[draw.subMesh];
            // Upload ends with no vertex array bound when it has to upload, so binding comes after
            // it.
            glBindVertexArray(Upload(renderer.sharedMesh()).vertexArray);
            // With an index buffer bound the last argument is a byte offset: a part starting at
            // index 30 begins at byte 120.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(part.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(part.firstIndex * sizeof(std::uint32_t)));
            ++stats.drawCalls;
        }
    }

    // A strip through the line's points, `half` to each side, turned to face the camera at every
    // point; `tint` gives its colour at a point from the gradient's colour there.
    template <class Tint>
    void AddStrip(const LineRenderer& line, const Camera& camera, float half, Tint tint) {
        const auto points = line.positions();
        // One point has no direction, and returning here also keeps `last` at 1 or more for the
        // division below.
        if (points.size() < 2) return;
        const Vector3 eye = camera.transform().position();
        const Vector3 forward = camera.transform().forward();
        const float last = static_cast<float>(points.size() - 1);
        Vector3 previousLeft{0.0f};
        Vector3 previousRight{0.0f};
        Color previousColor;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Vector3& p = points[i];
            // The direction at a point runs from its previous to its next neighbour, which smooths
            // the corners; the ends use their single segment. With 4 points, point 1 takes
            // points[2] - points[0] and point 3 takes points[3] - points[2].
            const Vector3 along = points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0];
            const Vector3 toEye = camera.orthographic ? -forward : eye - p;
            // At right angles to both the line and the way to the eye, so the strip shows its full
            // width to the camera.
            Vector3 side = glm::cross(along, toEye);
            const float length = glm::length(side);
            // When neighbours coincide or the line runs straight at the eye the cross product is
            // near zero and has no usable direction; the camera's right stands in and avoids a
            // division by zero.
            side = length > 1e-6f ? side * (half / length) : camera.transform().right() * half;
            // The gradient is read by point number, not by length along the line: point 1 of 5 is
            // at 0.25 however far apart the points lie.
            const Color color = tint(line.colorGradient().Evaluate(static_cast<float>(i) / last));
            const Vector3 left = p + side;
            const Vector3 right = p - side;
            // Each quad starts at the very edge where the last one ended, so the strip has no gaps
            // at its bends.
            if (i > 0) {
                PutQuad(blended, previousLeft, left, right, previousRight, previousColor, color, color,
                        previousColor);
            }
            previousLeft = left;
            previousRight = right;
            previousColor = color;
        }
    }

    // The outline as a wider strip under the line, as opaque as the line is at each point.
    void AddOutline(const LineRenderer& line, const Camera& camera) {
        if (line.outlineWidth <= 0.0f) return;
        const Color& rim = line.outlineColor;
        // For a width of 0.10 and an outline of 0.02 the half width is 0.07; the line covers the
        // inner 0.05, leaving 0.02 showing on each side.
        AddStrip(line, camera, 0.5f * line.width + line.outlineWidth,
                 [&rim](const Color& c) { return rim.WithAlpha(rim.a * c.a); });
    }

    void AddLine(const LineRenderer& line, const Camera& camera) {
        AddStrip(line, camera, 0.5f * line.width, [](const Color& c) { return c; });
    }

    // Each spark a sprite facing the camera in the effect's shape: a flame stands upright and tall, a
    // coin narrows as it turns, a confetti scrap tilts and flutters.
    void AddSprites(const ParticleSystem& system, const Vector3& right, const Vector3& up) {
        const bool adds = system.blend == ParticleSystem::Blend::Additive;
        // The fragment shader picks the shape by thresholds at 0.5, 1.5 and 2.5, so the enum's
        // values must run soft 0, flame 1, coin 2, confetti 3.
        const auto shape = static_cast<float>(system.shape);
        ParticleSystem::Spark spark;
        const int count = system.sparkLimit();
        for (int k = 0; k < count; ++k) {
            // Slots without a spark, and sparks with no size or no alpha, add no vertices, so an
            // effect may end up with an empty range.
            if (!system.SparkAt(k, spark) || spark.size <= 0.0f || spark.color.a <= 0.0f) continue;
            Vector3 across = right * spark.size;
            Vector3 along = up * spark.size;
            float shade = 1.0f;
            switch (system.shape) {
                case ParticleSystem::Shape::Soft:
                    break;
                case ParticleSystem::Shape::Flame:
                    along *= 1.7f;
                    break;
                case ParticleSystem::Shape::Coin: {
                    // Face on, at spin 0, the coin has its full width and a shade of 1; a quarter
                    // turn on it keeps 0.12 of the width, so it never vanishes, and a shade of
                    // 0.5.
                    const float turn = std::cos(spark.spin);
                    across *= std::max(0.12f, std::abs(turn));
                    shade = 0.5f + 0.5f * std::abs(turn);
                    break;
                }
                case ParticleSystem::Shape::Confetti: {
                    const float c = std::cos(spark.spin);
                    const float sn = std::sin(spark.spin);
                    const float flutter = std::cos(1.7f * spark.spin);
                    // The sprite's axes turned by spin in the plane of the screen; they stay at
                    // right angles. Flutter runs at 1.7 times the spin, so the height does not
                    // change in step with the tilt.
                    const Vector3 a = right * c + up * sn;
                    const Vector3 b = up * c - right * sn;
                    across = a * spark.size;
                    along = b * (spark.size * 0.55f * std::max(0.15f, std::abs(flutter)));
                    shade = std::abs(flutter);
                    break;
                }
            }
            // The shader takes a shade below -0.5 as light that adds and writes alpha 0. The
            // shades set above lie between 0 and 1, so they can't be mistaken for it.
            if (adds) shade = -1.0f;
            const Vector3& p = spark.position;
            const Color& col = spark.color;
            const auto put = [&](const Vector3& at, float u, float v) {
                sprites.push_back({at.x, at.y, at.z, col.r, col.g, col.b, col.a, u, v, shape, shade});
            };
            // Six vertices per sprite, two triangles. Their winding isn't kept to any rule, as
            // DrawSeeThrough draws sprites with culling off.
            put(p - across - along, -1.0f, -1.0f);
            put(p - across + along, -1.0f, 1.0f);
            put(p + across + along, 1.0f, 1.0f);
            put(p - across - along, -1.0f, -1.0f);
            put(p + across + along, 1.0f, 1.0f);
            put(p + across - along, 1.0f, -1.0f);
        }
    }

    // A fan, dark at the centre and clear at the rim, flat on the ground.
    void AddShadow(const BlobShadow& shadow) {
        const float darkness = shadow.DarknessNow();
        if (darkness <= 0.0f || shadow.radius <= 0.0f) return;
        const Vector3 above = shadow.transform().position();
        // Only x and z follow the object; the height comes from groundY, so the shadow stays down
        // when the object leaves the ground.
        const Vector3 centre{above.x, shadow.groundY + kShadowLift, above.z};
        const Color dark{0.0f, 0.0f, 0.0f, darkness};
        const Color clear{0.0f, 0.0f, 0.0f, 0.0f};
        for (int s = 0; s < kShadowSegments; ++s) {
            // Each of the 20 segments spans 18 degrees and adds three vertices, 60 for a shadow.
            // Blending between the vertex colours makes the soft falloff.
            const float a0 = 6.2831853f * static_cast<float>(s) / kShadowSegments;
            const float a1 = 6.2831853f * static_cast<float>(s + 1) / kShadowSegments;
            Put(blended, centre, dark);
            Put(blended, centre + Vector3{std::cos(a0), 0.0f, std::sin(a0)} * shadow.radius, clear);
            Put(blended, centre + Vector3{std::cos(a1), 0.0f, std::sin(a1)} * shadow.radius, clear);
        }
    }

    // Draws vertices first up to but not including end, from the vertex array and program already
    // bound. An empty range makes no call and isn't counted.
    void DrawBlended(std::size_t first, std::size_t end) {
        if (end <= first) return;
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(end - first));
        ++stats.drawCalls;
    }

    // Uploads `vertices` into `buffer`, growing it (never shrinking) as needed.
    template <class Vertex>
    static void Stream(GLuint buffer, std::size_t& capacity, const std::vector<Vertex>& vertices) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        const std::size_t bytes = vertices.size() * sizeof(Vertex);
        if (bytes > capacity) {
            // At least doubling keeps reallocations rare: a buffer of 1000 bytes asked for 1200
            // grows to 2000, asked for 5000 to 5000.
            capacity = std::max(bytes, 2 * capacity);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
    }

    // The see-through meshes and the particle effects together, the farthest first, each effect in its
    // range of `sprites`.
    void DrawSeeThrough(const Matrix4& viewProjection) {
        // Both lists come sorted farthest first, so this is a merge of the two. Meshes at 30 and
        // 10 with an effect at 20 are drawn 30, 20, 10.
        const auto meshes = scene.transparent();
        const auto effects = scene.particles();
        if (!sprites.empty()) Stream(spriteBuffer, spriteBufferBytes, sprites);
        std::size_t m = 0;
        std::size_t e = 0;
        std::size_t spriteStart = 0;
        // Holds because Draw switches to the lit program just before calling this. Tracking it
        // avoids changing state between neighbours of the same kind.
        bool litInUse = true;
        while (m < meshes.size() || e < effects.size()) {
            // At equal depth the mesh goes first, and the effect blends over it.
            const bool meshNext =
                e == effects.size() || (m < meshes.size() && meshes[m].depth >= effects[e].depth);
            if (meshNext) {
                if (!litInUse) {
                    // The frame's uniforms are still in the program from Draw, as GL keeps them
                    // per program; only culling and blending have to be put back.
                    lit.Use();
                    glEnable(GL_CULL_FACE);
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                    litInUse = true;
                }
                DrawMeshes(meshes.subspan(m, 1));
                ++m;
                continue;
            }
            // e moves on even if the effect is empty, which keeps spritesEnd in step with the
            // effects; the check below then skips it without a change of program.
            const std::size_t end = spritesEnd[e++];
            if (end == spriteStart) continue;
            if (litInUse) {
                sprite.Use();
                glUniformMatrix4fv(spriteViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
                // DrawMeshes binds the arrays of its meshes, so the sprite array is bound anew at
                // each switch.
                glBindVertexArray(spriteArray);
                glDisable(GL_CULL_FACE);
                // The sprite shader has already multiplied colour by alpha; the straight-alpha
                // blend would apply it twice.
                glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                litInUse = false;
            }
            DrawBlended(spriteStart, end);
            spriteStart = end;
        }
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
};

// State's constructor compiles the programs and makes GL objects, so the context must be current
// here.
GlSceneRenderer::GlSceneRenderer() : state_(std::make_unique<State>()) {}

// Defaulted in this file because unique_ptr can destroy State only where its full definition is
// visible.
GlSceneRenderer::~GlSceneRenderer() = default;

// The reference stays valid as long as the renderer, but the next Draw resets and refills the
// counts.
const RenderStats& GlSceneRenderer::stats() const {
    return state_->stats;
}

void GlSceneRenderer::Draw(Engine& engine, int drawableWidth, int drawableHeight) {
    State& s = *state_;
    s.stats = RenderStats{};
    // clear keeps the vectors' storage, so a steady scene doesn't allocate for them.
    s.blended.clear();
    s.sprites.clear();
    s.spritesEnd.clear();
    s.scene.Gather(engine);
    const Camera* camera = s.scene.camera();
    const Light* light = s.scene.light();

    glViewport(0, 0, drawableWidth, drawableHeight);
    // glClear leaves the depth buffer untouched while depth writes are off, so they must be on
    // before it.
    glDepthMask(GL_TRUE);
    const Color background = camera ? camera->backgroundColor : Color::Black();
    glClearColor(background.r, background.g, background.b, background.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera) {
        s.stats.cachedMeshes = s.meshes.size();
        return;
    }

    Matrix4 view = camera->ViewMatrix();
    // A shake moves the drawn view only.
    if (const CameraShake* shake = camera->gameObject().GetComponent<CameraShake>();
        shake && shake->isActiveAndEnabled()) {
        const Vector2 offset = shake->Offset();
        const Vector3 moved = camera->transform().right() * offset.x + camera->transform().up() * offset.y;
        // Multiplied on the right, the shift acts in world space before the view: a camera moved
        // 0.1 to its right shows the scene 0.1 further left.
        view = view * glm::translate(Matrix4(1.0f), -moved);
    }
    const Matrix4 viewProjection = camera->ProjectionMatrix() * view;

    // Done before any drawing, so no entry is erased while this frame uses it.
    s.ReleaseGoneMeshes();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    s.lit.Use();
    const auto& u = s.litUniforms;
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniformMatrix4fv(u.view, 1, GL_FALSE, glm::value_ptr(view));
    // Points the way the light travels; the shader negates it and expects unit length.
    const Vector3 lightDirection = light ? light->direction() : glm::normalize(kDefaultLightDirection);
    const Color lightColor = light ? light->color : Color::White();
    // An intensity of 2 gives 0.9, added to the ambient light before the base colour is multiplied
    // in.
    const float lightScale = (light ? light->intensity : 1.0f) * kDiffuseShare;
    SetVec3(u.lightDirection, lightDirection);
    glUniform3f(u.lightColor, lightColor.r * lightScale, lightColor.g * lightScale,
                lightColor.b * lightScale);
    SetVec3(u.skyAmbient, kSkyAmbient);
    SetVec3(u.groundAmbient, kGroundAmbient);
    SetVec4(u.verticalFog, s.scene.fogLayer(0));
    SetVec4(u.distanceFog, s.scene.fogLayer(1));
    glUniform4f(u.fogRanges, kVerticalFogStart, kVerticalFogEnd, kDistanceFogStart, kDistanceFogEnd);
    const Vector3 eye = camera->transform().position();
    // w tells the shader which camera it is: 1 takes the direction from each point to the eye, 0
    // uses the reversed forward everywhere.
    glUniform4f(u.eye, eye.x, eye.y, eye.z, camera->orthographic ? 0.0f : 1.0f);
    SetVec3(u.forward, camera->transform().forward());
    glUniform4f(u.rim, kRimColor.x * kRimStrength, kRimColor.y * kRimStrength, kRimColor.z * kRimStrength,
                kRimTightness);
    // See-through surfaces after the opaque ones, farthest first.
    s.DrawMeshes(s.scene.opaque());

    glEnable(GL_BLEND);
    // Alpha has its own factors: the source alpha is added whole instead of being multiplied by
    // itself.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // From here on things are still hidden by opaque surfaces but don't hide each other, so the
    // order of drawing alone decides what lies on top.
    glDepthMask(GL_FALSE);
    // Counts sub-meshes: one object with three parts adds three.
    s.stats.meshesDrawn = static_cast<int>(s.scene.opaque().size() + s.scene.transparent().size());

    // Shadows on the ground and lines: one stream of coloured triangles, drawn two-sided, before what
    // is seen through. Every outline goes under every line.
    for (const BlobShadow* shadow : s.scene.shadows()) s.AddShadow(*shadow);
    // Marks where shadows stop and lines begin in `blended`, so each group gets its own draw call
    // from a single upload.
    const std::size_t shadowsEnd = s.blended.size();
    for (const LineRenderer* line : s.scene.lines()) s.AddOutline(*line, *camera);
    for (const LineRenderer* line : s.scene.lines()) s.AddLine(*line, *camera);
    s.stats.linesDrawn = static_cast<int>(s.scene.lines().size());
    s.stats.shadowsDrawn = static_cast<int>(s.scene.shadows().size());
    if (!s.blended.empty()) {
        glDisable(GL_CULL_FACE);
        s.color.Use();
        glUniformMatrix4fv(s.colorViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glBindVertexArray(s.blendArray);
        State::Stream(s.blendBuffer, s.blendBufferBytes, s.blended);
        s.DrawBlended(0, shadowsEnd);
        s.DrawBlended(shadowsEnd, s.blended.size());
        glEnable(GL_CULL_FACE);
    }

    // The shake only shifts the view and never turns it, so the camera's own axes still face the
    // sprites to the viewer.
    const Vector3 right = camera->transform().right();
    const Vector3 up = camera->transform().up();
    for (const SceneDrawList::ParticleDraw& effect : s.scene.particles()) {
        s.AddSprites(*effect.system, right, up);
        // Recorded for empty effects too, one end per effect. Effects of 3, 0 and 2 sparks give
        // 18, 18 and 30.
        s.spritesEnd.push_back(s.sprites.size());
    }
    s.stats.particleSystemsDrawn = static_cast<int>(s.scene.particles().size());
    // DrawSeeThrough starts on the assumption that the lit program is in use, and the colour
    // program may have replaced it.
    s.lit.Use();
    s.DrawSeeThrough(viewProjection);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Back to GL's default winding, since DrawMeshes sets it per object.
    glFrontFace(GL_CCW);
    s.stats.cachedMeshes = s.meshes.size();
}

}  // namespace platform
