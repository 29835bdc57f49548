#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace platform {
namespace {

// Vertices and triangles as they are made; moved into the Mesh at the end.
struct Buffers {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<std::uint32_t> indices;

    std::uint32_t Add(const Vector3& position, const Vector3& normal) {
        positions.push_back(position);
        normals.push_back(normal);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices.insert(indices.end(), {a, b, c});
    }
    Mesh Finish() { return Mesh(std::move(positions), std::move(normals), std::move(indices)); }
};

void RequirePositive(const char* shape, const char* field, float value) {
    if (!std::isfinite(value) || value <= 0.0f) {
        throw std::invalid_argument(std::string(shape) + ": " + field + " must be finite and above 0, got " +
                                    std::to_string(value));
    }
}

void RequireAtLeast(const char* shape, const char* field, int value, int minimum) {
    if (value < minimum) {
        throw std::invalid_argument(std::string(shape) + ": " + field + " must be at least " +
                                    std::to_string(minimum) + ", got " + std::to_string(value));
    }
}

// A flat rectangle around `centre` spanning ±u and ±v; it faces u x v.
void Face(Buffers& out, const Vector3& centre, const Vector3& u, const Vector3& v) {
    const Vector3 normal = glm::normalize(glm::cross(u, v));
    const std::uint32_t first = out.Add(centre - u - v, normal);
    out.Add(centre + u - v, normal);
    out.Add(centre + u + v, normal);
    out.Add(centre - u + v, normal);
    out.Triangle(first, first + 1, first + 2);
    out.Triangle(first, first + 2, first + 3);
}

// A point of a profile turned about the y axis: its distance from the axis, its height, and the
// surface normal there as (away from the axis, up).
struct ProfilePoint {
    float radius;
    float y;
    Vector2 normal;
};

// Surface of revolution of `profile` about y, in `segments` steps. The profile runs so that its
// normal is its direction of travel turned clockwise in the (radius, y) plane: the normal then points
// out and the triangles face it. A point on the axis is a pole: one vertex when its normal is along the
// axis, else one per segment (a cone's apex) with the normal of that segment's middle. Turning the
// profile once more would be smooth; a hard edge is a second call with its own profile.
void Lathe(Buffers& out, std::span<const ProfilePoint> profile, int segments) {
    const float step = glm::two_pi<float>() / static_cast<float>(segments);
    const auto n = static_cast<std::uint32_t>(segments);
    auto vertexAt = [&](const ProfilePoint& p, float angle) {
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        return out.Add({p.radius * c, p.y, p.radius * s},
                       glm::normalize(Vector3{p.normal.x * c, p.normal.y, p.normal.x * s}));
    };
    // Per profile point: its first vertex and whether it is a pole of one vertex.
    struct Row {
        std::uint32_t first;
        bool pole;
        bool single;
    };
    std::vector<Row> rows;
    rows.reserve(profile.size());
    for (const ProfilePoint& p : profile) {
        const bool pole = p.radius == 0.0f;
        const bool single = pole && p.normal.x == 0.0f;
        const auto first = static_cast<std::uint32_t>(out.positions.size());
        if (single) {
            vertexAt(p, 0.0f);
        } else if (pole) {
            for (int j = 0; j < segments; ++j) vertexAt(p, (static_cast<float>(j) + 0.5f) * step);
        } else {
            // The seam repeats the first column, so each column keeps its own angle.
            for (int j = 0; j <= segments; ++j) vertexAt(p, static_cast<float>(j % segments) * step);
        }
        rows.push_back({first, pole, single});
    }
    auto ringVertex = [](const Row& row, std::uint32_t j) { return row.first + j; };
    auto poleVertex = [](const Row& row, std::uint32_t j) { return row.single ? row.first : row.first + j; };
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        const Row& here = rows[i];
        const Row& next = rows[i + 1];
        for (std::uint32_t j = 0; j < n; ++j) {
            if (here.pole) {
                out.Triangle(poleVertex(here, j), ringVertex(next, j), ringVertex(next, j + 1));
            } else if (next.pole) {
                out.Triangle(ringVertex(here, j), poleVertex(next, j), ringVertex(here, j + 1));
            } else {
                const std::uint32_t a = ringVertex(here, j);
                const std::uint32_t b = ringVertex(here, j + 1);
                const std::uint32_t c = ringVertex(next, j + 1);
                const std::uint32_t d = ringVertex(next, j);
                out.Triangle(a, d, c);
                out.Triangle(a, c, b);
            }
        }
    }
}

