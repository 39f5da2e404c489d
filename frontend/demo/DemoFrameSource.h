#pragma once
// The demo as a frame source: the hand-made frame, animated by the clock it is given.
#include "frontend/scene/FrameSource.h"

namespace frontend {

class DemoFrameSource : public FrameSource {
  public:
    void SetTime(float seconds) { time_ = seconds; }
    void Describe(FrameDescription& frame, int width, int height) override;

  private:
    float time_ = 0.0f;
};

}  // namespace frontend
