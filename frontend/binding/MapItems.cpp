/*
 * Turns a match map's geometry into a flat list of draw items: the open water first, then ground,
 * obstacles and decorations. Shapes become point outlines through ShapeOutline, and those with
 * fewer than three points are dropped. Rings are the exception: one with open water in its hole is
 * split into wedges, because an outline has no way to describe a hole.
 */
#include "frontend/binding/MapItems.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frontend/models/WorldBuilders.h"
#include "game/match/MapGeometry.h"

namespace frontend {
namespace {

using engine::Vec2;

constexpr float kTau = 6.2831853f;
// Ground pieces are drawn this deep so their sides reach well under the water.
constexpr float kGroundThickness = 1.2f;

std::vector<Vec2> Circle(Vec2 centre, float radius, int segments) {
    std::vector<Vec2> out;
    // Keeps a missing or huge segment count usable: 0 gives a hexagon and 500 gives 128 points.
    const int n = std::clamp(segments, 6, 128);
    for (int i = 0; i < n; ++i) {
        const float a = kTau * static_cast<float>(i) / static_cast<float>(n);
        out.push_back(centre + Vec2(std::cos(a), std::sin(a)) * radius);
    }
    return out;
}

DrawItem Piece(ModelKind kind, std::string look, std::vector<Vec2> outline, float height) {
    DrawItem d;
    d.kind = kind;
    d.look = std::move(look);
    d.outline = std::move(outline);
    d.height = height;
    // Flat pieces are the common case; BuildMapItems turns shadows back on for obstacles.
    d.castShadow = false;
    return d;
}

// A ring has water inside, which one outline cannot hold: it is drawn as wedges.
void AppendRing(const game::MapShape& s, std::vector<DrawItem>& out) {
    const int n = std::clamp(s.segments, 6, 128);
    for (int i = 0; i < n; ++i) {
        const float a0 = kTau * static_cast<float>(i) / static_cast<float>(n);
        // Wedges overlap a little so no seam of water shows between them.
        const float a1 = kTau * (static_cast<float>(i) + 1.05f) / static_cast<float>(n);
        const Vec2 d0(std::cos(a0), std::sin(a0));
        const Vec2 d1(std::cos(a1), std::sin(a1));
        // Inner and outer corners at the first angle, then outer and inner at the second, so the
        // edges do not cross. With 6 segments a wedge spans 63 degrees instead of 60.
        out.push_back(Piece(ModelKind::Ground, s.surface,
                            {s.center + d0 * s.innerRadius, s.center + d0 * s.outerRadius,
                             s.center + d1 * s.outerRadius, s.center + d1 * s.innerRadius},
                            kGroundThickness));
    }
}

// A ring around a disc of ground (a sandy shore) has no water inside: one outline does.
bool HoleCovered(const game::MapShape& ring, const std::vector<game::MapShape>& ground) {
    // The hole is covered when its farthest edge stays inside one disc: an inner radius of 3 with
    // centres 1 apart needs a disc of at least 4. Several discs that cover it only together do not
    // count.
    for (const game::MapShape& other : ground)
        if (other.shape == "circle" &&
            glm::length(other.center - ring.center) + ring.innerRadius <= other.radius)
            return true;
    return false;
}

// The renderer's obstacle looks for the map's obstacle kinds.
const char* ObstacleLook(const std::string& kind) {
    if (kind == "log") return "Log";
    if (kind == "stump") return "Stump";
    if (kind == "bush") return "Bush";
    return "Rock";  // rock, boulder, pebble and anything new
}

}  // namespace

std::vector<Vec2> ShapeOutline(const game::MapShape& s) {
    if (s.shape == "circle") return Circle(s.center, s.radius, s.segments);
    // Gives the outer edge alone, which is right only once the caller has dealt with the hole.
    if (s.shape == "ring") return Circle(s.center, s.outerRadius, s.segments);
    if (s.shape == "polygon") return s.points;
    if (s.shape == "rect") {
        // Degrees to radians. A positive rotation turns clockwise with y up: at 90 degrees the
        // point (1, 0) goes to (0, -1).
        const float a = s.rotation * kTau / 360.0f;
        const float c = std::cos(a), sn = std::sin(a);
        const Vec2 h = s.size * 0.5f;
        std::vector<Vec2> out;
        for (const Vec2 corner :
             {Vec2(-h.x, -h.y), Vec2(h.x, -h.y), Vec2(h.x, h.y), Vec2(-h.x, h.y)})
            out.push_back(s.center +
                          Vec2(corner.x * c + corner.y * sn, -corner.x * sn + corner.y * c));
        return out;
    }
    // An unknown shape gives no points, which callers here treat as nothing to draw.
    return {};
}

std::vector<DrawItem> BuildMapItems(const game::MapGeometry& g) {
    std::vector<DrawItem> out;
    DrawItem water = Piece(ModelKind::Water, "", {}, 0.0f);
    const engine::Color open = OpenWaterColor();
    // The tint is a ratio to the standard water colour: an equal channel gives 1, half as much
    // gives 0.5. The 0.01 floor prevents a division by zero.
    water.tint = engine::Color(g.water.color.r / std::max(open.r, 0.01f),
                               g.water.color.g / std::max(open.g, 0.01f),
                               g.water.color.b / std::max(open.b, 0.01f), 1.0f);
    out.push_back(water);

    for (const game::MapShape& s : g.ground) {
        // A ring with no hole, or with its hole over ground, falls through and is drawn as a full
        // disc.
        if (s.shape == "ring" && s.innerRadius > 0.0f && !HoleCovered(s, g.ground)) {
            AppendRing(s, out);
            continue;
        }
        std::vector<Vec2> outline = ShapeOutline(s);
        if (outline.size() >= 3)
            out.push_back(
                Piece(ModelKind::Ground, s.surface, std::move(outline), kGroundThickness));
    }
    for (const game::MapShape& s : g.obstacles) {
        std::vector<Vec2> outline = ShapeOutline(s);
        if (outline.size() < 3) continue;
        if (s.kind == "pool") {
            // A patch of water set into the ground, its surface just above the grass.
            DrawItem pool = Piece(ModelKind::Water, "", std::move(outline), 0.0f);
            pool.transform.position.y = 0.265f;
            // Shares the open water's tint, so pools follow the map's water colour.
            pool.tint = water.tint;
            out.push_back(pool);
            continue;
        }
        // A map height of zero still gives a visible obstacle, at least 0.2 tall.
        DrawItem d = Piece(ModelKind::Obstacle, ObstacleLook(s.kind), std::move(outline),
                           std::max(s.height, 0.2f));
        d.castShadow = true;
        out.push_back(d);
    }
    for (const game::MapDecoration& dec : g.decorations) {
        // Radii and most heights below scale with k, so the floor keeps a zero scale from
        // collapsing the outline.
        const float k = std::max(dec.scale, 0.1f);
        const Vec2 at = dec.position;
        const uint32_t sides = 8;
        if (dec.kind == "reed") {
            out.push_back(
                Piece(ModelKind::Obstacle, "Reeds", Circle(at, 0.6f * k, sides), 1.2f * k));
        } else if (dec.kind == "lily") {
            // Every other pad carries a flower.
            const bool flower = static_cast<int>(std::fabs(at.x * 7.0f + at.y * 3.0f)) % 2 == 0;
            // The flower depends on position alone, so a map looks the same each time: (2, 0)
            // gives 14, even, with a flower, while (1, 2) gives 13, without. Height carries the
            // choice.
            out.push_back(Piece(ModelKind::Obstacle, "LilyPad", Circle(at, 0.55f * k, sides),
                                flower ? 0.2f : 0.0f));
        } else if (dec.kind == "flower") {
            out.push_back(
                Piece(ModelKind::Obstacle, "Bush", Circle(at, 0.3f * k, sides), 0.35f * k));
        } else if (dec.kind == "mushroom" || dec.kind == "stump") {
            // Decorations of any other kind are skipped, whereas an unknown obstacle is drawn as a
            // rock.
            out.push_back(
                Piece(ModelKind::Obstacle, "Stump", Circle(at, 0.3f * k, sides), 0.4f * k));
        }
    }
    return out;
}

}  // namespace frontend
