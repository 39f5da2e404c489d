#pragma once
// A hand-made frame that shows off the art without a match: an island, frogs in every
// pose with weapons and crowns, food, effects and a HUD. The demo program and the
// frontend test draw it.
#include "frontend/scene/FrameDescription.h"

namespace frontend {

// `time` in seconds animates poses and effects; width and height place name tags.
FrameDescription BuildDemoFrame(float time, int width, int height);

// Every frog, weapon and food of the catalogue side by side, facing the camera.
FrameDescription BuildGalleryFrame(float time);

// A few frogs in every pose, seen from the front (or from behind, as the game's camera
// mostly sees them), for checking poses and silhouettes.
FrameDescription BuildPosesFrame(float time, bool fromBehind);

}  // namespace frontend
