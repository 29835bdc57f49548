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
#include <glm/gtc/type_ptr.hpp>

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
constexpr Vector3 kGroundAmbient{0.50f, 0.49f, 0.48f};
// Share of the directional light, so a face turned straight to it ends a little above its own colour.
constexpr float kDiffuseShare = 0.45f;
// Used when the scene has no light: from above, a little from the front and the left.
constexpr Vector3 kDefaultLightDirection{0.38f, -0.77f, 0.51f};

// Fog ranges: below the ground, in world metres under y = 0; along the view, in metres from the camera.
constexpr float kVerticalFogStart = 0.5f;
constexpr float kVerticalFogEnd = 14.0f;
constexpr float kDistanceFogStart = 45.0f;
constexpr float kDistanceFogEnd = 160.0f;

// Blob shadows: segments of the disc and the lift above the ground against depth fighting.
constexpr int kShadowSegments = 20;
constexpr float kShadowLift = 0.015f;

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
out vec4 o_color;
void main() {
    vec3 n = normalize(v_normal);
    vec3 ambient = mix(u_groundAmbient, u_skyAmbient, n.y * 0.5 + 0.5);
    vec3 direct = u_lightColor * max(dot(n, -u_lightDirection), 0.0);
    vec3 color = u_baseColor.rgb * (ambient + direct) + u_emission;
    float below = clamp((-v_world.y - u_fogRanges.x) / (u_fogRanges.y - u_fogRanges.x), 0.0, 1.0);
    color = mix(color, u_verticalFog.rgb, below * u_verticalFog.a);
    float far = clamp((v_depth - u_fogRanges.z) / (u_fogRanges.w - u_fogRanges.z), 0.0, 1.0);
    color = mix(color, u_distanceFog.rgb, far * u_distanceFog.a);
    o_color = vec4(color, u_baseColor.a);
}
)";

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

constexpr const char* kColorFragment = R"(
in vec4 v_color;
out vec4 o_color;
void main() {
    o_color = v_color;
}
)";

// One vertex of the blended pass: world position and straight (not premultiplied) colour.
struct ColorVertex {
    float x, y, z;
    float r, g, b, a;
};

void Put(std::vector<ColorVertex>& out, const Vector3& p, const Color& c) {
    out.push_back({p.x, p.y, p.z, c.r, c.g, c.b, c.a});
}

void PutQuad(std::vector<ColorVertex>& out, const Vector3& a, const Vector3& b, const Vector3& c,
             const Vector3& d, const Color& ca, const Color& cb, const Color& cc, const Color& cd) {
    Put(out, a, ca);
    Put(out, b, cb);
    Put(out, c, cc);
    Put(out, a, ca);
    Put(out, c, cc);
    Put(out, d, cd);
}

void SetVec4(GLint location, const Color& c) {
    glUniform4f(location, c.r, c.g, c.b, c.a);
}

void SetVec3(GLint location, const Vector3& v) {
    glUniform3f(location, v.x, v.y, v.z);
}

struct GpuMesh {
    std::weak_ptr<const Mesh> mesh;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
};

void Release(GpuMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vertexArray);
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
    gpu = GpuMesh{};
}

}  // namespace

struct GlSceneRenderer::State {
    GlProgram lit{"lit mesh", kLitVertex, kLitFragment};
    GlProgram color{"blended colour", kColorVertex, kColorFragment};

    struct {
        GLint viewProjection, view, model, normalMatrix, baseColor, emission, lightDirection, lightColor,
            skyAmbient, groundAmbient, verticalFog, distanceFog, fogRanges;
    } litUniforms{};
    GLint colorViewProjection = -1;

    GLuint blendArray = 0;
    GLuint blendBuffer = 0;
    std::size_t blendBufferBytes = 0;

    std::unordered_map<const Mesh*, GpuMesh> meshes;
    RenderStats stats;

    // Gathered anew each frame; they keep their storage.
    SceneDrawList scene;
    std::vector<ColorVertex> blended;

