#pragma once
// Which layers may touch which: a symmetric 32 x 32 table, every pair allowed at first.
#include <array>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

class LayerMatrix {
  public:
    LayerMatrix();

    // Out-of-range layers are refused with a log line.
    void SetCollision(int a, int b, bool collide);
    bool Collide(int a, int b) const;
    // The layers that layer a may touch.
    LayerMask MaskOf(int a) const;
    void AllowAll();

  private:
    std::array<LayerMask, kLayerCount> rows_{};
};

}  // namespace engine