// Points of a circle of `radius` around (0, centreY) in the profile plane, from `fromAngle` to
// `toAngle` (radians from the outward direction toward +y) in `steps`, the ends included. Points on
// the axis are put exactly on it, so they make poles.
void Arc(std::vector<ProfilePoint>& profile, float radius, float centreY, float fromAngle, float toAngle,
         int steps) {
    for (int i = 0; i <= steps; ++i) {
        const float t = fromAngle + (toAngle - fromAngle) * static_cast<float>(i) / static_cast<float>(steps);
        const bool onAxis = (i == 0 && std::abs(fromAngle) == glm::half_pi<float>()) ||
                            (i == steps && std::abs(toAngle) == glm::half_pi<float>());
        const Vector2 normal =
            onAxis ? Vector2{0.0f, t > 0.0f ? 1.0f : -1.0f} : Vector2{std::cos(t), std::sin(t)};
        profile.push_back({onAxis ? 0.0f : radius * normal.x, centreY + radius * normal.y, normal});
    }
}

// A flat disc at `y` facing up or down.
void Disc(Buffers& out, float radius, float y, bool up, int segments) {
    const Vector2 normal{0.0f, up ? 1.0f : -1.0f};
    const ProfilePoint rim{radius, y, normal};
    const ProfilePoint centre{0.0f, y, normal};
    const ProfilePoint upward[] = {rim, centre};
    const ProfilePoint downward[] = {centre, rim};
    Lathe(out, up ? std::span<const ProfilePoint>(upward) : std::span<const ProfilePoint>(downward),
          segments);
}

Mesh BuildShape(const BoxShape& box) {
    RequirePositive("box", "size.x", box.size.x);
    RequirePositive("box", "size.y", box.size.y);
    RequirePositive("box", "size.z", box.size.z);
    const Vector3 x{box.size.x * 0.5f, 0.0f, 0.0f};
    const Vector3 y{0.0f, box.size.y * 0.5f, 0.0f};
    const Vector3 z{0.0f, 0.0f, box.size.z * 0.5f};
    Buffers out;
    Face(out, x, y, z);
    Face(out, -x, z, y);
    Face(out, y, z, x);
    Face(out, -y, x, z);
    Face(out, z, x, y);
    Face(out, -z, y, x);
    return out.Finish();
}

Mesh BuildShape(const SphereShape& sphere) {
    RequirePositive("sphere", "radius", sphere.radius);
    RequireAtLeast("sphere", "segments", sphere.segments, 3);
    RequireAtLeast("sphere", "rings", sphere.rings, 2);
    std::vector<ProfilePoint> profile;
    Arc(profile, sphere.radius, 0.0f, -glm::half_pi<float>(), glm::half_pi<float>(), sphere.rings);
    Buffers out;
    Lathe(out, profile, sphere.segments);
    return out.Finish();
}

Mesh BuildShape(const CapsuleShape& capsule) {
    RequirePositive("capsule", "radius", capsule.radius);
    RequirePositive("capsule", "height", capsule.height);
    RequireAtLeast("capsule", "segments", capsule.segments, 3);
    RequireAtLeast("capsule", "rings", capsule.rings, 1);
    const float halfStraight = std::max(0.0f, capsule.height * 0.5f - capsule.radius);
    std::vector<ProfilePoint> profile;
    Arc(profile, capsule.radius, -halfStraight, -glm::half_pi<float>(), 0.0f, capsule.rings);
    // Without a straight part the two caps share their rim.
    if (halfStraight == 0.0f) profile.pop_back();
    Arc(profile, capsule.radius, halfStraight, 0.0f, glm::half_pi<float>(), capsule.rings);
    Buffers out;
    Lathe(out, profile, capsule.segments);
    return out.Finish();
}

