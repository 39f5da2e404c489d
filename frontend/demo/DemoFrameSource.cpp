/*
 * Replaces the caller's frame with one built fresh from the stored time.
 */
#include "frontend/demo/DemoFrameSource.h"

#include "frontend/demo/DemoScene.h"

namespace frontend {

void DemoFrameSource::Describe(FrameDescription& frame, int width, int height) {
    frame = BuildDemoFrame(time_, width, height);
}

}  // namespace frontend
