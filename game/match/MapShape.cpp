/*
 * Turns a descriptive map piece into flat triangles for the navigation geometry, after checking
 * that its numbers can be built. Validate names the first wrong field; AppendTo then emits
 * triangles by shape, and ExtendBounds grows a box around the same outline. Polygons are cut by
 * ear clipping, which Validate runs as a trial and AppendTo runs again for the result. Vec2 holds
 * (x, z) throughout, so its y member is world z.
 */
#include "game/match/MapShape.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr int kMaxSegments = 256;

// Twice the signed area of triangle o, a, b: positive when b lies on the counter-clockwise side of
// the line from o to a, zero when the three are in line.
float Cross(const Vec2& o, const Vec2& a, const Vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Shoelace sum, with j trailing i so that the closing edge is included. The sign gives the
// winding: (0,0), (4,0), (2,3) yields +6, the reverse order -6.
float SignedArea(const std::vector<Vec2>& p) {
    float area = 0.0f;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        area += p[j].x * p[i].y - p[i].x * p[j].y;
    return area * 0.5f;
}

// Expects a, b, c counter-clockwise. A point on an edge counts as inside, so an outline corner
// that merely touches a candidate ear also blocks it.
bool InsideTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

bool Finite(const Vec2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Corners of a rect piece, counter-clockwise seen from above.
std::vector<Vec2> RectCorners(const MapShape& s) {
    const float a = glm::radians(s.rotation);
    // +z turns towards +x for a positive angle, as yaw does.
    const Vec2 ax(std::cos(a), -std::sin(a));  // the rect's own x axis
    const Vec2 az(std::sin(a), std::cos(a));   // the rect's own z axis
    // Half extents along the turned axes. A size of (2, 8) at 90 degrees gives hx = (0, -1) and hz
    // = (4, 0), so the piece spans 8 in x and 2 in z.
    const Vec2 hx = ax * (s.size.x * 0.5f), hz = az * (s.size.y * 0.5f);
    return {s.center - hx - hz, s.center + hx - hz, s.center + hx + hz, s.center - hx + hz};
}

void AddTriangle(engine::NavGeometry& g, const Vec2& a, const Vec2& b, const Vec2& c, float y,
                 bool walkable) {
    // Taken before the pushes, so it is the index of this triangle's first vertex. Neighbouring
    // triangles share no vertices.
    const auto base = static_cast<std::uint32_t>(g.vertices.size());
    g.vertices.push_back(Vec3(a.x, y, a.y));
    g.vertices.push_back(Vec3(b.x, y, b.y));
    g.vertices.push_back(Vec3(c.x, y, c.y));
    if (!walkable || !g.walkable.empty()) g.walkable.resize(g.TriangleCount(), true);
    g.indices.insert(g.indices.end(), {base, base + 1, base + 2});
    if (!g.walkable.empty()) g.walkable.push_back(walkable);
}

}  // namespace

std::vector<int> TriangulatePolygon(const std::vector<Vec2>& points) {
    std::vector<int> out;
    const int n = static_cast<int>(points.size());
    if (n < 3) return out;
    const float area = SignedArea(points);
    // Written as a negated comparison so that a NaN area is rejected along with a tiny one.
    if (!(std::abs(area) > 1.0e-6f)) return out;
    // Ear clipping on a counter-clockwise copy of the index ring.
    std::vector<int> ring(n);
    // Only the order is reversed for a clockwise outline; the entries remain indices into the
    // caller's points.
    for (int i = 0; i < n; ++i) ring[i] = area > 0.0f ? i : n - 1 - i;
    int guard = 0;
    // Each pass removes one corner or returns, so n - 3 passes suffice and the guard is only a
    // backstop. A unit square 0, 1, 2, 3 clips corner 0 as (3, 0, 1) and leaves (1, 2, 3).
    while (ring.size() > 3 && guard++ < n * n) {
        bool clipped = false;
        const int m = static_cast<int>(ring.size());
        for (int i = 0; i < m; ++i) {
            const int ia = ring[(i + m - 1) % m], ib = ring[i], ic = ring[(i + 1) % m];
            const Vec2 &a = points[ia], &b = points[ib], &c = points[ic];
            if (Cross(a, b, c) <= 1.0e-9f) continue;  // a reflex or flat corner is no ear
            bool empty = true;
            for (int k : ring)
                if (k != ia && k != ib && k != ic && InsideTriangle(points[k], a, b, c)) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            out.insert(out.end(), {ia, ib, ic});
            ring.erase(ring.begin() + i);
            clipped = true;
            break;
        }
        if (!clipped) return {};  // crossing edges: no ear left
    }
    if (ring.size() == 3) out.insert(out.end(), {ring[0], ring[1], ring[2]});
    return out;
}

std::string MapShape::Validate() const {
    if (!Finite(center)) return "center: expected finite numbers";
    if (shape == "circle") {
        // The negated test catches NaN, and isfinite catches infinity, which would pass the
        // comparison.
        if (!(radius > 0.0f) || !std::isfinite(radius)) return "radius: expected a number > 0";
    } else if (shape == "ring") {
        if (!(outerRadius > 0.0f) || !std::isfinite(outerRadius))
            return "outerRadius: expected a number > 0";
        if (!(innerRadius >= 0.0f && innerRadius < outerRadius))
            return "innerRadius: expected a number from 0 up to outerRadius";
    } else if (shape == "rect") {
        if (!(size.x > 0.0f && size.y > 0.0f) || !Finite(size))
            return "size: expected a width and a depth > 0";
        if (!std::isfinite(rotation)) return "rotation: expected a finite number";
    } else if (shape == "polygon") {
        if (points.size() < 3) return "points: expected at least 3 points";
        for (std::size_t i = 0; i < points.size(); ++i)
            if (!Finite(points[i]))
                return "points[" + std::to_string(i) + "]: expected finite numbers";
        // Runs after the finite check on the points, so an empty result here is down to the
        // outline itself.
        if (TriangulatePolygon(points).empty())
            return "points: expected a simple outline with an area (no crossing edges)";
    } else {
        return "shape: expected one of circle, ring, rect, polygon, got \"" + shape + "\"";
    }
    if ((shape == "circle" || shape == "ring") && (segments < 3 || segments > kMaxSegments))
        return "segments: expected 3 ... " + std::to_string(kMaxSegments);
    if (!(height >= 0.0f) || !std::isfinite(height)) return "height: expected a number >= 0";
    return {};
}

void MapShape::AppendTo(engine::NavGeometry& geometry, float y, bool walkable) const {
    if (shape == "circle") {
        // A disc is a ring whose inner radius is 0.
        geometry.AddRing(center.x, center.y, 0.0f, radius, segments, y, walkable);
    } else if (shape == "ring") {
        geometry.AddRing(center.x, center.y, innerRadius, outerRadius, segments, y, walkable);
    } else if (shape == "rect") {
        const auto c = RectCorners(*this);
        // Both halves share the diagonal c[0] to c[2] and keep the corners' winding.
        AddTriangle(geometry, c[0], c[1], c[2], y, walkable);
        AddTriangle(geometry, c[0], c[2], c[3], y, walkable);
    } else if (shape == "polygon") {
        const auto tris = TriangulatePolygon(points);
        for (std::size_t t = 0; t + 2 < tris.size(); t += 3)
            AddTriangle(geometry, points[tris[t]], points[tris[t + 1]], points[tris[t + 2]], y,
                        walkable);
    }
}

// Only widens the box passed in, so the caller must seed min and max; starting both at 0 would
// always include the origin.
void MapShape::ExtendBounds(Vec2& min, Vec2& max) const {
    auto add = [&](const Vec2& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    };
    if (shape == "circle" || shape == "ring") {
        // Uses the full radius whatever the segment count, so the box does not depend on how
        // finely the outline is cut.
        const float r = shape == "circle" ? radius : outerRadius;
        add(center - Vec2(r));
        add(center + Vec2(r));
    } else if (shape == "rect") {
        for (const Vec2& p : RectCorners(*this)) add(p);
    } else {
        for (const Vec2& p : points) add(p);
    }
}

}  // namespace game
