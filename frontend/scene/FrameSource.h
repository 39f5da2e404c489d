#pragma once
// What the frontend asks of whatever it shows: the binding to the engine's scene (one
// adapter that walks the scene's objects and canvases), the demo, or a test fixture.
#include "frontend/scene/FrameDescription.h"

namespace frontend {

class FrameSource {
  public:
    virtual ~FrameSource() = default;
    // Describes the current state for a frame of the given size in pixels. `frame` comes
    // in as last frame left it, so a source may keep its vectors' capacity.
    virtual void Describe(FrameDescription& frame, int width, int height) = 0;
};

}  // namespace frontend