    State() {
        const GLuint p = lit.id();
        litUniforms = {
            glGetUniformLocation(p, "u_viewProjection"), glGetUniformLocation(p, "u_view"),
            glGetUniformLocation(p, "u_model"),          glGetUniformLocation(p, "u_normalMatrix"),
            glGetUniformLocation(p, "u_baseColor"),      glGetUniformLocation(p, "u_emission"),
            glGetUniformLocation(p, "u_lightDirection"), glGetUniformLocation(p, "u_lightColor"),
            glGetUniformLocation(p, "u_skyAmbient"),     glGetUniformLocation(p, "u_groundAmbient"),
            glGetUniformLocation(p, "u_verticalFog"),    glGetUniformLocation(p, "u_distanceFog"),
            glGetUniformLocation(p, "u_fogRanges")};
        colorViewProjection = color.Uniform("u_viewProjection");

        glGenVertexArrays(1, &blendArray);
        glGenBuffers(1, &blendBuffer);
        glBindVertexArray(blendArray);
        glBindBuffer(GL_ARRAY_BUFFER, blendBuffer);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColorVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                              reinterpret_cast<const void*>(offsetof(ColorVertex, r)));
        glBindVertexArray(0);
    }

    ~State() {
        for (auto& [key, gpu] : meshes) Release(gpu);
        glDeleteVertexArrays(1, &blendArray);
        glDeleteBuffers(1, &blendBuffer);
    }

    // The GPU copy of `mesh`, uploaded if it is new (or a new mesh at a freed one's address).
    const GpuMesh& Upload(const std::shared_ptr<const Mesh>& mesh) {
        GpuMesh& gpu = meshes[mesh.get()];
        if (gpu.vertexArray != 0 && !gpu.mesh.expired()) return gpu;
        if (gpu.vertexArray != 0) Release(gpu);
        std::vector<float> interleaved;
        interleaved.reserve(mesh->vertexCount() * 6);
        for (std::size_t i = 0; i < mesh->vertexCount(); ++i) {
            const Vector3& p = mesh->positions()[i];
            const Vector3& n = mesh->normals()[i];
            interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
        }
        gpu.mesh = mesh;
        glGenVertexArrays(1, &gpu.vertexArray);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
        glBindVertexArray(gpu.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                     interleaved.data(), GL_STATIC_DRAW);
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
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (it->second.mesh.expired()) {
                Release(it->second);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
    }

    void DrawMeshes(std::span<const SceneDrawList::MeshDraw> draws) {
        for (const SceneDrawList::MeshDraw& draw : draws) {
            const Renderer& renderer = *draw.renderer;
            const Matrix4& model = renderer.transform().localToWorld();
            const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
            // A mirrored object turns its triangles' winding over.
            glFrontFace(glm::determinant(glm::mat3(model)) < 0.0f ? GL_CCW : GL_CW);
            glUniformMatrix4fv(litUniforms.model, 1, GL_FALSE, glm::value_ptr(model));
            glUniformMatrix3fv(litUniforms.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
            SetVec4(litUniforms.baseColor, draw.baseColor);
            glUniform3f(litUniforms.emission, draw.emission.r, draw.emission.g, draw.emission.b);
            const Mesh::SubMesh& part = renderer.sharedMesh()->subMeshes()[draw.subMesh];
            glBindVertexArray(Upload(renderer.sharedMesh()).vertexArray);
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
        if (points.size() < 2) return;
        const Vector3 eye = camera.transform().position();
        const Vector3 forward = camera.transform().forward();
        const float last = static_cast<float>(points.size() - 1);
        Vector3 previousLeft{0.0f};
        Vector3 previousRight{0.0f};
        Color previousColor;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Vector3& p = points[i];
            const Vector3 along = points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0];
            const Vector3 toEye = camera.orthographic ? -forward : eye - p;
            Vector3 side = glm::cross(along, toEye);
            const float length = glm::length(side);
            side = length > 1e-6f ? side * (half / length) : camera.transform().right() * half;
            const Color color = tint(line.colorGradient().Evaluate(static_cast<float>(i) / last));
            const Vector3 left = p + side;
            const Vector3 right = p - side;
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
        AddStrip(line, camera, 0.5f * line.width + line.outlineWidth,
                 [&rim](const Color& c) { return rim.WithAlpha(rim.a * c.a); });
    }

    void AddLine(const LineRenderer& line, const Camera& camera) {
        AddStrip(line, camera, 0.5f * line.width, [](const Color& c) { return c; });
    }

    // Each spark a square facing the camera, in its colour.
    void AddParticles(const ParticleSystem& system, const Camera& camera) {
        if (!system.isPlaying()) return;
        const Vector3 right = camera.transform().right();
        const Vector3 up = camera.transform().up();
        ParticleSystem::Spark spark;
        for (int k = 0; k < ParticleSystem::kMaxSparks; ++k) {
            if (!system.SparkAt(k, spark)) continue;
            const Vector3 r = right * spark.size;
            const Vector3 u = up * spark.size;
            const Vector3& c = spark.position;
            PutQuad(blended, c - r - u, c - r + u, c + r + u, c + r - u, spark.color, spark.color,
                    spark.color, spark.color);
        }
    }

    // A fan, dark at the centre and clear at the rim, flat on the ground.
    void AddShadow(const BlobShadow& shadow) {
        const float darkness = shadow.DarknessNow();
        if (darkness <= 0.0f || shadow.radius <= 0.0f) return;
        const Vector3 above = shadow.transform().position();
        const Vector3 centre{above.x, shadow.groundY + kShadowLift, above.z};
        const Color dark{0.0f, 0.0f, 0.0f, darkness};
        const Color clear{0.0f, 0.0f, 0.0f, 0.0f};
        for (int s = 0; s < kShadowSegments; ++s) {
            const float a0 = 6.2831853f * static_cast<float>(s) / kShadowSegments;
            const float a1 = 6.2831853f * static_cast<float>(s + 1) / kShadowSegments;
            Put(blended, centre, dark);
            Put(blended, centre + Vector3{std::cos(a0), 0.0f, std::sin(a0)} * shadow.radius, clear);
            Put(blended, centre + Vector3{std::cos(a1), 0.0f, std::sin(a1)} * shadow.radius, clear);
        }
    }

    void DrawBlended(std::size_t first, std::size_t end) {
        if (end <= first) return;
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(end - first));
        ++stats.drawCalls;
    }
};

