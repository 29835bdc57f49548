/*
 * Builds meshes from shape descriptions and checks them as geometry rather than against stored
 * vertex lists. One table of shapes feeds four parameterised tests: counts and bounds, normals,
 * the match of triangles to normals, and closedness with volume. A second table holds descriptions
 * that must be refused with a message naming the shape and field. The remaining tests cover exact
 * normals, the checks made when a mesh is constructed, and the joining of several placed shapes
 * into one mesh with sub-meshes.
 */
#include "platform/render/MeshBuilder.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "support/ExpectNear.h"

namespace platform {
namespace {

constexpr float kPi = glm::pi<float>();

// A point strictly inside the solid near `p`: the surface normal at p points away from it.
using InsidePoint = std::function<Vector3(const Vector3& p)>;
Vector3 Centre(const Vector3&) {
    return Vector3{0.0f};
}

struct ShapeCase {
    const char* name;
    MeshShape shape;
    std::size_t vertices;
    std::size_t triangles;
    Vector3 min;
    Vector3 max;
    // Analytic volume of the solid; 0 for an open surface.
    float volume;
    // Largest angle between a triangle's own normal and the normals of its corners: 0 where faces
    // are flat, about one segment where a curve is smoothed, never the right angle of an edge that
    // should be hard.
    float maxNormalSpreadDegrees;
    // The origin serves when the solid is centred there and its surface faces away from it at
    // every point, as with the box or the cone. A torus and an open quad need a function of their
    // own.
    InsidePoint inside = Centre;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of the raw bytes of the struct.
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

// The ring of a torus of major radius `major` lying in the xz plane.
InsidePoint TorusCore(float major) {
    // Gives the nearest point on the ring inside the tube. With major radius 1 and minor 0.25, the
    // inner rim point (0.75, 0, 0) has the normal (-1, 0, 0): measured from the origin the dot
    // product is -0.75, measured from the ring point (1, 0, 0) it is +0.25. A point on the y axis
    // would normalise a zero vector, so the tube must not reach the axis.
    return [major](const Vector3& p) { return major * glm::normalize(Vector3{p.x, 0.0f, p.z}); };
}

Vector3 Corner(const Mesh& mesh, std::size_t triangle, int corner) {
    return mesh.positions()[mesh.indices()[triangle * 3 + corner]];
}
// Left unnormalised: the direction follows the corner order by the right-hand rule and the length
// is twice the triangle's area, so a zero length reveals a degenerate triangle.
Vector3 FaceNormal(const Mesh& mesh, std::size_t t) {
    const Vector3 a = Corner(mesh, t, 0);
    return glm::cross(Corner(mesh, t, 1) - a, Corner(mesh, t, 2) - a);
}

class MeshShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshShapeTest, CountsAndBoundsFollowTheParameters) {
    const ShapeCase& c = GetParam();
    const Mesh mesh = MeshBuilder::Build(c.shape);
    EXPECT_EQ(mesh.vertexCount(), c.vertices);
    EXPECT_EQ(mesh.triangleCount(), c.triangles);
    EXPECT_EQ(mesh.normals().size(), mesh.vertexCount());
    for (std::uint32_t index : mesh.indices()) ASSERT_LT(index, mesh.vertexCount());
    testing::ExpectNear(mesh.bounds().min, c.min);
    testing::ExpectNear(mesh.bounds().max, c.max);
}

TEST_P(MeshShapeTest, NormalsAreUnitAndPointOut) {
    const ShapeCase& c = GetParam();
    const Mesh mesh = MeshBuilder::Build(c.shape);
    for (std::size_t i = 0; i < mesh.vertexCount(); ++i) {
        const Vector3 p = mesh.positions()[i];
        const Vector3 n = mesh.normals()[i];
        ASSERT_NEAR(glm::length(n), 1.0f, 1e-5f) << "vertex " << i;
        ASSERT_GT(glm::dot(n, p - c.inside(p)), 0.0f) << "vertex " << i << " faces inward";
    }
}

TEST_P(MeshShapeTest, TrianglesFaceTheirNormalsByTheRightHandRule) {
    const ShapeCase& c = GetParam();
    const Mesh mesh = MeshBuilder::Build(c.shape);
    // The angle becomes a lower bound on the cosine: 15 degrees allows down to about 0.966, and 0
    // degrees demands 1 less the rounding slack. An edge between perpendicular faces sharing one
    // averaged normal would be 45 degrees off, beyond even the widest limit in the table, 30
    // degrees.
    const float minCos = std::cos(glm::radians(c.maxNormalSpreadDegrees)) - 1e-5f;
    for (std::size_t t = 0; t < mesh.triangleCount(); ++t) {
        const Vector3 face = FaceNormal(mesh, t);
        // Has to come before the normalise below, which would divide by zero for a triangle
        // without area.
        ASSERT_GT(glm::length(face), 1e-7f) << "triangle " << t << " is degenerate";
        const Vector3 unit = glm::normalize(face);
        for (int corner = 0; corner < 3; ++corner) {
            const Vector3 n = mesh.normals()[mesh.indices()[t * 3 + corner]];
            ASSERT_GE(glm::dot(unit, n), minCos) << "triangle " << t << " corner " << corner;
        }
    }
}

// Welded by position, neighbouring triangles run along their shared edge in opposite directions when
// their windings agree, and a closed surface uses every edge once each way: nothing is missing. Its
// signed volume then says it is turned outward.
TEST_P(MeshShapeTest, WindingAgreesAcrossEdgesAndClosedShapesEncloseTheirVolume) {
    const ShapeCase& c = GetParam();
    const bool closed = c.volume > 0.0f;
    const Mesh mesh = MeshBuilder::Build(c.shape);
    std::map<std::tuple<long, long, long>, int> welded;
    std::vector<int> id(mesh.vertexCount());
    for (std::size_t i = 0; i < mesh.vertexCount(); ++i) {
        // Vertices that share a place but not a normal must count as one here, or each hard edge
        // and seam would look like a hole. Rounding to a grid of 0.0001 lets 0.5 and 0.49999997
        // both become 5000.
        const Vector3 p = mesh.positions()[i] * 1e4f;
        const auto key = std::make_tuple(std::lround(p.x), std::lround(p.y), std::lround(p.z));
        // The map's size is read before the insertion, so new places are numbered 0, 1, 2 and so
        // on. For a place already known emplace changes nothing and returns the earlier entry,
        // whose number is reused.
        id[i] = welded.emplace(key, static_cast<int>(welded.size())).first->second;
    }
    std::map<std::pair<int, int>, int> edges;
    double volume = 0.0;
    for (std::size_t t = 0; t < mesh.triangleCount(); ++t) {
        for (int corner = 0; corner < 3; ++corner) {
            // The pair is ordered, so a-b and b-a are separate entries. The remainder closes the
            // loop from corner 2 back to corner 0.
            ++edges[{id[mesh.indices()[t * 3 + corner]], id[mesh.indices()[t * 3 + (corner + 1) % 3]]}];
        }
        // Adds the signed volume of the tetrahedron between the origin and this triangle, positive
        // where the triangle faces away from the origin. For the 2 x 1 x 0.5 box each face
        // contributes 1/6, and the six make 1. Turning every triangle round would give -1.
        volume += glm::dot(Corner(mesh, t, 0), glm::cross(Corner(mesh, t, 1), Corner(mesh, t, 2))) / 6.0;
    }
    for (const auto& [edge, count] : edges) {
        ASSERT_EQ(count, 1) << "edge " << edge.first << "-" << edge.second << " is used twice one way";
        if (closed) {
            // An open surface is excused because its outer edges belong to one triangle and have
            // no reverse.
            ASSERT_EQ(edges.count({edge.second, edge.first}), 1u)
                << "edge " << edge.first << "-" << edge.second << " has no neighbour";
        }
    }
    if (closed) {
        // Vertices lie on the true surface, so the facets cut a little off it and never bulge past it.
        EXPECT_LE(volume, c.volume * 1.0001);
        // Coarse facets set this margin. In the torus 12 sides cover about 0.955 of the tube's
        // circle and 32 cover about 0.994 of the ring, together about 0.949 of the true volume.
        EXPECT_GE(volume, c.volume * 0.92);
    }
}

// Counts are written as sums so they can be traced to the parameters. The sphere's 16 rings leave
// 15 circles between the poles, each with 33 vertices because the seam is repeated for 32
// segments. Its triangles are 32 at each pole and 64 in each of 14 bands, 960 in all. The closing
// lambda turns names into test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshShapeTest,
    ::testing::Values(
        ShapeCase{"Box",
                  BoxShape{{2.0f, 1.0f, 0.5f}},
                  24,
                  12,
                  {-1.0f, -0.5f, -0.25f},
                  {1.0f, 0.5f, 0.25f},
                  1.0f,
                  0.0f},
        ShapeCase{"Sphere", SphereShape{.radius = 0.5f, .segments = 32, .rings = 16}, 2 + 15 * 33,
                  2 * 32 * 15, Vector3{-0.5f}, Vector3{0.5f}, 4.0f / 3.0f * kPi * 0.125f, 360.0f / 32.0f},
        ShapeCase{"Capsule",
                  CapsuleShape{.radius = 0.25f, .height = 1.5f, .segments = 16, .rings = 4},
                  2 + 8 * 17,
                  4 * 16 * 4,
                  {-0.25f, -0.75f, -0.25f},
                  {0.25f, 0.75f, 0.25f},
                  kPi * 0.0625f * 1.0f + 4.0f / 3.0f * kPi * 0.015625f,
                  360.0f / 16.0f},
        // Shorter than its diameter: the two caps meet at one shared rim.
        ShapeCase{"CapsuleAsBall", CapsuleShape{.radius = 0.5f, .height = 0.5f, .segments = 16, .rings = 4},
                  2 + 7 * 17, 2 * 16 * 7, Vector3{-0.5f}, Vector3{0.5f}, 4.0f / 3.0f * kPi * 0.125f,
                  360.0f / 16.0f},
        ShapeCase{"Cylinder",
                  CylinderShape{.radius = 0.5f, .height = 2.0f, .segments = 24},
                  4 * 24 + 6,
                  4 * 24,
                  {-0.5f, -1.0f, -0.5f},
                  {0.5f, 1.0f, 0.5f},
                  kPi * 0.25f * 2.0f,
                  360.0f / 24.0f},
        ShapeCase{"Cone",
                  ConeShape{.radius = 0.5f, .height = 1.0f, .segments = 24},
                  3 * 24 + 3,
                  2 * 24,
                  {-0.5f, -0.5f, -0.5f},
                  {0.5f, 0.5f, 0.5f},
                  kPi * 0.25f / 3.0f,
                  360.0f / 24.0f},
        ShapeCase{
            "Torus",
            TorusShape{.majorRadius = 1.0f, .minorRadius = 0.25f, .majorSegments = 32, .minorSegments = 12},
            13 * 33,
            2 * 32 * 12,
            {-1.25f, -0.25f, -1.25f},
            {1.25f, 0.25f, 1.25f},
            2.0f * kPi* kPi * 1.0f * 0.0625f,
            360.0f / 12.0f,
            TorusCore(1.0f)},
        ShapeCase{"Quad",
                  QuadShape{{2.0f, 1.0f}},
                  4,
                  2,
                  {-1.0f, -0.5f, 0.0f},
                  {1.0f, 0.5f, 0.0f},
                  0.0f,
                  0.0f,
                  [](const Vector3& p) {
                      // Puts the inner point on the +z side, so the outward test accepts only
                      // normals with a negative z.
                      return p + Vector3{0.0f, 0.0f, 1.0f};
                  }}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST(MeshBuilderTest, QuadFacesACameraLookingAlongZ) {
    const Mesh quad = MeshBuilder::Build(QuadShape{});
    for (const Vector3& n : quad.normals()) testing::ExpectNear(n, {0.0f, 0.0f, -1.0f}, 0.0f);
    // Stored normals and corner order are independent data, so the winding of both triangles is
    // checked too.
    EXPECT_LT(FaceNormal(quad, 0).z, 0.0f);
    EXPECT_LT(FaceNormal(quad, 1).z, 0.0f);
}

TEST(MeshBuilderTest, SmoothSurfacesUseTheExactNormalOfTheirSolid) {
    const Mesh sphere = MeshBuilder::Build(SphereShape{.radius = 2.0f});
    for (std::size_t i = 0; i < sphere.vertexCount(); ++i) {
        testing::ExpectNear(sphere.normals()[i], sphere.positions()[i] / 2.0f, 1e-5f);
    }
    // The cone's slant: at 45 degrees when the height equals the radius.
    const Mesh cone = MeshBuilder::Build(ConeShape{.radius = 1.0f, .height = 1.0f, .segments = 8});
    // The slant's normal has y = radius / sqrt(radius² + height²), here 1 / sqrt(2), about 0.707.
    // The base points down and is skipped by the sign test.
    for (std::size_t i = 0; i < cone.vertexCount(); ++i) {
        const Vector3 n = cone.normals()[i];
        if (n.y > 0.0f) {
            EXPECT_NEAR(n.y, std::sqrt(0.5f), 1e-5f) << "vertex " << i;
        }
    }
}

struct RefusedCase {
    const char* name;
    MeshShape shape;
    // Part of the expected exception text, so a case may give just the shape and field.
    const char* message;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class MeshRefusedShapeTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(MeshRefusedShapeTest, NamesTheShapeAndField) {
    // Written out instead of using EXPECT_THROW because the message is examined as well as the
    // type. Another exception type passes the handler and fails the test.
    try {
        MeshBuilder::Build(GetParam().shape);
        FAIL() << "built";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

// Most rows spoil one field and leave the rest at their defaults, so the message can blame nothing
// else. NaN and infinity have rows because a plain "not above 0" check lets both through: NaN
// compares false with everything. Equal torus radii are refused, so the limit is strict.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshRefusedShapeTest,
    ::testing::Values(
        RefusedCase{"FlatBox", BoxShape{{1.0f, 1.0f, 0.0f}}, "box: size.z must be finite and above 0"},
        RefusedCase{"NegativeSphere", SphereShape{.radius = -1.0f}, "sphere: radius"},
        RefusedCase{"NanSphere", SphereShape{.radius = NAN}, "sphere: radius"},
        RefusedCase{"TwoSidedSphere", SphereShape{.segments = 2}, "sphere: segments must be at least 3"},
        RefusedCase{"OneRingSphere", SphereShape{.rings = 1}, "sphere: rings must be at least 2"},
        RefusedCase{"CapsuleWithoutRings", CapsuleShape{.rings = 0}, "capsule: rings"},
        RefusedCase{"CylinderWithoutHeight", CylinderShape{.height = 0.0f}, "cylinder: height"},
        RefusedCase{"InfiniteCone", ConeShape{.radius = INFINITY}, "cone: radius"},
        RefusedCase{"TorusThickerThanItsRing", TorusShape{.majorRadius = 0.2f, .minorRadius = 0.2f},
                    "torus: minorRadius 0.200000 must be below majorRadius"},
        RefusedCase{"TorusOfTwoSides", TorusShape{.minorSegments = 2}, "torus: minorSegments"},
        RefusedCase{"QuadWithoutHeight", QuadShape{{1.0f, -1.0f}}, "quad: size.y"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST(MeshTest, RefusesMismatchedNormalsPartTrianglesAndIndicesPastTheEnd) {
    const std::vector<Vector3> three{Vector3{0.0f}, Vector3{1.0f, 0.0f, 0.0f}, Vector3{0.0f, 1.0f, 0.0f}};
    EXPECT_THROW(Mesh(three, {Vector3{0.0f}}, {0, 1, 2}), std::invalid_argument);
    EXPECT_THROW(Mesh(three, three, {0, 1}), std::invalid_argument);
    // With three vertices the last valid index is 2, so 3 is the first one past the end.
    EXPECT_THROW(Mesh(three, three, {0, 1, 3}), std::invalid_argument);
    const Mesh triangle(three, three, {0, 1, 2});
    EXPECT_EQ(triangle.triangleCount(), 1u);
    testing::ExpectNear(triangle.bounds().max, {1.0f, 1.0f, 0.0f}, 0.0f);
    // Without vertices there is no minimum to find; the bounds are then a zero box at the origin.
    const Mesh empty({}, {}, {});
    testing::ExpectNear(empty.bounds().min, Vector3{0.0f}, 0.0f);

    // Sub-meshes must account for every triangle.
    const std::uint32_t tooFew[] = {0};
    const std::uint32_t tooMany[] = {1, 1};
    // The list holds triangles per sub-mesh, not indices: {0} leaves the one triangle out and {1,
    // 1} claims two. An explicitly empty list is refused as well and differs from leaving the
    // argument out, which gives the single default sub-mesh.
    EXPECT_THROW(Mesh(three, three, {0, 1, 2}, tooFew), std::invalid_argument);
    EXPECT_THROW(Mesh(three, three, {0, 1, 2}, tooMany), std::invalid_argument);
    EXPECT_THROW(Mesh(three, three, {0, 1, 2}, std::span<const std::uint32_t>{}), std::invalid_argument);
    ASSERT_EQ(triangle.subMeshes().size(), 1u) << "one sub-mesh of every triangle by default";
    EXPECT_EQ(triangle.subMeshes()[0], (Mesh::SubMesh{0, 3}));
}

TEST(MeshBuilderTest, CombinedPartsBecomeTheSubMeshesTheyName) {
    const Quaternion quarter = math::Euler({0.0f, 0.0f, 90.0f});
    const MeshBuilder::Part parts[] = {
        {BoxShape{Vector3(1.0f)}, {0.0f, 2.0f, 0.0f}, math::Identity(), 2},
        {QuadShape{}, {5.0f, 0.0f, 0.0f}, quarter, 0},
        {BoxShape{Vector3(2.0f)}, Vector3(0.0f), math::Identity(), 2},
    };
    // Indices are grouped by sub-mesh, not by part order. With 6 indices in a quad and 36 in a
    // box, the ranges are {0, 6}, {6, 0}, {6, 72} and {78, 0}: the quad comes first though it is
    // the second part.
    const Mesh mesh = MeshBuilder::Combine(parts, 4);
    const Mesh box = MeshBuilder::Build(BoxShape{Vector3(1.0f)});
    const Mesh quad = MeshBuilder::Build(QuadShape{});
    ASSERT_EQ(mesh.subMeshes().size(), 4u);
    const auto boxIndices = static_cast<std::uint32_t>(box.indices().size());
    const auto quadIndices = static_cast<std::uint32_t>(quad.indices().size());
    EXPECT_EQ(mesh.subMeshes()[0], (Mesh::SubMesh{0, quadIndices}));
    EXPECT_EQ(mesh.subMeshes()[1], (Mesh::SubMesh{quadIndices, 0})) << "named by no part: empty";
    EXPECT_EQ(mesh.subMeshes()[2], (Mesh::SubMesh{quadIndices, 2 * boxIndices})) << "both boxes, in order";
    EXPECT_EQ(mesh.subMeshes()[3], (Mesh::SubMesh{quadIndices + 2 * boxIndices, 0}));
    // Each part where it was placed: the turned quad stands at x = 5 facing along -z still, its
    // edges swapped; the small box first in sub-mesh 2, around y = 2.
    testing::ExpectNear(mesh.bounds().min, {-1.0f, -1.0f, -1.0f}, 1e-6f);
    testing::ExpectNear(mesh.bounds().max, {5.5f, 2.5f, 1.0f}, 1e-6f);
    for (std::uint32_t i = 0; i < quadIndices; ++i) {
        const std::uint32_t v = mesh.indices()[i];
        EXPECT_NEAR(mesh.positions()[v].x, 5.0f, 0.5f + 1e-6f);
        testing::ExpectNear(mesh.normals()[v], {0.0f, 0.0f, -1.0f}, 1e-6f);
    }
    // Tells the two boxes apart: the small one spans y from 1.5 to 2.5, while the large one has
    // its vertices at y = -1 and 1 and would fail.
    const std::uint32_t firstBoxVertex = mesh.indices()[quadIndices];
    EXPECT_NEAR(mesh.positions()[firstBoxVertex].y, 2.0f, 0.5f + 1e-6f);
    // Only the sign matters, so the cross product is not normalised. It turns negative if a part's
    // corners were reordered or its normals were not rotated along with its positions.
    for (std::uint32_t i = 0; i + 2 < mesh.indices().size(); i += 3) {
        const Vector3 a = mesh.positions()[mesh.indices()[i]];
        const Vector3 b = mesh.positions()[mesh.indices()[i + 1]];
        const Vector3 c = mesh.positions()[mesh.indices()[i + 2]];
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), mesh.normals()[mesh.indices()[i]]), 0.0f)
            << "triangle " << i / 3 << " keeps its winding";
    }

    // One sub-mesh allows only index 0, so 1 is the first value out of range.
    const MeshBuilder::Part stray[] = {{BoxShape{}, Vector3(0.0f), math::Identity(), 1}};
    EXPECT_THROW(MeshBuilder::Combine(stray, 1), std::invalid_argument);
}

}  // namespace
}  // namespace platform