Mesh BuildShape(const CylinderShape& cylinder) {
    RequirePositive("cylinder", "radius", cylinder.radius);
    RequirePositive("cylinder", "height", cylinder.height);
    RequireAtLeast("cylinder", "segments", cylinder.segments, 3);
    const float top = cylinder.height * 0.5f;
    const ProfilePoint side[] = {{cylinder.radius, -top, {1.0f, 0.0f}}, {cylinder.radius, top, {1.0f, 0.0f}}};
    Buffers out;
    Lathe(out, side, cylinder.segments);
    Disc(out, cylinder.radius, top, true, cylinder.segments);
    Disc(out, cylinder.radius, -top, false, cylinder.segments);
    return out.Finish();
}

Mesh BuildShape(const ConeShape& cone) {
    RequirePositive("cone", "radius", cone.radius);
    RequirePositive("cone", "height", cone.height);
    RequireAtLeast("cone", "segments", cone.segments, 3);
    const float top = cone.height * 0.5f;
    const Vector2 slant = glm::normalize(Vector2{cone.height, cone.radius});
    const ProfilePoint side[] = {{cone.radius, -top, slant}, {0.0f, top, slant}};
    Buffers out;
    Lathe(out, side, cone.segments);
    Disc(out, cone.radius, -top, false, cone.segments);
    return out.Finish();
}

Mesh BuildShape(const TorusShape& torus) {
    RequirePositive("torus", "majorRadius", torus.majorRadius);
    RequirePositive("torus", "minorRadius", torus.minorRadius);
    RequireAtLeast("torus", "majorSegments", torus.majorSegments, 3);
    RequireAtLeast("torus", "minorSegments", torus.minorSegments, 3);
    if (torus.minorRadius >= torus.majorRadius) {
        throw std::invalid_argument("torus: minorRadius " + std::to_string(torus.minorRadius) +
                                    " must be below majorRadius " + std::to_string(torus.majorRadius));
    }
    // Once round the tube, starting and ending on its inner side so the seam repeats a point.
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= torus.minorSegments; ++i) {
        const float t = -glm::pi<float>() + glm::two_pi<float>() *
                                                static_cast<float>(i % torus.minorSegments) /
                                                static_cast<float>(torus.minorSegments);
        const Vector2 normal{std::cos(t), std::sin(t)};
        profile.push_back(
            {torus.majorRadius + torus.minorRadius * normal.x, torus.minorRadius * normal.y, normal});
    }
    Buffers out;
    Lathe(out, profile, torus.majorSegments);
    return out.Finish();
}

Mesh BuildShape(const QuadShape& quad) {
    RequirePositive("quad", "size.x", quad.size.x);
    RequirePositive("quad", "size.y", quad.size.y);
    Buffers out;
    Face(out, Vector3{0.0f}, {0.0f, quad.size.y * 0.5f, 0.0f}, {quad.size.x * 0.5f, 0.0f, 0.0f});
    return out.Finish();
}

}  // namespace

Mesh MeshBuilder::Build(const MeshShape& shape) {
    return std::visit([](const auto& s) { return BuildShape(s); }, shape);
}

Mesh MeshBuilder::Combine(std::span<const Part> parts, std::uint32_t subMeshCount) {
    for (const Part& part : parts) {
        if (part.subMesh >= subMeshCount) {
            throw std::invalid_argument("combined mesh: a part of sub-mesh " + std::to_string(part.subMesh) +
                                        " in a mesh of " + std::to_string(subMeshCount));
        }
    }
    Buffers out;
    std::vector<std::uint32_t> triangles(subMeshCount, 0);
    for (std::uint32_t subMesh = 0; subMesh < subMeshCount; ++subMesh) {
        for (const Part& part : parts) {
            if (part.subMesh != subMesh) continue;
            const Mesh mesh = Build(part.shape);
            const auto first = static_cast<std::uint32_t>(out.positions.size());
            for (std::size_t i = 0; i < mesh.vertexCount(); ++i) {
                out.Add(part.position + part.rotation * mesh.positions()[i],
                        part.rotation * mesh.normals()[i]);
            }
            for (std::uint32_t index : mesh.indices()) out.indices.push_back(first + index);
            triangles[subMesh] += static_cast<std::uint32_t>(mesh.triangleCount());
        }
    }
    return Mesh(std::move(out.positions), std::move(out.normals), std::move(out.indices), triangles);
}

}  // namespace platform
