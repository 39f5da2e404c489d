#pragma once
// The map's pieces from polygon outlines, and the unit meshes the effects animate.
#include <string>
#include <vector>

#include "frontend/render/Mesh.h"

namespace frontend {

// The island: grass on top, a sandy bank just under the rim, earth down the sides.
Mesh BuildGround(const std::vector<engine::Vec2>& outline, float thickness);
// Water under and around the island; an empty outline makes a wide round pond.
Mesh BuildWater(const std::vector<engine::Vec2>& outline);
// The water along the shores of the island's pieces, at the water line: foam against
// the bank, then shallow water fading into the open water. Only edges with water past
// them get a shore (not the seams where pieces meet). Vertex alpha says how much of
// the vertex colour lies over the open water's colour (0: open water itself); opaque
// as a whole, and wide enough to hide the island's sides below the water line.
Mesh BuildShores(const std::vector<std::vector<engine::Vec2>>& grounds);
// The colour of open water, which the renderer draws as the background.
engine::Color OpenWaterColor();
// "Rock", "Log", "Bush", "Stump", "LilyPad" (on the water; a height above 0 adds a
// flower), "Reeds" or anything else (a plain block).
Mesh BuildObstacle(const std::vector<engine::Vec2>& outline, float height, const std::string& look);

// Effect pieces, white so a tint colours them; alpha in the vertex colours shapes fades.
Mesh BuildRingEffect();   // flat ring of radius 1 on the XZ plane
Mesh BuildSlashEffect();  // 150 degree arc of radius 1, fading towards its start
Mesh BuildShardEffect();  // one small chunk of a burst
Mesh BuildPuffEffect();   // one dust puff
Mesh BuildStarEffect();   // one stun star
Mesh BuildGlowEffect();   // an open column of radius 0.5, 1.2 high, fading upwards
Mesh BuildShadowDisc();   // soft blob shadow of radius 1
// The ring under the player's frog: radius 1 on the XZ plane, a notch at +Z for the
// way the frog faces, a dark edge outside so it reads on grass and sand alike.
Mesh BuildMarkerRing();

}  // namespace frontend
