#pragma once
// Keeps the bodies of agents apart: bodies that overlap are pushed away from each other,
// a few passes a frame, each pass undoing part of every overlap. Only bodies that keep
// apart are moved; the others (insects, say) are still in the way of those that do.
// Neighbours are found through a grid of cells as wide as the largest body, so the cost
// grows with the agents and their touching pairs, not with every pair; a pair found apart
// is not looked at again while the pushes so far cannot have closed its gap, and in a small
// crowd only bodies that overlap anyone are looked at. Deterministic: the same bodies in
// the same order give the same pushes.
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
    bool MarkOverlaps(const std::vector<NavBody>& bodies);
    void AddTouchedByMoved();
    void BuildGrid(const std::vector<NavBody>& bodies);
    void GatherNeighbours(std::size_t i);
    std::size_t Cell(long long cx, long long cz) const;

    float cellSize_ = 1.0f;
    std::vector<int> heads_;                  // first body in each hashed cell, -1 for none
    std::vector<int> nexts_;                  // next body in the same cell
    std::vector<long long> cellXs_, cellZs_;  // each body's cell
    std::vector<int> seen_;                   // per hashed cell: the last body that gathered it
    // Per body that keeps apart, once gathered: neighbours_[neighbourFrom_ .. neighbourTo_],
    // the bodies in its cells (-1: not gathered).
    std::vector<int> neighbours_;
    std::vector<int> neighbourFrom_, neighbourTo_;
    std::vector<float> clearFrom_;  // per neighbour: the drift from which it may touch again
    std::vector<float> bodyClear_;  // per body: the least of its neighbours' clearFrom_
    std::vector<Vec3> pushes_;
    std::vector<int> overlapping_;        // per body: overlaps anyone (few bodies only)
    std::vector<int> active_;             // the bodies the passes look at
    std::vector<int> waiting_;            // per body: keeps apart but overlapped nobody so far
    std::vector<int> touched_;            // per body: waiting and touched by a moved body
    std::vector<int> lastPushed_;         // per body: the last pass that pushed it, -1 for none
    std::vector<int> moved_, pushedNow_;  // the bodies the last pass / this pass pushed
    std::vector<float> xs_, zs_, radii_;  // the bodies' ground positions and radii, side by side
};

}  // namespace engine
