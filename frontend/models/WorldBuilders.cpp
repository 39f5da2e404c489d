#include "frontend/models/WorldBuilders.h"

#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "frontend/render/MeshShapes.h"

namespace frontend {
namespace {

using engine::Color;
using engine::Mat4;
using engine::Vec2;
using engine::Vec3;

constexpr float kTau = 6.2831853f;
// How far past its own width a shore band may reach out at a sharp corner (metres).
constexpr float kCornerReach = 0.6f;

std::vector<Vec2> Grown(const std::vector<Vec2>& outline, float factor, float extra) {
    Vec2 centre(0.0f);
    for (const Vec2& p : outline) centre += p;
    centre /= static_cast<float>(std::max<size_t>(outline.size(), 1));
    std::vector<Vec2> out;
    out.reserve(outline.size());
    for (const Vec2& p : outline) {
        const Vec2 d = p - centre;
        const float len = glm::length(d);
        out.push_back(centre + d * factor + (len > 1e-5f ? d / len * extra : Vec2(0.0f)));
    }
    return out;
}

Vec2 Extent(const std::vector<Vec2>& outline, Vec2& centre) {
    Vec2 lo(1e9f), hi(-1e9f);
    for (const Vec2& p : outline) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    centre = (lo + hi) * 0.5f;
    return hi - lo;
}

}  // namespace

namespace {

// The flat band between an outline and a grown copy of it at height y, facing up: the
// visible rim of a lower layer, whose hidden inside is then never drawn.
void AddRim(Mesh& m, const std::vector<Vec2>& inner, const std::vector<Vec2>& outer, float y,
            const Color& color) {
    const size_t n = inner.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        const Vec3 a(inner[i].x, y, inner[i].y);
        const Vec3 b(inner[j].x, y, inner[j].y);
        const Vec3 c(outer[j].x, y, outer[j].y);
        const Vec3 d(outer[i].x, y, outer[i].y);
        for (const auto& tri : {std::array<Vec3, 3>{a, b, c}, std::array<Vec3, 3>{a, c, d}}) {
            if (glm::cross(tri[1] - tri[0], tri[2] - tri[0]).y >= 0.0f) {
                m.AddTriangle(tri[0], tri[1], tri[2], color);
            } else {
                m.AddTriangle(tri[0], tri[2], tri[1], color);
            }
        }
    }
}

}  // namespace

Mesh BuildGround(const std::vector<Vec2>& outline, float thickness) {
    const Color grass(0.5f, 0.76f, 0.4f, 1.0f);
    const Color grassEdge(0.42f, 0.66f, 0.33f, 1.0f);
    const Color sand(0.93f, 0.84f, 0.6f, 1.0f);
    const Color earth(0.55f, 0.4f, 0.28f, 1.0f);
    Mesh m = shapes::Prism(outline, -0.12f, 0.0f, grass, grassEdge);
    // The sand bank and the earth below are only their rims and sides: their insides lie
    // under the grass, and filling them would cost a screen of pixels each.
    const std::vector<Vec2> bank = Grown(outline, 1.0f, 0.35f);
    const std::vector<Vec2> base = Grown(outline, 1.0f, 0.45f);
    AddRim(m, outline, bank, -0.12f, sand);
    m.Append(shapes::Prism(bank, -0.32f, -0.12f, sand, sand, false, false));
    AddRim(m, bank, base, -0.32f, earth);
    m.Append(shapes::Prism(base, -thickness, -0.32f, earth, earth, false, false));
    return m;
}

