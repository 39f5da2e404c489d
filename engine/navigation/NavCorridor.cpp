#include "engine/navigation/NavCorridor.h"

#include <algorithm>

namespace engine {

namespace {

// Corners looked ahead; past them the way counts as a straight line to the target.
constexpr int kCornersAhead = 12;
// Moves after which the corners are found again from where the agent now stands (pushes
// and side steps bend the way without the corners noticing).
constexpr int kMovesPerCornerSearch = 8;
// Corners nearer than this are where the agent stands.
constexpr float kAtCorner = 0.01f;

float Length(const Vec3& a, const Vec3& b) {
    return glm::length(b - a);
}

// Joins the polygons a move passed onto the front of path: path then runs from the last
// one passed, back along the move to where it met path, then on as before. False when
// the move never met path.
bool JoinMoveOntoPath(std::vector<NavPolyRef>& path, std::span<const NavPolyRef> visited) {
    // Most moves stay on one polygon: path then runs on from its last one like it.
    if (visited.size() == 1) {
        const auto last = std::find(path.rbegin(), path.rend(), visited.front());
        if (last == path.rend()) return false;
        path.erase(path.begin(), last.base() - 1);
        return true;
    }
    for (std::size_t i = path.size(); i-- > 0;) {
        for (std::size_t j = visited.size(); j-- > 0;) {
            if (path[i] != visited[j]) continue;
            // path[0..i] gives way to visited[j..] reversed.
            const std::size_t front = visited.size() - j;
            const std::size_t replaced = i + 1;
            if (front > replaced)
                path.insert(path.begin(), front - replaced, NavPolyRef{0});
            else if (front < replaced)
                path.erase(path.begin(),
                           path.begin() + static_cast<std::ptrdiff_t>(replaced - front));
            for (std::size_t k = 0; k < front; ++k) path[k] = visited[visited.size() - 1 - k];
            return true;
        }
    }
    return false;
}

}  // namespace

void NavCorridor::Reset(const NavLocation& where) {
    here_ = where;
    target_ = where.position;
    path_.assign(1, where.polygon);
    corners_.clear();
    tail_.clear();
    next_ = 0;
    cornersEndAtTarget_ = true;
    movesSinceCorners_ = 0;
    lost_ = false;
    targetOnlyFrom_ = 0;
}

void NavCorridor::SetPath(const Vec3& target, std::vector<NavPolyRef> polygons,
                          const NavMeshQuery& query) {
    target_ = target;
    path_ = std::move(polygons);
    if (path_.empty() || path_.front() != here_.polygon) path_.insert(path_.begin(), here_.polygon);
    lost_ = false;
    targetOnlyFrom_ = 0;
    FindCorners(query);
}

void NavCorridor::MovePosition(const Vec3& to, const NavMeshQuery& query) {
    const NavMove move = query.MoveAlongSurface(here_, to);
    if (move.passedCount == 0) return;
    here_ = move.end;
    if (!JoinMoveOntoPath(path_, move.visited())) {
        path_.assign(1, here_.polygon);
        lost_ = true;
    }
    ++movesSinceCorners_;
}

void NavCorridor::FindCorners(const NavMeshQuery& query) {
    movesSinceCorners_ = 0;
    next_ = 0;
    // Still on the one polygon whose search gave the target itself: the target lies on it,
    // so from anywhere on it the search gives the target again (or, standing on it,
    // nothing, which counts as the target too).
    if (targetOnlyFrom_ != 0 && path_.size() == 1 && path_.front() == targetOnlyFrom_) return;
    query.StraightPath(here_.position, target_, path_, kCornersAhead, corners_);
    targetOnlyFrom_ = path_.size() == 1 && corners_.size() == 1 && corners_.front() == target_
                          ? path_.front()
                          : NavPolyRef{0};
    while (!corners_.empty() && Length(here_.position, corners_.front()) < kAtCorner &&
           corners_.size() > 1)
        corners_.erase(corners_.begin());
    if (corners_.empty()) corners_.push_back(target_);
    cornersEndAtTarget_ = Length(corners_.back(), target_) < kAtCorner;
    tail_.assign(corners_.size(), 0.0f);
    float rest = cornersEndAtTarget_ ? 0.0f : Length(corners_.back(), target_);
    for (std::size_t i = corners_.size(); i-- > 0;) {
        tail_[i] = rest;
        if (i > 0) rest += Length(corners_[i - 1], corners_[i]);
    }
}

Vec3 NavCorridor::NextCorner(float reach, const NavMeshQuery& query) {
    if (corners_.empty() || movesSinceCorners_ >= kMovesPerCornerSearch) FindCorners(query);
    const auto flat = [&](const Vec3& c) {
        return glm::length(Vec3(c.x - here_.position.x, 0.0f, c.z - here_.position.z));
    };
    while (next_ + 1 < corners_.size() && flat(corners_[next_]) <= reach) ++next_;
    // The last corner known is reached but the way goes on: look further.
    if (next_ + 1 == corners_.size() && !cornersEndAtTarget_ && flat(corners_[next_]) <= reach)
        FindCorners(query);
    return corners_[next_];
}

bool NavCorridor::headingForTarget() const {
    return corners_.empty() || (next_ + 1 == corners_.size() && cornersEndAtTarget_);
}

float NavCorridor::RemainingLength() const {
    if (corners_.empty()) return Length(here_.position, target_);
    return Length(here_.position, corners_[next_]) + tail_[next_];
}

}  // namespace engine
