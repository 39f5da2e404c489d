#include "engine/navigation/NavMesh.h"

#include <gtest/gtest.h>

#include <cmath>

#include "NavTestMeshes.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

class SquareMesh : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { mesh_ = NavMesh::Create(navtest::Bake(navtest::Square())); }
    static void TearDownTestSuite() { mesh_.reset(); }
    static const NavMesh& mesh() { return *mesh_; }
    static inline std::unique_ptr<NavMesh> mesh_;
};

constexpr float kEdge = 5.0f - navtest::kErosion;  // the square's walkable half-width

// The game asks whether a walkable point lies within 0.2 of a point: a point 0.1 off the
// border is accepted as it is, one 5 off is not, and is moved to the closest edge instead.
TEST_F(SquareMesh, SamplingNearTheBorderAndFarFromIt) {
    const auto near = mesh().SamplePosition({kEdge + 0.1f, 0, 1}, 0.2f);
    ASSERT_TRUE(near);
    EXPECT_NEAR(near->distance, 0.1f, 1e-3f);
    EXPECT_NEAR(near->position.x, kEdge, 1e-3f);
    EXPECT_NEAR(near->position.z, 1.0f, 1e-3f);

    const Vec3 far{kEdge + 5.0f, 0, 1};
    EXPECT_FALSE(mesh().SamplePosition(far, 0.2f));
    const auto edge = mesh().FindClosestEdge(far);
    ASSERT_TRUE(edge);
    EXPECT_NEAR(edge->position.x, kEdge, 1e-3f);
    EXPECT_NEAR(edge->position.z, 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(edge->position.y, 0.0f);
    EXPECT_NEAR(edge->distance, 5.0f, 1e-3f);
    EXPECT_NEAR(edge->normal.x, -1.0f, 1e-4f) << "the normal points into the walkable area";
    EXPECT_TRUE(mesh().SamplePosition(edge->position, 0.2f));
}

TEST_F(SquareMesh, PointOnTheMeshSamplesToItself) {
    const auto hit = mesh().SamplePosition({1.5f, 0, -2.25f}, 0.2f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 0.0f, 1e-4f);
    EXPECT_NEAR(hit->position.x, 1.5f, 1e-4f);
    EXPECT_NEAR(hit->position.z, -2.25f, 1e-4f);
}

TEST_F(SquareMesh, SamplingHonoursTheDistanceNotTheSearchBox) {
    // Off a corner by 0.15 on both axes: inside a 0.2 box, but 0.21 away.
    EXPECT_FALSE(mesh().SamplePosition({kEdge + 0.15f, 0, kEdge + 0.15f}, 0.2f));
    EXPECT_TRUE(mesh().SamplePosition({kEdge + 0.15f, 0, kEdge + 0.15f}, 0.25f));
    EXPECT_FALSE(mesh().SamplePosition({0, 0, 0}, -1.0f));
    EXPECT_FALSE(mesh().SamplePosition({0, 0, 0}, std::nanf("")));
    EXPECT_FALSE(mesh().SamplePosition({std::nanf(""), 0, 0}, 1.0f));
}

TEST_F(SquareMesh, ClosestEdgeFromInsideIsTheNearestBorder) {
    const auto edge = mesh().FindClosestEdge({1, 0, kEdge - 0.5f});
    ASSERT_TRUE(edge);
    EXPECT_NEAR(edge->position.z, kEdge, 1e-3f);
    EXPECT_NEAR(edge->position.x, 1.0f, 1e-3f);
    EXPECT_NEAR(edge->distance, 0.5f, 1e-3f);
    EXPECT_NEAR(edge->normal.z, -1.0f, 1e-4f);
}

// The player's frog slides along the border instead of leaving the area, and keeps its
// own height (a jump goes on).
TEST_F(SquareMesh, MovingOutwardStopsAtTheBorderAndSlidesAlongIt) {
    const auto straight = mesh().MoveAlongSurface({4, 0, 0}, {6, 0.7f, 0});
    ASSERT_TRUE(straight);
    EXPECT_NEAR(straight->x, kEdge, 1e-3f);
    EXPECT_FLOAT_EQ(straight->y, 0.7f);

    const auto slanted = mesh().MoveAlongSurface({4, 0, 0}, {5, 0, 1});
    ASSERT_TRUE(slanted);
    EXPECT_NEAR(slanted->x, kEdge, 1e-3f);
    EXPECT_NEAR(slanted->z, 1.0f, 1e-3f);

    const auto inside = mesh().MoveAlongSurface({0, 0, 0}, {1, 0, 1});
    ASSERT_TRUE(inside);
    EXPECT_NEAR(inside->x, 1.0f, 1e-4f);
    EXPECT_NEAR(inside->z, 1.0f, 1e-4f);

    // A mover that already stands outside comes back to the border.
    const auto outside = mesh().MoveAlongSurface({8, 0, 2}, {9, 0, 2});
    ASSERT_TRUE(outside);
    EXPECT_NEAR(outside->x, kEdge, 1e-3f);
    EXPECT_NEAR(outside->z, 2.0f, 1e-3f);
}

// A slide from a reference the mesh does not hold (its salt, tile or polygon index
// altered) goes nowhere, whichever bit is wrong.
TEST_F(SquareMesh, ASlideFromAReferenceTheMeshDoesNotHoldGoesNowhere) {
    const NavMeshQuery& q = mesh().query();
    const auto from = q.NearestPoint({0, 0, 0}, Vec3(0.5f));
    ASSERT_TRUE(from);
    ASSERT_EQ(q.MoveAlongSurface(*from, {1, 0, 1}).passedCount, 1);
    int refused = 0;
    for (int bit = 0; bit < 32; ++bit) {
        NavLocation wrong = *from;
        wrong.polygon ^= NavPolyRef{1} << bit;
        if (q.IsValid(wrong.polygon)) continue;  // another polygon of the mesh
        ++refused;
        EXPECT_EQ(q.MoveAlongSurface(wrong, {1, 0, 1}).passedCount, 0) << "bit " << bit;
    }
    EXPECT_GT(refused, 20);
}

TEST_F(SquareMesh, TriangulationCoversTheWalkableArea) {
    const NavTriangulation& t = mesh().triangulation();
    ASSERT_EQ(t.indices.size() % 3, 0u);
    float area = 0.0f;
    for (std::size_t i = 0; i < t.indices.size(); i += 3) {
        for (int k = 0; k < 3; ++k) ASSERT_LT(t.indices[i + k], t.vertices.size());
        const Vec3 a = t.vertices[t.indices[i]], b = t.vertices[t.indices[i + 1]],
                   c = t.vertices[t.indices[i + 2]];
        area += 0.5f * std::abs(glm::cross(b - a, c - a).y);
    }
    EXPECT_NEAR(area, (2 * kEdge) * (2 * kEdge), 0.01f);
    EXPECT_NEAR(mesh().bounds().min.x, -kEdge, 1e-3f);
    EXPECT_NEAR(mesh().bounds().max.z, kEdge, 1e-3f);
}

TEST(NavMeshQueries, RingHasWaterInTheMiddle) {
    const auto mesh = NavMesh::Create(navtest::Bake(navtest::Ring()));
    ASSERT_NE(mesh, nullptr);
    EXPECT_FALSE(mesh->SamplePosition({0, 0, 0}, 0.2f));
    EXPECT_TRUE(mesh->SamplePosition({4.5f, 0, 0}, 0.2f));
    const auto edge = mesh->FindClosestEdge({0.5f, 0, 0});
    ASSERT_TRUE(edge);
    EXPECT_NEAR(glm::length(Vec3(edge->position.x, 0, edge->position.z)), 3.0f + navtest::kErosion,
                0.15f);
    // Walking into the water is refused: the mover stops on the inner shore.
    const auto moved = mesh->MoveAlongSurface({-4.0f, 0, 0}, {-1.0f, 0, 0});
    ASSERT_TRUE(moved);
    EXPECT_NEAR(moved->x, -3.0f - navtest::kErosion, 0.15f);
}

// A ring with a step up from it and a ramp out of it.
std::unique_ptr<NavMesh> SteppedRing() {
    NavGeometry g = navtest::Ring();
    g.AddQuad(-9, -2, -6.5f, 2, 0.25f);
    g.AddTriangle({6, 0, -2}, {9, 1.2f, -2}, {9, 1.2f, 2});
    g.AddTriangle({6, 0, -2}, {9, 1.2f, 2}, {6, 0, 2});
    return NavMesh::Create(navtest::Bake(g));
}

// Points over the whole mesh at several heights (in the air and below too), and every
// triangle's corners and the middles of its sides.
std::vector<Vec3> SurveyPoints(const NavMesh& mesh) {
    std::vector<Vec3> points;
    for (float x = -9.5f; x <= 9.5f; x += 0.23f)
        for (float z = -6.5f; z <= 6.5f; z += 0.29f)
            for (float y : {-0.3f, 0.0f, 0.12f, 0.3f, 0.8f, 1.7f, 2.5f})
                points.push_back({x, y, z});
    const NavTriangulation& t = mesh.triangulation();
    for (std::size_t i = 0; i < t.indices.size(); i += 3)
        for (int k = 0; k < 3; ++k) {
            const Vec3 a = t.vertices[t.indices[i + k]];
            const Vec3 b = t.vertices[t.indices[i + (k + 1) % 3]];
            points.push_back(a);
            points.push_back(0.5f * (a + b));
        }
    return points;
}

void ExpectSameLocation(const std::optional<NavLocation>& got,
                        const std::optional<NavLocation>& want, const Vec3& p) {
    ASSERT_EQ(got.has_value(), want.has_value()) << p.x << " " << p.y << " " << p.z;
    if (!want) return;
    EXPECT_EQ(got->polygon, want->polygon) << p.x << " " << p.y << " " << p.z;
    EXPECT_EQ(got->position, want->position) << p.x << " " << p.y << " " << p.z;
    EXPECT_EQ(got->overPolygon, want->overPolygon) << p.x << " " << p.y << " " << p.z;
}

// The polygon grid answers points that stand on the mesh; whatever answers, the nearest
// point is the one Detour's search finds, also on polygon borders and corners (where two
// polygons hold the point), on a ramp and a step, and for points in the air or below.
TEST(NavMeshQueries, NearestPointAgreesWithTheFullSearch) {
    const auto mesh = SteppedRing();
    ASSERT_NE(mesh, nullptr);
    const NavMeshQuery& q = mesh->query();
    int onMesh = 0;
    for (const Vec3 half : {Vec3(0.05f, 2.0f, 0.05f), Vec3(2.0f, 1.5f, 2.0f), Vec3(0.3f)})
        for (const Vec3& p : SurveyPoints(*mesh)) {
            const auto full = q.SearchNearestPoint(p, half);
            ExpectSameLocation(q.NearestPoint(p, half), full, p);
            if (full) ++onMesh;
        }
    EXPECT_GT(onMesh, 1000);
}

// An answer for a larger box stands for a smaller one inside it when its polygon reaches
// in, and is searched again when it does not (a point high above a step, the nearest
// polygon only in the larger box): either way the search's answer for the smaller box.
TEST(NavMeshQueries, NearestPointInASmallerBoxAgreesWithTheFullSearch) {
    const auto mesh = SteppedRing();
    ASSERT_NE(mesh, nullptr);
    const NavMeshQuery& q = mesh->query();
    const struct {
        Vec3 large, small;
    } boxes[] = {
        {Vec3(2.0f), Vec3(2.0f, 1.5f, 2.0f)},
        {Vec3(2.0f), Vec3(0.05f, 2.0f, 0.05f)},
        {Vec3(0.3f), Vec3(0.3f, 0.05f, 0.3f)},
        {Vec3(0.3f), Vec3(2.0f)},  // not inside: searched
    };
    int reused = 0, searched = 0;
    for (const auto& box : boxes)
        for (const Vec3& p : SurveyPoints(*mesh)) {
            const auto found = q.NearestPoint(p, box.large);
            if (!found) continue;
            const auto full = q.SearchNearestPoint(p, box.small);
            ExpectSameLocation(q.NearestPointWithin(p, box.small, *found, box.large), full, p);
            ++(full && full->polygon == found->polygon ? reused : searched);
        }
    EXPECT_GT(reused, 1000);
    EXPECT_GT(searched, 100);
}

TEST(NavMeshQueries, DamagedDataIsRefusedWithALogLine) {
    LogCapture log;
    std::vector<std::uint8_t> junk(512, 0xAB);
    EXPECT_EQ(NavMesh::Create(std::make_shared<NavMeshData>(junk, NavBuildStats{})), nullptr);
    EXPECT_TRUE(log.Contains("damaged")) << log.Text();
    EXPECT_EQ(NavMesh::Create(std::make_shared<NavMeshData>(std::vector<std::uint8_t>{1, 2, 3},
                                                            NavBuildStats{})),
              nullptr);
    EXPECT_EQ(NavMesh::Create(nullptr), nullptr);
}

}  // namespace
