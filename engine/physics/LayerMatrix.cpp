/*
 * Keeps one bit mask per layer, where bit b of row a tells whether a may touch b. Each change is
 * written to both rows, so Collide needs to read only one.
 */
#include "engine/physics/LayerMatrix.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {
bool InRange(int layer) {
    return layer >= 0 && layer < kLayerCount;
}
}  // namespace

LayerMatrix::LayerMatrix() {
    AllowAll();
}

void LayerMatrix::AllowAll() {
    rows_.fill(kAllLayers);
}

void LayerMatrix::SetCollision(int a, int b, bool collide) {
    if (!InRange(a) || !InRange(b)) {
        Log::Warning("LayerMatrix: layer pair " + std::to_string(a) + ", " + std::to_string(b) +
                     " is outside 0..31; ignored");
        return;
    }
    if (collide) {
        rows_[a] |= LayerBit(b);
        rows_[b] |= LayerBit(a);
    } else {
        // For layers 8 and 9 this clears bit 9 of row 8 and then bit 8 of row 9.
        rows_[a] &= ~LayerBit(b);
        rows_[b] &= ~LayerBit(a);
    }
}

bool LayerMatrix::Collide(int a, int b) const {
    // A layer outside the table touches nothing.
    if (!InRange(a) || !InRange(b)) return false;
    return (rows_[a] & LayerBit(b)) != 0;
}

LayerMask LayerMatrix::MaskOf(int a) const {
    return InRange(a) ? rows_[a] : 0u;
}

}  // namespace engine
