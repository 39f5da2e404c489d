/*
 * Appends ground shapes to the geometry as indexed triangles. Each shape takes the current vertex
 * count as its base, pushes its own vertices and then adds triangles counted from that base, so
 * shapes never share vertices. All triangles go through AddIndexedTriangle, which keeps the
 * walkable flags matched to them.
 */
#include "engine/navigation/NavGeometry.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

void AddIndexedTriangle(NavGeometry& g, std::uint32_t a, std::uint32_t b, std::uint32_t c,
                        bool isWalkable) {
    // The flag list stays empty until a triangle differs from the default, and complete
    // from then on.
    const bool track = !isWalkable || !g.walkable.empty();
    // This must run before the indices grow, since TriangleCount is worked out from them. After
    // five walkable triangles the list is still empty; a blocking sixth first fills in five true
    // flags, then adds its own false.
    if (track) g.walkable.resize(g.TriangleCount(), true);
    g.indices.insert(g.indices.end(), {a, b, c});
    if (track) g.walkable.push_back(isWalkable);
}

}  // namespace

void NavGeometry::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, bool isWalkable) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    AddIndexedTriangle(*this, base, base + 1, base + 2, isWalkable);
}

void NavGeometry::AddQuad(float minX, float minZ, float maxX, float maxZ, float y,
                          bool isWalkable) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({minX, y, minZ});
    vertices.push_back({minX, y, maxZ});
    vertices.push_back({maxX, y, maxZ});
    vertices.push_back({maxX, y, minZ});
    // The two triangles share the diagonal from (minX, minZ) to (maxX, maxZ) and have the same
    // winding.
    AddIndexedTriangle(*this, base, base + 1, base + 2, isWalkable);
    AddIndexedTriangle(*this, base, base + 2, base + 3, isWalkable);
}

void NavGeometry::AddRing(float centerX, float centerZ, float innerRadius, float outerRadius,
                          int segments, float y, bool isWalkable) {
    // Fewer than three segments enclose no area, and zero would give no ring at all.
    if (segments < 3) segments = 3;
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (int i = 0; i < segments; ++i) {
        const float a =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        const float c = std::cos(a), s = std::sin(a);
        // Inner and outer vertices alternate, so segment i has its inner one at base + 2 * i and
        // its outer one right after it.
        vertices.push_back({centerX + c * innerRadius, y, centerZ + s * innerRadius});
        vertices.push_back({centerX + c * outerRadius, y, centerZ + s * outerRadius});
    }
    for (int i = 0; i < segments; ++i) {
        const auto in0 = base + static_cast<std::uint32_t>(2 * i);
        // The remainder closes the ring: with 8 segments the last one, i = 7, joins back to offset
        // 0 instead of 16.
        const auto in1 = base + static_cast<std::uint32_t>(2 * ((i + 1) % segments));
        AddIndexedTriangle(*this, in0, in0 + 1, in1 + 1, isWalkable);
        // With an inner radius of zero the inner vertices all lie on the centre, so this second
        // triangle would have no area.
        if (innerRadius > 0.0f) AddIndexedTriangle(*this, in0, in1 + 1, in1, isWalkable);
    }
}

}  // namespace engine
