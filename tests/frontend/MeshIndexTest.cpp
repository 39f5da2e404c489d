// Indexed meshes must draw exactly the triangles they were built from: flat meshes
// through each triangle's last (provoking) vertex, blended ones through shared equal
// vertices. And shores along the island's pieces stop at the seams between them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "frontend/models/ArtCatalog.h"
#include "frontend/models/FrogBuilder.h"
#include "frontend/models/WorldBuilders.h"
#include "frontend/render/GpuMesh.h"
#include "frontend/render/MeshShapes.h"

namespace frontend {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// Rotating a triangle keeps its winding: is (a, b, c) some rotation of src[0..2]?
bool SameTriangle(const MeshVertex* src, const Vec3& a, const Vec3& b, const Vec3& c) {
    for (int r = 0; r < 3; ++r)
        if (src[r].position == a && src[(r + 1) % 3].position == b &&
            src[(r + 2) % 3].position == c)
            return true;
    return false;
}

TEST(MeshIndexTest, IndexedMeshesKeepEveryTriangleItsWindingNormalAndColour) {
    const ArtCatalog art;
    Mesh faded = shapes::Disc(1.0f, 12, Color(1, 0, 0, 1), Color(0, 0, 1, 0.2f));
    faded.Append(shapes::Annulus(1.0f, 1.5f, 12, 6.28f, Color(1), Color(0.5f)));
    const struct {
        const char* name;
        Mesh mesh;
        bool flat;
    } cases[] = {{"frog body", BuildFrog(art.Frog("Frog_Blue")).body, true},
                 {"frog head", BuildFrog(art.Frog("Frog_Blue")).head, true},
                 {"ico", shapes::IcoSphere(1.0f, 2, Color(0.3f, 0.6f, 0.2f, 1)), true},
                 {"fades", faded, false}};
    for (const auto& c : cases) {
        const auto& src = c.mesh.Vertices();
        const IndexedMesh out = IndexMesh(c.mesh);
        EXPECT_EQ(out.flat, c.flat) << c.name;
        ASSERT_EQ(out.indices.size(), src.size()) << c.name;
        std::set<uint32_t> provoking;
        for (size_t t = 0; t * 3 < src.size(); ++t) {
            const MeshVertex& a = out.vertices[out.indices[t * 3]];
            const MeshVertex& b = out.vertices[out.indices[t * 3 + 1]];
            const MeshVertex& last = out.vertices[out.indices[t * 3 + 2]];
            EXPECT_TRUE(SameTriangle(&src[t * 3], a.position, b.position, last.position))
                << c.name << " triangle " << t;
            if (c.flat) {
                EXPECT_EQ(last.normal, src[t * 3].normal) << c.name << " triangle " << t;
                EXPECT_EQ(last.color, src[t * 3].color) << c.name << " triangle " << t;
                EXPECT_TRUE(provoking.insert(out.indices[t * 3 + 2]).second)
                    << c.name << ": triangle " << t << " shares its provoking vertex";
            } else {
                for (int k = 0; k < 3; ++k) {
                    const MeshVertex& v = out.vertices[out.indices[t * 3 + static_cast<size_t>(k)]];
                    EXPECT_EQ(v.color, src[t * 3 + static_cast<size_t>(k)].color) << c.name;
                }
            }
        }
        // The point of it: far fewer vertices to shade than three per triangle.
        EXPECT_LT(out.vertices.size() * 2, src.size()) << c.name;
    }
}

TEST(MeshIndexTest, ShoresFollowOpenWaterAndStopAtSeams) {
    // Two squares side by side: the shared edge is a seam, every other edge a shore.
    const std::vector<Vec2> left = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    const std::vector<Vec2> right = {{4, 0}, {4, 2}, {2, 2}, {2, 0}};  // other winding
    const Mesh shore = BuildShores({left, right});
    ASSERT_FALSE(shore.Empty());
    const auto& v = shore.Vertices();
    bool reachesAround = false;
    for (size_t i = 0; i < v.size(); i += 3) {
        const Vec3 mid = (v[i].position + v[i + 1].position + v[i + 2].position) / 3.0f;
        // Nothing of the water lies over the squares' inside, where the seam is.
        EXPECT_FALSE(mid.x > 0.05f && mid.x < 3.95f && mid.z > 0.05f && mid.z < 1.95f)
            << "shore triangle at " << mid.x << ", " << mid.z;
        EXPECT_GT(
            glm::cross(v[i + 1].position - v[i].position, v[i + 2].position - v[i].position).y,
            0.0f);
        if (mid.x > 4.0f || mid.x < 0.0f) reachesAround = true;
    }
    EXPECT_TRUE(reachesAround);
}

TEST(MeshIndexTest, ShoresStayNearTheirOutlineAtSharpCorners) {
    // A long thin wedge: a full mitre at its 10-degree tips would reach about twelve
    // metres out, a spike of water laid over whatever lies beyond.
    const std::vector<Vec2> wedge = {{0, 0}, {10, -0.9f}, {10, 0.9f}};
    const Mesh shore = BuildShores({wedge});
    ASSERT_FALSE(shore.Empty());
    float farthest = 0.0f;
    for (const MeshVertex& v : shore.Vertices()) {
        const Vec2 p(v.position.x, v.position.z);
        float nearest = 1e9f;
        for (const Vec2& corner : wedge) nearest = std::min(nearest, glm::length(p - corner));
        farthest = std::max(farthest, nearest);
    }
    EXPECT_LT(farthest, 2.5f);
}

}  // namespace
}  // namespace frontend