namespace {

bool Inside(const Vec2& p, const std::vector<Vec2>& polygon) {
    bool in = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vec2& a = polygon[i];
        const Vec2& b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

// Every point about as far from the middle as the others: a circle's outline.
bool Round(const std::vector<Vec2>& outline) {
    Vec2 centre(0.0f);
    for (const Vec2& p : outline) centre += p;
    centre /= static_cast<float>(outline.size());
    float lo = 1e9f, hi = 0.0f;
    for (const Vec2& p : outline) {
        lo = std::min(lo, glm::length(p - centre));
        hi = std::max(hi, glm::length(p - centre));
    }
    return hi > 0.0f && hi - lo < 0.02f * hi;
}

}  // namespace

Mesh BuildShores(const std::vector<std::vector<Vec2>>& grounds) {
    Mesh m;
    // Bands out from each outline's open edges, sloping gently down from the water line:
    // where the bands of two pieces overlap, the one nearer its own shore is on top.
    struct Band {
        float out;  // metres past the outline
        float y;
        Color color;
    };
    // Narrow enough to cost little fill: every pixel of it is one more to shade.
    // Few and wide triangles too: a software rasteriser pays for every triangle in
    // every tile it touches, and long slivers touch many.
    const Band bands[] = {{0.3f, -0.2f, Color(1.0f, 1.0f, 1.0f, 0.95f)},
                          {0.6f, -0.22f, Color(0.6f, 0.9f, 0.94f, 0.6f)},
                          {1.7f, -0.27f, Color(0.42f, 0.77f, 0.89f, 0.0f)}};
    for (size_t g = 0; g < grounds.size(); ++g) {
        // A round island's outline, every other point: the chords stay well under the
        // sand bank (which reaches 0.35 m out) for any island this game has.
        std::vector<Vec2> outline = grounds[g];
        if (outline.size() > 24 && Round(outline)) {
            std::vector<Vec2> fewer;
            for (size_t i = 0; i < outline.size(); i += 2) fewer.push_back(outline[i]);
            outline = std::move(fewer);
        }
        const size_t n = outline.size();
        if (n < 3) continue;
        float area = 0.0f;
        for (size_t i = 0; i < n; ++i)
            area += outline[i].x * outline[(i + 1) % n].y - outline[(i + 1) % n].x * outline[i].y;
        const float side = area >= 0.0f ? 1.0f : -1.0f;
        // Outward normal of each edge, and whether water lies past it: an edge against
        // another piece (the seams of a ring's wedges) has no shore.
        std::vector<Vec2> normal(n);
        std::vector<bool> open(n);
        for (size_t i = 0; i < n; ++i) {
            const Vec2 e = outline[(i + 1) % n] - outline[i];
            const float len = glm::length(e);
            normal[i] = len > 1e-6f ? Vec2(e.y, -e.x) * (side / len) : Vec2(0.0f);
            const Vec2 past = (outline[i] + outline[(i + 1) % n]) * 0.5f + normal[i] * 0.05f;
            open[i] = len > 1e-6f;
            for (size_t o = 0; o < grounds.size() && open[i]; ++o)
                if (o != g && grounds[o].size() >= 3 && Inside(past, grounds[o])) open[i] = false;
        }
        // At a corner between two shores the bands keep their distance from both (a
        // mitre); where a shore meets a seam they run on along the seam's line, which is
        // where the neighbour's bands start.
        std::vector<Vec2> mitre(n);
        for (size_t i = 0; i < n; ++i) {
            const size_t prev = (i + n - 1) % n;
            const size_t next = (i + 1) % n;
            Vec2 dir(0.0f);
            Vec2 along(0.0f);  // the normal of the shore the distance is kept from
            if (open[prev] && open[i]) {
                dir = normal[prev] + normal[i];
                along = normal[i];
            } else if (open[i]) {
                dir = outline[i] - outline[prev];  // the seam before, carried on
                along = normal[i];
            } else if (open[prev]) {
                dir = outline[i] - outline[next];  // the seam after, carried back
                along = normal[prev];
            } else {
                continue;
            }
            const float len = glm::length(dir);
            dir = len > 1e-5f ? dir / len : along;
            mitre[i] = dir / std::max(glm::dot(dir, along), 0.35f);
        }
        for (size_t i = 0; i < n; ++i) {
            if (!open[i]) continue;
            const size_t j = (i + 1) % n;
            for (size_t b = 0; b + 1 < std::size(bands); ++b) {
                auto at = [&](size_t k, const Band& band) {
                    // A sharp corner's mitre reaches far out: keep the wide outer band
                    // from shooting spikes across a pool and over its neighbours, each
                    // more pixels to fill twice, while the narrow inner ones still
                    // cover the bank's corners.
                    Vec2 offset = mitre[k] * band.out;
                    const float reach = band.out + kCornerReach;
                    const float len = glm::length(offset);
                    if (len > reach) offset *= reach / len;
                    const Vec2 p = outline[k] + offset;
                    return Vec3(p.x, band.y, p.y);
                };
                const Vec3 a = at(i, bands[b]);
                const Vec3 c = at(j, bands[b]);
                const Vec3 d = at(j, bands[b + 1]);
                const Vec3 e = at(i, bands[b + 1]);
                const Color& ci = bands[b].color;
                const Color& co = bands[b + 1].color;
                // Facing up whichever way the outline winds.
                if (glm::cross(c - a, d - a).y >= 0.0f) {
                    m.AddTriangle(a, c, d, ci, ci, co);
                    m.AddTriangle(a, d, e, ci, co, co);
                } else {
                    m.AddTriangle(a, d, c, ci, co, ci);
                    m.AddTriangle(a, e, d, ci, co, co);
                }
            }
        }
    }
    return m;
}

Color OpenWaterColor() {
    return Color(0.3f, 0.62f, 0.8f, 1.0f);
}

Mesh BuildWater(const std::vector<Vec2>& outline) {
    if (!outline.empty()) {
        return shapes::Prism(outline, -0.5f, -0.25f, Color(0.3f, 0.66f, 0.84f, 1.0f),
                             Color(0.25f, 0.55f, 0.75f, 1.0f));
    }
    Mesh m =
        shapes::Disc(80.0f, 48, Color(0.36f, 0.72f, 0.88f, 1.0f), Color(0.3f, 0.6f, 0.82f, 1.0f));
    Mesh out;
    out.Append(m, glm::translate(Mat4(1.0f), Vec3(0.0f, -0.25f, 0.0f)));
    return out;
}

Mesh BuildObstacle(const std::vector<Vec2>& outline, float height, const std::string& look) {
    Mesh m;
    Vec2 c;
    const Vec2 size = Extent(outline, c);
    if (look == "Bush") {
        const Color leaf(0.3f, 0.6f, 0.28f, 1.0f);
        m.Append(shapes::Prism(outline, 0.0f, height * 0.3f, leaf, leaf));
        const int n = 3 + static_cast<int>(std::max(size.x, size.y));
        for (int i = 0; i < n; ++i) {
            const float a = kTau * static_cast<float>(i) / static_cast<float>(n);
            const float r = 0.25f * std::min(size.x, size.y);
            const float s = 0.35f * std::min(size.x, size.y) * (0.8f + 0.2f * std::sin(a * 3.0f));
            const Color shade = (i % 2 == 0) ? leaf : Color(0.36f, 0.68f, 0.3f, 1.0f);
            m.Append(shapes::Sphere(s, 8, 5, shade),
                     glm::translate(Mat4(1.0f), Vec3(c.x + std::cos(a) * r, height * 0.55f,
                                                     c.y + std::sin(a) * r)));
        }
        m.Append(
            shapes::Sphere(0.4f * std::min(size.x, size.y), 8, 5, Color(0.4f, 0.72f, 0.34f, 1.0f)),
            glm::translate(Mat4(1.0f), Vec3(c.x, height * 0.75f, c.y)));
        return m;
    }
    if (look == "Log") {
        const Color bark(0.52f, 0.35f, 0.22f, 1.0f);
        const Color ring(0.85f, 0.7f, 0.48f, 1.0f);
        const bool alongX = size.x >= size.y;
        const float len = alongX ? size.x : size.y;
        const float r = std::min(height * 0.5f, (alongX ? size.y : size.x) * 0.5f);
        const Mat4 lie =
            glm::translate(Mat4(1.0f), Vec3(c.x, r, c.y)) *
            glm::rotate(Mat4(1.0f), glm::radians(90.0f), alongX ? Vec3(0, 0, 1) : Vec3(1, 0, 0)) *
            glm::translate(Mat4(1.0f), Vec3(0.0f, -len * 0.5f, 0.0f));
        m.Append(shapes::Cylinder(r, r, len, 9, bark, false), lie);
        m.Append(shapes::Cylinder(r * 0.98f, r * 0.98f, len + 0.02f, 9, ring, true),
                 lie * glm::translate(Mat4(1.0f), Vec3(0.0f, -0.01f, 0.0f)) *
                     glm::scale(Mat4(1.0f), Vec3(0.92f, 1.0f, 0.92f)));
        return m;
    }
    if (look == "LilyPad") {
        // A floating leaf with a wedge cut out, sometimes with a flower; it lies on the
        // water, so the outline only gives its place and size.
        const float r = 0.5f * std::min(size.x, size.y);
        std::vector<Vec2> leaf;
        const int n = 14;
        for (int i = 0; i <= n; ++i) {
            const float a =
                glm::radians(25.0f) + (kTau - glm::radians(50.0f)) * static_cast<float>(i) / n;
            leaf.push_back(c + Vec2(std::cos(a), std::sin(a)) * r);
        }
        leaf.push_back(c);
        m.Append(shapes::Prism(leaf, -0.24f, -0.2f, Color(0.38f, 0.68f, 0.32f, 1.0f),
                               Color(0.3f, 0.55f, 0.26f, 1.0f)));
        if (height > 0.0f) {
            for (int i = 0; i < 6; ++i) {
                const float a = kTau * static_cast<float>(i) / 6.0f;
                m.Append(shapes::Sphere(0.5f, 6, 3, Color(1.0f, 0.7f, 0.82f, 1.0f)),
                         glm::translate(Mat4(1.0f), Vec3(c.x + std::cos(a) * 0.12f, -0.12f,
                                                         c.y + std::sin(a) * 0.12f)) *
                             glm::rotate(Mat4(1.0f), -a, Vec3(0, 1, 0)) *
                             glm::scale(Mat4(1.0f), Vec3(0.22f, 0.1f, 0.12f)));
            }
            m.Append(shapes::Sphere(0.06f, 6, 4, Color(1.0f, 0.85f, 0.3f, 1.0f)),
                     glm::translate(Mat4(1.0f), Vec3(c.x, -0.08f, c.y)));
        }
        return m;
    }
    if (look == "Reeds") {
        // A clump of cattails: thin stalks of differing height with brown heads.
        const int n = 5 + static_cast<int>(size.x * 2.0f);
        for (int i = 0; i < n; ++i) {
            const float a = kTau * static_cast<float>(i) * 0.618f;
            const float d = 0.35f * std::min(size.x, size.y) *
                            std::sqrt(static_cast<float>(i + 1) / static_cast<float>(n));
            const float h = height * (0.7f + 0.3f * std::sin(static_cast<float>(i) * 2.3f));
            const Vec3 base(c.x + std::cos(a) * d, -0.2f, c.y + std::sin(a) * d);
            const Mat4 lean =
                glm::translate(Mat4(1.0f), base) *
                glm::rotate(Mat4(1.0f), glm::radians(8.0f * std::sin(a * 3.0f)), Vec3(1, 0, 0.3f));
            m.Append(shapes::Cylinder(0.03f, 0.02f, h, 5, Color(0.42f, 0.62f, 0.3f, 1.0f)), lean);
            m.Append(shapes::Cylinder(0.06f, 0.06f, 0.22f, 6, Color(0.5f, 0.33f, 0.2f, 1.0f)),
                     lean * glm::translate(Mat4(1.0f), Vec3(0.0f, h * 0.8f, 0.0f)));
        }
        return m;
    }
    if (look == "Stump") {
        const float r = 0.5f * std::min(size.x, size.y);
        m.Append(shapes::Cylinder(r * 1.1f, r, height, 9, Color(0.5f, 0.34f, 0.22f, 1.0f), false),
                 glm::translate(Mat4(1.0f), Vec3(c.x, 0.0f, c.y)));
        m.Append(
            shapes::Disc(r, 9, Color(0.86f, 0.72f, 0.5f, 1.0f), Color(0.76f, 0.6f, 0.4f, 1.0f)),
            glm::translate(Mat4(1.0f), Vec3(c.x, height, c.y)));
        return m;
    }
    // Rock: a stepped block, the top a little smaller so it reads as weathered.
    const Color stone(0.62f, 0.63f, 0.66f, 1.0f);
    const Color stoneSide(0.5f, 0.5f, 0.55f, 1.0f);
    m.Append(shapes::Prism(outline, 0.0f, height * 0.7f, stone, stoneSide));
    m.Append(shapes::Prism(Grown(outline, 0.75f, 0.0f), height * 0.7f, height,
                           Color(0.7f, 0.71f, 0.74f, 1.0f), stone));
    return m;
}

Mesh BuildRingEffect() {
    return shapes::Annulus(0.78f, 1.0f, 40, kTau, Color(1.0f), Color(1.0f));
}

Mesh BuildSlashEffect() {
    return shapes::Annulus(0.55f, 1.0f, 24, glm::radians(150.0f), Color(1.0f, 1.0f, 1.0f, 0.0f),
                           Color(1.0f, 1.0f, 1.0f, 1.0f));
}

Mesh BuildShardEffect() {
    return shapes::Box(Vec3(0.16f), Color(1.0f));
}

Mesh BuildPuffEffect() {
    return shapes::Sphere(0.25f, 7, 4, Color(1.0f));
}

Mesh BuildStarEffect() {
    return shapes::Star(5, 0.14f, 0.06f, 0.05f, Color(1.0f));
}

Mesh BuildGlowEffect() {
    Mesh m;
    const int n = 16;
    const Color bottom(1.0f, 1.0f, 1.0f, 0.7f);
    const Color top(1.0f, 1.0f, 1.0f, 0.0f);
    for (int i = 0; i < n; ++i) {
        const float a0 = kTau * static_cast<float>(i) / n;
        const float a1 = kTau * static_cast<float>(i + 1) / n;
        const Vec3 p0(std::cos(a0) * 0.5f, 0.0f, std::sin(a0) * 0.5f);
        const Vec3 p1(std::cos(a1) * 0.5f, 0.0f, std::sin(a1) * 0.5f);
        const Vec3 up(0.0f, 1.2f, 0.0f);
        // Both windings, so the far inside wall shows through the near one.
        m.AddTriangle(p0, p1 + up, p1, bottom, top, bottom);
        m.AddTriangle(p0, p0 + up, p1 + up, bottom, top, top);
        m.AddTriangle(p0, p1, p1 + up, bottom, bottom, top);
        m.AddTriangle(p0, p1 + up, p0 + up, bottom, top, top);
    }
    m.Append(shapes::Disc(0.5f, n, Color(1.0f, 1.0f, 1.0f, 0.6f), Color(1.0f, 1.0f, 1.0f, 0.1f)));
    return m;
}

Mesh BuildShadowDisc() {
    // A dark core that fades out towards the rim: reads as contact with the ground.
    // Twelve sides: the rim fades out, so its corners do not show, and every edge is
    // blocks the rasteriser shades twice.
    Mesh m =
        shapes::Disc(0.6f, 12, Color(0.04f, 0.08f, 0.04f, 0.5f), Color(0.04f, 0.08f, 0.04f, 0.42f));
    m.Append(shapes::Annulus(0.6f, 1.0f, 12, kTau, Color(0.04f, 0.08f, 0.04f, 0.42f),
                             Color(0.04f, 0.08f, 0.04f, 0.42f)));
    // The annulus fades along its arc, not across it: make its outer rim clear.
    auto& v = m.Vertices();
    for (auto& vertex : v)
        if (glm::length(Vec2(vertex.position.x, vertex.position.z)) > 0.99f) vertex.color.a = 0.0f;
    return m;
}

Mesh BuildMarkerRing() {
    Mesh m;
    const Color bright(1.0f, 1.0f, 1.0f, 0.95f);
    const Color edge(0.1f, 0.1f, 0.05f, 0.45f);
    m.Append(shapes::Annulus(0.8f, 1.0f, 40, kTau, bright, bright));
    m.Append(shapes::Annulus(1.0f, 1.1f, 40, kTau, edge, edge));
    // The notch: a small arrow head past the ring at the front (+Z).
    const Vec3 tip(0.0f, 0.0f, 1.45f), left(-0.22f, 0.0f, 1.02f), right(0.22f, 0.0f, 1.02f);
    if (glm::cross(left - tip, right - tip).y >= 0.0f) {
        m.AddTriangle(tip, left, right, bright);
    } else {
        m.AddTriangle(tip, right, left, bright);
    }
    return m;
}

}  // namespace frontend