GlSceneRenderer::GlSceneRenderer() : state_(std::make_unique<State>()) {}

GlSceneRenderer::~GlSceneRenderer() = default;

const RenderStats& GlSceneRenderer::stats() const {
    return state_->stats;
}

void GlSceneRenderer::Draw(Engine& engine, int drawableWidth, int drawableHeight) {
    State& s = *state_;
    s.stats = RenderStats{};
    s.blended.clear();
    s.scene.Gather(engine);
    const Camera* camera = s.scene.camera();
    const Light* light = s.scene.light();

    glViewport(0, 0, drawableWidth, drawableHeight);
    glDepthMask(GL_TRUE);
    const Color background = camera ? camera->backgroundColor : Color::Black();
    glClearColor(background.r, background.g, background.b, background.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera) {
        s.stats.cachedMeshes = s.meshes.size();
        return;
    }

    const Matrix4 view = camera->ViewMatrix();
    const Matrix4 viewProjection = camera->ProjectionMatrix() * view;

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
    const Vector3 lightDirection = light ? light->direction() : glm::normalize(kDefaultLightDirection);
    const Color lightColor = light ? light->color : Color::White();
    const float lightScale = (light ? light->intensity : 1.0f) * kDiffuseShare;
    SetVec3(u.lightDirection, lightDirection);
    glUniform3f(u.lightColor, lightColor.r * lightScale, lightColor.g * lightScale,
                lightColor.b * lightScale);
    SetVec3(u.skyAmbient, kSkyAmbient);
    SetVec3(u.groundAmbient, kGroundAmbient);
    SetVec4(u.verticalFog, s.scene.fogLayer(0));
    SetVec4(u.distanceFog, s.scene.fogLayer(1));
    glUniform4f(u.fogRanges, kVerticalFogStart, kVerticalFogEnd, kDistanceFogStart, kDistanceFogEnd);
    // See-through surfaces after the opaque ones, farthest first.
    s.DrawMeshes(s.scene.opaque());

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    s.DrawMeshes(s.scene.transparent());
    s.stats.meshesDrawn = static_cast<int>(s.scene.opaque().size() + s.scene.transparent().size());

    // Lines, sparks and shadows: one stream of coloured triangles, drawn two-sided. Every outline goes
    // under every line.
    for (const LineRenderer* line : s.scene.lines()) s.AddOutline(*line, *camera);
    for (const LineRenderer* line : s.scene.lines()) s.AddLine(*line, *camera);
    const std::size_t linesEnd = s.blended.size();
    for (const ParticleSystem* particles : s.scene.particles()) s.AddParticles(*particles, *camera);
    const std::size_t particlesEnd = s.blended.size();
    for (const BlobShadow* shadow : s.scene.shadows()) s.AddShadow(*shadow);
    s.stats.linesDrawn = static_cast<int>(s.scene.lines().size());
    s.stats.particleSystemsDrawn = static_cast<int>(s.scene.particles().size());
    s.stats.shadowsDrawn = static_cast<int>(s.scene.shadows().size());
    if (!s.blended.empty()) {
        glDisable(GL_CULL_FACE);
        s.color.Use();
        glUniformMatrix4fv(s.colorViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glBindVertexArray(s.blendArray);
        glBindBuffer(GL_ARRAY_BUFFER, s.blendBuffer);
        const std::size_t bytes = s.blended.size() * sizeof(ColorVertex);
        if (bytes > s.blendBufferBytes) {
            s.blendBufferBytes = std::max(bytes, 2 * s.blendBufferBytes);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.blendBufferBytes), nullptr,
                         GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), s.blended.data());
        s.DrawBlended(0, linesEnd);
        s.DrawBlended(linesEnd, particlesEnd);
        s.DrawBlended(particlesEnd, s.blended.size());
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glFrontFace(GL_CCW);
    s.stats.cachedMeshes = s.meshes.size();
}

}  // namespace platform
