#pragma once
// The map's shape as draw items: the island pieces, the open water in the map's colour,
// the obstacles and the decorations. Built once per map (the geometry does not change
// while a match runs).
#include <vector>

#include "frontend/scene/FrameDescription.h"

namespace game {
struct MapGeometry;
struct MapShape;
}  // namespace game

namespace frontend {

// Outline of a circle, rect or polygon piece (x, z), counter-clockwise seen from above;
// a ring gives its outer circle. Empty for a piece that cannot be drawn.
std::vector<engine::Vec2> ShapeOutline(const game::MapShape& shape);

std::vector<DrawItem> BuildMapItems(const game::MapGeometry& geometry);

}  // namespace frontend
