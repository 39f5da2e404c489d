/*
 * Builds triangle meshes by working out corner points from a few sizes and counts, then adding
 * them to a fresh Mesh that is returned by value. Most builders hand their triangles to AddFacing
 * or AddOutward, which settle the winding from a direction or a centre point; Disc and Annulus fix
 * the winding by hand. Prism also needs its outline cut into triangles, so it goes through
 * Triangulate, which tries the shortest-chord search first and falls back to ear clipping. The
 * functions share no mutable state, so calls can come in any order.
 */
#include "frontend/render/MeshShapes.h"

#include <algorithm>
#include <cmath>

namespace frontend::shapes {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

constexpr float kPi = 3.14159265f;

// Adds the triangle wound so its normal points along `facing`; the builders below then
// need not care about the order in which they produce corners.
void AddFacing(Mesh& mesh, const Vec3& a, const Vec3& b, const Vec3& c, const Color& color,
               const Vec3& facing) {
    // The cross product is the normal that the order a, b, c would give; if it points against
    // `facing`, swapping b and c flips it. For a = (0,0,0), b = (1,0,0), c = (0,0,1) it is
    // (0,-1,0), so a facing of +Y stores a, c, b.
    if (glm::dot(glm::cross(b - a, c - a), facing) < 0.0f) {
        mesh.AddTriangle(a, c, b, color);
    } else {
        mesh.AddTriangle(a, b, c, color);
    }
}

// Takes the direction from `centre` to the triangle's centroid as the facing. That holds as long
// as `centre` lies on the inner side of the triangle's plane, so a hollow or bent shape needs a
// centre local to each face.
void AddOutward(Mesh& mesh, const Vec3& a, const Vec3& b, const Vec3& c, const Color& color,
                const Vec3& centre) {
    AddFacing(mesh, a, b, c, color, (a + b + c) / 3.0f - centre);
}

// Shoelace sum: positive for a counter-clockwise outline, negative for a clockwise one. The unit
// square (0,0), (1,0), (1,1), (0,1) sums to 2 and gives 1. An empty outline gives 0.
float SignedArea(const std::vector<Vec2>& p) {
    float area = 0.0f;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2& a = p[i];
        const Vec2& b = p[(i + 1) % p.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a,
// zero when the three are in line.
float Cross(const Vec2& o, const Vec2& a, const Vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Expects a, b, c counter-clockwise. Points on the border count as inside, so a corner that merely
// touches a candidate ear also blocks it.
bool InTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

// Ear clipping: any outline, but a convex one comes out as a fan from one corner, long
// slivers that a tiled rasteriser pays for in every tile they cross.
std::vector<int> EarClip(const std::vector<Vec2>& polygon) {
    std::vector<int> result;
    std::vector<int> idx(polygon.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<int>(i);
    // The corner tests below assume counter-clockwise order. Reversing the index list instead of
    // the points keeps the results valid as indices into the caller's polygon.
    if (SignedArea(polygon) < 0.0f) std::reverse(idx.begin(), idx.end());
    // Each pass removes a corner or leaves the loop, so this bound is a backstop and not the
    // normal way out.
    size_t guard = idx.size() * idx.size() + 8;
    while (idx.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            const int ia = idx[(i + idx.size() - 1) % idx.size()];
            const int ib = idx[i];
            const int ic = idx[(i + 1) % idx.size()];
            const Vec2& a = polygon[ia];
            const Vec2& b = polygon[ib];
            const Vec2& c = polygon[ic];
            // Corners in line with their neighbours are skipped here too, since they would give a
            // triangle without area.
            if (Cross(a, b, c) <= 0.0f) continue;  // reflex corner
            bool empty = true;
            for (int other : idx) {
                if (other == ia || other == ib || other == ic) continue;
                if (InTriangle(polygon[other], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            result.insert(result.end(), {ia, ib, ic});
            // Removing ib leaves a smaller polygon with the edge ia to ic. The scan then starts
            // over, because the positions and neighbours have shifted.
            idx.erase(idx.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // self-intersecting outline: keep what was found
    }
    // The last three corners form the final triangle: five corners give two clipped ears plus this
    // one. With fewer than three corners the result stays empty.
    if (idx.size() == 3) result.insert(result.end(), {idx[0], idx[1], idx[2]});
    return result;
}

// Whether the chord from corner i to corner j of a counter-clockwise outline runs
// inside it: it leaves i into the polygon's inside and crosses no edge.
bool InsideChord(const std::vector<Vec2>& p, size_t i, size_t j) {
    const size_t n = p.size();
    const Vec2& a = p[i];
    const Vec2& b = p[j];
    const Vec2& prev = p[(i + n - 1) % n];
    const Vec2& next = p[(i + 1) % n];
    // At a convex corner the chord must leave strictly between both edges. At a reflex corner the
    // inside is the larger part, so it is easier to reject just the outer wedge, its borders
    // included.
    const bool convex = Cross(prev, a, next) >= 0.0f;
    const bool inCone = convex ? Cross(a, next, b) > 0.0f && Cross(a, b, prev) > 0.0f
                               : !(Cross(a, next, b) <= 0.0f && Cross(a, b, prev) <= 0.0f);
    if (!inCone) return false;
    for (size_t k = 0; k < n; ++k) {
        const size_t l = (k + 1) % n;
        // Edges that share an end with the chord meet it there anyway, so they are left out of the
        // crossing test; the cone test deals with the direction at corner i.
        if (k == i || k == j || l == i || l == j) continue;
        const Vec2& c = p[k];
        const Vec2& d = p[l];
        const float d1 = Cross(a, b, c), d2 = Cross(a, b, d);
        const float d3 = Cross(c, d, a), d4 = Cross(c, d, b);
        if (((d1 > 0.0f) != (d2 > 0.0f)) && ((d3 > 0.0f) != (d4 > 0.0f))) return false;
        // A corner lying on the chord splits the outline there: not a clean chord.
        if (d1 == 0.0f && glm::dot(c - a, c - b) < 0.0f) return false;
    }
    return true;
}

// The triangulation whose inner edges are shortest in sum (dynamic programming over
// the outline's chords): fat triangles inside, small ones along the edge. Empty when
// the outline is too large to be worth it or has no clean triangulation.
std::vector<int> ShortestTriangulation(const std::vector<Vec2>& polygon) {
    const size_t n = polygon.size();
    // A triangle has nothing to choose, and the upper limit bounds both the n * n tables and the
    // search, whose time grows with the cube of n.
    if (n < 4 || n > 256) return {};
    std::vector<int> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = static_cast<int>(i);
    if (SignedArea(polygon) < 0.0f) std::reverse(order.begin(), order.end());
    std::vector<Vec2> p(n);
    // p is the outline in counter-clockwise order; order[] leads from a position in p back to the
    // caller's index.
    for (size_t i = 0; i < n; ++i) p[i] = polygon[static_cast<size_t>(order[i])];
    // usable[i * n + j]: an outline edge or a chord inside.
    std::vector<char> usable(n * n, 0);
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            const bool edge = j == i + 1 || (i == 0 && j == n - 1);
            // InsideChord checks the cone at its first corner only, so both directions are asked.
            // Only entries with i < j are filled in.
            usable[i * n + j] = edge || (InsideChord(p, i, j) && InsideChord(p, j, i));
        }
    }
    constexpr float kNone = 1e30f;
    std::vector<float> cost(n * n, kNone);
    std::vector<int> split(n * n, -1);
    // Neighbouring corners enclose nothing to triangulate; these zeros are the base that wider
    // spans build on.
    for (size_t i = 0; i + 1 < n; ++i) cost[i * n + i + 1] = 0.0f;
    // cost[i * n + j] is the best sum for the part of the outline from i to j. Going by growing
    // span ensures that both halves of every split are already settled.
    for (size_t span = 2; span < n; ++span) {
        for (size_t i = 0; i + span < n; ++i) {
            const size_t j = i + span;
            // The entry keeps kNone, which stops any wider span from using this chord.
            if (!usable[i * n + j]) continue;
            float best = kNone;
            int at = -1;
            for (size_t k = i + 1; k < j; ++k) {
                const float left = cost[i * n + k], right = cost[k * n + j];
                if (left >= kNone || right >= kNone) continue;
                if (Cross(p[i], p[k], p[j]) <= 0.0f) continue;  // flat or inside out
                // Outline edges are counted as well, but each one except the closing edge enters
                // exactly once, so they do not affect the choice. For (0,0), (4,0), (5,1), (1,1),
                // splitting at k = 1 costs about 12.58 and at k = 2 about 14.51; the difference is
                // that of the diagonals, 3.16 against 5.10.
                const float c = left + right + glm::length(p[k] - p[i]) + glm::length(p[j] - p[k]);
                if (c < best) {
                    best = c;
                    at = static_cast<int>(k);
                }
            }
            cost[i * n + j] = best;
            split[i * n + j] = at;
        }
    }
    // This is row 0, column n - 1, the whole outline. Without a split there, the caller has to use
    // another method.
    if (split[n - 1] < 0) return {};
    std::vector<int> result;
    result.reserve((n - 2) * 3);
    // Walks the recorded splits with an explicit stack: each range gives one triangle and two
    // smaller ranges, until only outline edges remain. n corners yield n - 2 triangles.
    std::vector<std::pair<size_t, size_t>> todo = {{0, n - 1}};
    while (!todo.empty()) {
        const auto [i, j] = todo.back();
        todo.pop_back();
        if (j <= i + 1) continue;
        const auto k = static_cast<size_t>(split[i * n + j]);
        result.insert(result.end(), {order[i], order[k], order[j]});
        todo.push_back({i, k});
        todo.push_back({k, j});
    }
    return result;
}

}  // namespace

Mesh Box(const Vec3& size, const Color& color) {
    Mesh mesh;
    const Vec3 h = size * 0.5f;
    const Vec3 c[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                       {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
    // Each row goes around its face, so corners 0 and 2 of the row are the diagonal that both
    // triangles share. The direction of the rows does not matter, as AddOutward turns them.
    const int faces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4},
                             {3, 2, 6, 7}, {0, 3, 7, 4}, {1, 2, 6, 5}};
    for (const auto& f : faces) {
        AddOutward(mesh, c[f[0]], c[f[1]], c[f[2]], color, Vec3(0.0f));
        AddOutward(mesh, c[f[0]], c[f[2]], c[f[3]], color, Vec3(0.0f));
    }
    return mesh;
}

Mesh Sphere(float radius, int segments, int rings, const Color& color) {
    Mesh mesh;
    // Ring 0 is the +Y pole and ring `rings` the -Y pole. Segment `segments` comes back to the
    // angle of segment 0, which closes the surface.
    auto point = [&](int ring, int seg) {
        const float phi = kPi * static_cast<float>(ring) / static_cast<float>(rings);
        const float theta = 2.0f * kPi * static_cast<float>(seg) / static_cast<float>(segments);
        return Vec3(std::sin(phi) * std::cos(theta), std::cos(phi),
                    std::sin(phi) * std::sin(theta)) *
               radius;
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const Vec3 a = point(r, s);
            const Vec3 b = point(r + 1, s);
            const Vec3 c = point(r + 1, s + 1);
            const Vec3 d = point(r, s + 1);
            // At the first ring a and d coincide in the pole, and at the last ring b and c do, so
            // one triangle of each such quad has no area and is dropped. With 8 segments and 4
            // rings that leaves 48 triangles.
            if (r != 0) AddOutward(mesh, a, b, d, color, Vec3(0.0f));
            if (r != rings - 1) AddOutward(mesh, b, c, d, color, Vec3(0.0f));
        }
    }
    return mesh;
}

Mesh IcoSphere(float radius, int subdivisions, const Color& color) {
    // The golden ratio, about 1.618, makes all edges of the icosahedron below equally long:
    // (-1,t,0) to (1,t,0) measures 2, as does every other edge.
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<Vec3> v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                           {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                           {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    struct Tri {
        Vec3 a, b, c;
    };
    const int faces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                              {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                              {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                              {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    std::vector<Tri> tris;
    for (const auto& f : faces) {
        tris.push_back({glm::normalize(v[f[0]]), glm::normalize(v[f[1]]), glm::normalize(v[f[2]])});
    }
    for (int s = 0; s < subdivisions; ++s) {
        std::vector<Tri> next;
        for (const Tri& tr : tris) {
            // Edge midpoints lie below the sphere, so they are pushed back out to unit length
            // before the next round splits them. The count grows fourfold per round: 2
            // subdivisions make 20 * 16 = 320 triangles.
            const Vec3 ab = glm::normalize(tr.a + tr.b);
            const Vec3 bc = glm::normalize(tr.b + tr.c);
            const Vec3 ca = glm::normalize(tr.c + tr.a);
            next.insert(next.end(), {{tr.a, ab, ca}, {ab, tr.b, bc}, {ca, bc, tr.c}, {ab, bc, ca}});
        }
        tris.swap(next);
    }
    Mesh mesh;
    // The radius comes in last because the subdivision above works on the unit sphere.
    for (const Tri& tr : tris)
        AddOutward(mesh, tr.a * radius, tr.b * radius, tr.c * radius, color, Vec3(0.0f));
    return mesh;
}

Mesh Cylinder(float bottomRadius, float topRadius, float height, int segments, const Color& color,
              bool caps) {
    Mesh mesh;
    for (int s = 0; s < segments; ++s) {
        const float t0 = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        const float t1 = 2.0f * kPi * static_cast<float>(s + 1) / static_cast<float>(segments);
        const Vec3 d0(std::cos(t0), 0.0f, std::sin(t0));
        const Vec3 d1(std::cos(t1), 0.0f, std::sin(t1));
        const Vec3 b0 = d0 * bottomRadius;
        const Vec3 b1 = d1 * bottomRadius;
        const Vec3 u0 = d0 * topRadius + Vec3(0.0f, height, 0.0f);
        const Vec3 u1 = d1 * topRadius + Vec3(0.0f, height, 0.0f);
        // Points outwards through the middle of the strip. It ignores the slope of the wall, which
        // is enough to pick a winding. It needs at least 3 segments, since with 2 the directions
        // cancel out.
        const Vec3 side = d0 + d1;
        AddFacing(mesh, b0, b1, u1, color, side);
        // For a cone u0 and u1 meet at the tip, so the first triangle already covers the strip.
        if (topRadius > 0.0f) AddFacing(mesh, b0, u1, u0, color, side);
        if (caps) {
            if (bottomRadius > 0.0f) AddFacing(mesh, Vec3(0.0f), b0, b1, color, Vec3(0, -1, 0));
            if (topRadius > 0.0f) {
                AddFacing(mesh, Vec3(0.0f, height, 0.0f), u0, u1, color, Vec3(0, 1, 0));
            }
        }
    }
    return mesh;
}

Mesh Torus(float radius, float tube, int segments, int sides, const Color& color, float arc) {
    Mesh mesh;
    // Gives a unit direction; the callers scale it by the radius. An arc short of a full turn
    // leaves the two ends of the tube open.
    auto ringCentre = [&](int seg) {
        const float t = arc * static_cast<float>(seg) / static_cast<float>(segments);
        return Vec3(std::cos(t), 0.0f, std::sin(t));
    };
    auto point = [&](int seg, int side) {
        const Vec3 dir = ringCentre(seg);
        const float p = 2.0f * kPi * static_cast<float>(side) / static_cast<float>(sides);
        return dir * (radius + tube * std::cos(p)) + Vec3(0.0f, tube * std::sin(p), 0.0f);
    };
    for (int s = 0; s < segments; ++s) {
        for (int k = 0; k < sides; ++k) {
            const Vec3 a = point(s, k);
            const Vec3 b = point(s + 1, k);
            const Vec3 c = point(s + 1, k + 1);
            const Vec3 d = point(s, k + 1);
            // The middle of this piece of tube, not of the whole ring: measured from the origin,
            // the faces around the hole would be turned inwards.
            const Vec3 centre = (ringCentre(s) + ringCentre(s + 1)) * 0.5f * radius;
            AddOutward(mesh, a, b, c, color, centre);
            AddOutward(mesh, a, c, d, color, centre);
        }
    }
    return mesh;
}

Mesh Disc(float radius, int segments, const Color& centre, const Color& rim) {
    Mesh mesh;
    for (int s = 0; s < segments; ++s) {
        const float t0 = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        const float t1 = 2.0f * kPi * static_cast<float>(s + 1) / static_cast<float>(segments);
        const Vec3 a(std::cos(t0) * radius, 0.0f, std::sin(t0) * radius);
        const Vec3 b(std::cos(t1) * radius, 0.0f, std::sin(t1) * radius);
        // b comes before a to face +Y: with 4 segments and radius 1 the first pair is a = (1,0,0),
        // b = (0,0,1), and b x a = (0,1,0).
        mesh.AddTriangle(Vec3(0.0f), b, a, centre, rim, rim);
    }
    return mesh;
}

Mesh Annulus(float inner, float outer, int segments, float arc, const Color& start,
             const Color& end) {
    Mesh mesh;
    for (int s = 0; s < segments; ++s) {
        // The same fraction drives angle and colour, so the last segment ends exactly on `end`. On
        // a full turn the two colours meet at +X.
        const float f0 = static_cast<float>(s) / static_cast<float>(segments);
        const float f1 = static_cast<float>(s + 1) / static_cast<float>(segments);
        const Vec3 d0(std::cos(arc * f0), 0.0f, std::sin(arc * f0));
        const Vec3 d1(std::cos(arc * f1), 0.0f, std::sin(arc * f1));
        const Color c0 = glm::mix(start, end, f0);
        const Color c1 = glm::mix(start, end, f1);
        // Wound for +Y (x, z turning from +X towards +Z is clockwise seen from above).
        mesh.AddTriangle(d0 * inner, d1 * outer, d0 * outer, c0, c1, c0);
        mesh.AddTriangle(d0 * inner, d1 * inner, d1 * outer, c0, c1, c1);
    }
    return mesh;
}

// The first method returns nothing for a triangle, for more than 256 corners or when no clean
// split exists; ear clipping then takes over. Both return indices into `polygon` and accept either
// winding.
std::vector<int> Triangulate(const std::vector<Vec2>& polygon) {
    std::vector<int> shortest = ShortestTriangulation(polygon);
    return shortest.empty() ? EarClip(polygon) : shortest;
}

Mesh Prism(const std::vector<Vec2>& outline, float bottomY, float topY, const Color& top,
           const Color& side, bool bottomCap, bool topCap) {
    Mesh mesh;
    // Fewer than three corners enclose no area, so the result is an empty mesh.
    if (outline.size() < 3) return mesh;
    const std::vector<int> tris = Triangulate(outline);
    // The outline's second coordinate becomes z. This mirrors the winding as seen from above, so
    // the caps name their facing explicitly.
    auto at = [&](int i, float y) { return Vec3(outline[i].x, y, outline[i].y); };
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        if (topCap) {
            AddFacing(mesh, at(tris[i], topY), at(tris[i + 1], topY), at(tris[i + 2], topY), top,
                      Vec3(0, 1, 0));
        }
        if (bottomCap) {
            AddFacing(mesh, at(tris[i], bottomY), at(tris[i + 1], bottomY),
                      at(tris[i + 2], bottomY), top, Vec3(0, -1, 0));
        }
    }
    // Side faces point away from the polygon's inside: with counter-clockwise x/z
    // order the outward normal of edge (a, b) is (dz, -dx).
    const float orient = SignedArea(outline) >= 0.0f ? 1.0f : -1.0f;
    for (size_t i = 0; i < outline.size(); ++i) {
        const int a = static_cast<int>(i);
        const int b = static_cast<int>((i + 1) % outline.size());
        const Vec2 e = outline[b] - outline[a];
        // For a counter-clockwise outline with edge (0,0) to (1,0), the inside lies towards +z and
        // this gives (0,0,-1). `orient` flips it for clockwise outlines.
        const Vec3 out = Vec3(e.y, 0.0f, -e.x) * orient;
        AddFacing(mesh, at(a, bottomY), at(b, bottomY), at(b, topY), side, out);
        AddFacing(mesh, at(a, bottomY), at(b, topY), at(a, topY), side, out);
    }
    return mesh;
}

Mesh Star(int points, float outer, float inner, float depth, const Color& color) {
    Mesh mesh;
    const int n = points * 2;
    auto corner = [&](int i, float z) {
        // Starts at a quarter turn so that the first tip points to +Y. Even corners are tips and
        // odd ones notches; n is even, so corner n matches corner 0.
        const float t = kPi * 0.5f + 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
        const float r = (i % 2 == 0) ? outer : inner;
        return Vec3(std::cos(t) * r, std::sin(t) * r, z);
    };
    const Vec3 front(0.0f, 0.0f, depth * 0.5f);
    const Vec3 back(0.0f, 0.0f, -depth * 0.5f);
    for (int i = 0; i < n; ++i) {
        // The centre stands out a little so the faces catch light differently.
        AddFacing(mesh, front * 1.6f, corner(i, 0.0f), corner(i + 1, 0.0f), color,
                  (corner(i, 0.0f) + corner(i + 1, 0.0f)) * 0.5f + front * 4.0f);
        // Front and back share the rim at z = 0, which closes the body without side walls. At
        // depth 1 the two centres sit at z = 0.8 and -0.8; 5 points make 20 triangles.
        AddFacing(mesh, back * 1.6f, corner(i, 0.0f), corner(i + 1, 0.0f), color,
                  (corner(i, 0.0f) + corner(i + 1, 0.0f)) * 0.5f + back * 4.0f);
    }
    return mesh;
}

}  // namespace frontend::shapes
