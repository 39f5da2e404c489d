#pragma once
// One agent's walk across the mesh: the polygons from the one it stands on to its
// target's, and the corners of the shortest way through them. The start follows the
// agent as it moves, including moves off the planned way (a push, a side step): the
// polygons it passes are joined onto the front of the path. Corners are kept between
// frames and found again now and then, so steering costs little while the way is plain.
// Built only on NavMeshQuery's calls.
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/navigation/NavMeshQuery.h"
#include "engine/navigation/NavTypes.h"

namespace engine {

class NavCorridor {
  public:
    // Standing at where with nowhere to go.
    void Reset(const NavLocation& where);
    // Walks to target through polygons, which start on the polygon stood on.
    void SetPath(const Vec3& target, std::vector<NavPolyRef> polygons, const NavMeshQuery& query);

    const NavLocation& location() const { return here_; }
    const Vec3& position() const { return here_.position; }
    const Vec3& target() const { return target_; }
    // The moves since the start left the path: the way has to be planned again.
    bool lost() const { return lost_; }

    // Moves toward to across the surface (sliding along borders); the path's start follows.
    void MovePosition(const Vec3& to, const NavMeshQuery& query);

    // The corner to head for: corners within reach are passed.
    Vec3 NextCorner(float reach, const NavMeshQuery& query);
    // Whether NextCorner's corner is the target itself.
    bool headingForTarget() const;
    // Length of the way left along the corners (the straight line past the last one known).
    float RemainingLength() const;

  private:
    void FindCorners(const NavMeshQuery& query);

    NavLocation here_;
    Vec3 target_{0.0f};
    std::vector<NavPolyRef> path_;
    std::vector<Vec3> corners_;
    std::vector<float> tail_;  // tail_[i]: length of the way from corners_[i] to the target
    std::size_t next_ = 0;
    bool cornersEndAtTarget_ = true;
    int movesSinceCorners_ = 0;
    // The polygon the path was alone on when the search found nothing but the target, which
    // it then finds from anywhere on that polygon (0: none).
    NavPolyRef targetOnlyFrom_ = 0;
    bool lost_ = false;
};

}  // namespace engine
