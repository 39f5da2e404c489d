#pragma once
// Keeps the bodies of agents apart: bodies that overlap are pushed away from each other,
// a few passes a frame, each pass undoing part of every overlap. Only bodies that keep
// apart are moved; the others (insects, say) are still in the way of those that do.
// Neighbours are found through a grid of cells as wide as the largest body, so the cost
// grows with the agents and their touching pairs, not with every pair. Deterministic: the
// same bodies in the same order give the same pushes.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct NavBody {
    Vec3 position{0.0f};  // moved by Resolve when keepsApart
    float radius = 0.5f;
    bool keepsApart = true;
    Vec3 heading{0.0f};  // where it wants to go: two bodies on one spot part sideways
};

class NavSeparation {
  public:
    void Resolve(std::vector<NavBody>& bodies);

  private:
    void CopyPositions(const std::vector<NavBody>& bodies);
    bool AnyOverlap(const std::vector<NavBody>& bodies);
    void BuildGrid(const std::vector<NavBody>& bodies);
    std::size_t Cell(long long cx, long long cz) const;

    float cellSize_ = 1.0f;
    std::vector<int> heads_;  // first body in each hashed cell, -1 for none
    std::vector<int> nexts_;  // next body in the same cell
    // Per body that keeps apart: the hashed cells around it, each once (two may hash alike).
    std::vector<std::size_t> around_;
    std::vector<int> aroundStart_;
    std::vector<int> neighbours_;  // per body that keeps apart, the bodies in its cells
    std::vector<int> neighbourStart_;
    std::vector<Vec3> pushes_;
    std::vector<float> xs_, zs_, radii_;  // the bodies' ground positions and radii, side by side
};

}  // namespace engine
