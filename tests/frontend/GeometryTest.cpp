#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "frontend/models/ArtCatalog.h"
#include "frontend/models/BuriedFaces.h"
#include "frontend/models/FrogPose.h"
#include "frontend/render/Camera.h"
#include "frontend/render/MeshShapes.h"

namespace frontend {
namespace {

using engine::Vec2;
using engine::Vec3;

float PolygonArea(const std::vector<Vec2>& p) {
    float a = 0.0f;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2& u = p[i];
        const Vec2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return std::abs(a) * 0.5f;
}

std::vector<Vec2> Circle(int points, float radius) {
    std::vector<Vec2> p;
    for (int i = 0; i < points; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(points);
        p.emplace_back(std::cos(a) * radius, std::sin(a) * radius);
    }
    return p;
}

TEST(GeometryTest, TriangulationCoversOutlinesOfEitherWinding) {
    const std::vector<Vec2> ell = {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}};
    // A comb: long teeth whose gaps a careless chord would bridge.
    const std::vector<Vec2> comb = {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1},
                                    {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    // Corners in a straight line along the edges.
    const std::vector<Vec2> square = {{0, 0}, {1, 0}, {2, 0}, {2, 1},
                                      {2, 2}, {1, 2}, {0, 2}, {0, 1}};
    const struct {
        const char* name;
        std::vector<Vec2> outline;
    } cases[] = {{"ell", ell}, {"comb", comb}, {"square", square}, {"circle", Circle(36, 10.0f)}};
    for (const auto& c : cases) {
        const std::vector<Vec2> reversed(c.outline.rbegin(), c.outline.rend());
        for (const auto& outline : {c.outline, reversed}) {
            const std::vector<int> tris = shapes::Triangulate(outline);
            ASSERT_EQ(tris.size(), (outline.size() - 2) * 3) << c.name;
            float covered = 0.0f;
            for (size_t i = 0; i < tris.size(); i += 3) {
                covered +=
                    PolygonArea({outline[tris[i]], outline[tris[i + 1]], outline[tris[i + 2]]});
            }
            EXPECT_NEAR(covered, PolygonArea(outline), 1e-3f) << c.name;
        }
    }
}

TEST(GeometryTest, RoundOutlinesAreNotCutIntoAFan) {
    // A fan's slivers all meet in one corner and cross the whole island: a tiled
    // rasteriser pays for each in every tile it crosses.
    const std::vector<Vec2> circle = Circle(36, 10.0f);
    const std::vector<int> tris = shapes::Triangulate(circle);
    std::vector<int> uses(circle.size(), 0);
    for (int i : tris) ++uses[static_cast<size_t>(i)];
    EXPECT_LE(*std::max_element(uses.begin(), uses.end()), 12);
}

TEST(GeometryTest, BuriedFacesAreLeftOutAndVisibleOnesKept) {
    // A big box, a small one wholly inside it and one sticking out of its side.
    Mesh part;
    BuriedFaces hidden;
    const Mesh big = shapes::Box(Vec3(2.0f), engine::Color(1));
    hidden.AddSolid(big);
    part.Append(big);
    part.Append(shapes::Box(Vec3(0.5f), engine::Color(1)),
                glm::translate(glm::mat4(1.0f), Vec3(0.2f, 0, 0)));
    part.Append(shapes::Box(Vec3(0.5f), engine::Color(1)),
                glm::translate(glm::mat4(1.0f), Vec3(1.0f, 0, 0)));
    const Mesh kept = hidden.Without(part);
    // The big box's 12 faces stay (on its own surface, not inside it); the inner box
    // goes; of the one sticking out, only the faces wholly inside go (its inner end).
    const auto& v = kept.Vertices();
    size_t outside = 0;
    for (size_t i = 0; i < v.size(); i += 3)
        if (v[i].position.x > 1.001f || v[i + 1].position.x > 1.001f ||
            v[i + 2].position.x > 1.001f)
            ++outside;
    EXPECT_EQ(kept.TriangleCount(), 12u + 10u);
    EXPECT_EQ(outside, 10u);
}

TEST(GeometryTest, ClosedShapesFaceOutwards) {
    // Back-face culling drops any triangle wound inwards; every face of a closed convex
    // shape must point away from its centre.
    struct Case {
        const char* name;
        Mesh mesh;
        Vec3 centre;
    };
    const Case cases[] = {
        {"box", shapes::Box(Vec3(1, 2, 3), engine::Color(1)), Vec3(0)},
        {"sphere", shapes::Sphere(1, 8, 6, engine::Color(1)), Vec3(0)},
        {"ico", shapes::IcoSphere(1, 2, engine::Color(1)), Vec3(0)},
        {"cylinder", shapes::Cylinder(1, 0.5f, 2, 7, engine::Color(1)), Vec3(0, 1, 0)},
        {"prism",
         shapes::Prism({{0, 0}, {0, 2}, {2, 2}, {2, 0}}, 0, 1, engine::Color(1), engine::Color(1),
                       true),
         Vec3(1, 0.5f, 1)}};
    for (const Case& c : cases) {
        const auto& v = c.mesh.Vertices();
        ASSERT_FALSE(v.empty()) << c.name;
        for (size_t i = 0; i < v.size(); i += 3) {
            const Vec3 mid = (v[i].position + v[i + 1].position + v[i + 2].position) / 3.0f;
            EXPECT_GT(glm::dot(v[i].normal, mid - c.centre), 0.0f)
                << c.name << " triangle " << i / 3;
        }
    }
}

TEST(GeometryTest, CameraKeepsWorldRightOnScreenRight) {
    Camera camera;
    camera.position = Vec3(0, 0, -10);
    camera.LookAt(Vec3(0, 0, 0));
    const Vec3 centre = camera.WorldToScreen(Vec3(0, 0, 0), 200, 100);
    EXPECT_NEAR(centre.x, 100.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 50.0f, 1e-3f);
    EXPECT_GT(camera.WorldToScreen(Vec3(1, 0, 0), 200, 100).x, 100.0f);
    EXPECT_LT(camera.WorldToScreen(Vec3(0, 1, 0), 200, 100).y, 50.0f);
    EXPECT_LT(camera.WorldToScreen(Vec3(0, 0, -20), 200, 100).z, 0.0f) << "behind the camera";
}

TEST(GeometryTest, PosesMoveTheFrogAsNamed) {
    ArtCatalog art;
    const FrogMeshes frog = BuildFrog(art.Frog("Frog_Blue"));
    const auto up = [](const FrogPose& p) { return glm::mat3(p.root) * Vec3(0, 1, 0); };
    // Dead frogs lie on their backs.
    EXPECT_LT(up(SampleFrogPose(frog, PoseName::Die, 2.0f, 0)).y, -0.9f);
    // Appearing frogs start small and high, then stand at full size on the ground.
    const FrogPose start = SampleFrogPose(frog, PoseName::Appear, 0.0f, 0);
    EXPECT_GT(start.root[3].y, 1.0f);
    EXPECT_LT(glm::length(Vec3(start.root[0])), 0.1f);
    const FrogPose done = SampleFrogPose(frog, PoseName::Appear, 3.0f, 0);
    EXPECT_NEAR(done.root[3].y, 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(Vec3(done.root[0])), 1.0f, 1e-2f);
    // Happy frogs jump, idle ones stay on the ground.
    float highest = 0.0f;
    for (float t = 0.0f; t < 1.0f; t += 0.05f)
        highest = std::max(highest, SampleFrogPose(frog, PoseName::Happy, t, 0).root[3].y);
    EXPECT_GT(highest, 0.2f);
    EXPECT_NEAR(SampleFrogPose(frog, PoseName::Idle, 0.4f, 3).root[3].y, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace frontend
