#include "engine/navigation/NavSeparation.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr int kPasses = 4;
// Share of an overlap one pass undoes (each body takes half of it).
constexpr float kResolveShare = 0.7f;

long long CellOf(float v, float size) {
    return static_cast<long long>(std::floor(v / size));
}

// Up to this many bodies, looking at every pair is cheaper than the grid: every pair tells
// which bodies overlap anyone at all, and only a body that does (or that a pass pushed
// another into) gathers its neighbours from the grid.
constexpr std::size_t kPairCheckLimit = 48;

// A pair must be this much further apart than the drift allows before it is skipped.
constexpr float kClearMargin = 1.0e-3f;

}  // namespace

// The bodies' ground positions and radii into the side-by-side arrays the passes read.
void NavSeparation::CopyPositions(const std::vector<NavBody>& bodies) {
    const std::size_t n = bodies.size();
    xs_.resize(n);
    zs_.resize(n);
    radii_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        xs_[i] = bodies[i].position.x;
        zs_[i] = bodies[i].position.z;
        radii_[i] = bodies[i].radius;
    }
}

// Which bodies overlap anyone at all, by the test the passes make (a position that is not
// a number overlaps too); the test is the same both ways, so each pair is looked at once,
// without a branch, so the compiler checks several at once. False when no body that
// keeps apart overlaps.
bool NavSeparation::MarkOverlaps(const std::vector<NavBody>& bodies) {
    const std::size_t n = bodies.size();
    overlapping_.assign(n, 0);
    const float* xs = xs_.data();
    const float* zs = zs_.data();
    const float* radii = radii_.data();
    int* marks = overlapping_.data();
    for (std::size_t i = 0; i < n; ++i) {
        const float x = xs[i], z = zs[i], r = radii[i];
        int any = 0;
        for (std::size_t j = i + 1; j < n; ++j) {
            const float dx = x - xs[j];
            const float dz = z - zs[j];
            const float reach = r + radii[j];
            const int hit = static_cast<int>(!(dx * dx + dz * dz >= reach * reach));
            marks[j] |= hit;
            any |= hit;
        }
        marks[i] |= any;
    }
    for (std::size_t i = 0; i < n; ++i)
        if (marks[i] && bodies[i].keepsApart) return true;
    return false;
}

// Adds to the bodies to look at those that have overlapped nobody so far and overlap a
// body the last pass moved (the others kept their places, so no one else can touch them).
// waiting_ marks the first kind; each moved body is checked against all without a branch.
void NavSeparation::AddTouchedByMoved() {
    const std::size_t n = xs_.size();
    const float* xs = xs_.data();
    const float* zs = zs_.data();
    const float* radii = radii_.data();
    const int* waiting = waiting_.data();
    int* touched = touched_.data();
    int any = 0;
    for (const int m : moved_) {
        const auto j = static_cast<std::size_t>(m);
        const float x = xs[j], z = zs[j], r = radii[j];
        for (std::size_t i = 0; i < n; ++i) {
            const float dx = xs[i] - x;
            const float dz = zs[i] - z;
            const float reach = radii[i] + r;
            const int hit = waiting[i] & static_cast<int>(!(dx * dx + dz * dz >= reach * reach));
            touched[i] |= hit;
            any |= hit;
        }
    }
    if (!any) return;
    for (std::size_t i = 0; i < n; ++i) {
        if (!touched[i]) continue;
        touched[i] = 0;
        waiting_[i] = 0;
        GatherNeighbours(i);
        active_.push_back(static_cast<int>(i));
    }
}

std::size_t NavSeparation::Cell(long long cx, long long cz) const {
    const auto h =
        static_cast<std::uint64_t>(cx) * 73856093ULL ^ static_cast<std::uint64_t>(cz) * 19349663ULL;
    return static_cast<std::size_t>(h & (heads_.size() - 1));
}

void NavSeparation::BuildGrid(const std::vector<NavBody>& bodies) {
    float largest = 0.0f;
    for (const NavBody& b : bodies) largest = std::max(largest, b.radius);
    cellSize_ = std::max(2.0f * largest, 1.0e-3f);
    const std::size_t n = bodies.size();
    heads_.assign(std::bit_ceil(std::max<std::size_t>(2 * n, 16)), -1);
    nexts_.assign(n, -1);
    cellXs_.resize(n);
    cellZs_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        cellXs_[i] = CellOf(bodies[i].position.x, cellSize_);
        cellZs_[i] = CellOf(bodies[i].position.z, cellSize_);
        const std::size_t c = Cell(cellXs_[i], cellZs_[i]);
        nexts_[i] = heads_[c];
        heads_[c] = static_cast<int>(i);
    }
    seen_.assign(heads_.size(), -1);
    neighbours_.clear();
    clearFrom_.clear();
    neighbourFrom_.assign(n, -1);
    neighbourTo_.assign(n, -1);
    bodyClear_.assign(n, -1.0f);
}

// Body i's neighbours: the bodies in the hashed cells around it where the grid was built
// (each cell once, two may hash alike), cell by cell in row order and each cell's bodies as
// the grid lists them. That order is the order of the pushes' sum.
void NavSeparation::GatherNeighbours(std::size_t i) {
    neighbourFrom_[i] = static_cast<int>(neighbours_.size());
    for (long long dz = -1; dz <= 1; ++dz)
        for (long long dx = -1; dx <= 1; ++dx) {
            const std::size_t c = Cell(cellXs_[i] + dx, cellZs_[i] + dz);
            if (seen_[c] == static_cast<int>(i)) continue;
            seen_[c] = static_cast<int>(i);
            for (int j = heads_[c]; j >= 0; j = nexts_[static_cast<std::size_t>(j)])
                if (static_cast<std::size_t>(j) != i) neighbours_.push_back(j);
        }
    neighbourTo_[i] = static_cast<int>(neighbours_.size());
    clearFrom_.resize(neighbours_.size(), -1.0f);
}

void NavSeparation::Resolve(std::vector<NavBody>& bodies) {
    if (std::none_of(bodies.begin(), bodies.end(), [](const NavBody& b) { return b.keepsApart; }))
        return;
    const std::size_t n = bodies.size();
    CopyPositions(bodies);
    const bool fewBodies = n <= kPairCheckLimit;
    // Most frames nobody overlaps, and the first pass would find just that.
    if (fewBodies && !MarkOverlaps(bodies)) return;
    // The grid is built once: a pass moves a body by a fraction of its radius, and a pair
    // that drifts apart across a cell border no longer overlaps anyway.
    BuildGrid(bodies);
    // The bodies a pass looks at: each pass works out every push from where the bodies
    // stood after the last, so the order they are looked at in does not matter. A body
    // that overlaps nobody gets no push.
    active_.clear();
    waiting_.assign(n, 0);
    touched_.assign(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        if (!bodies[i].keepsApart) continue;
        if (fewBodies && !overlapping_[i]) {
            waiting_[i] = 1;
            continue;
        }
        GatherNeighbours(i);
        active_.push_back(static_cast<int>(i));
    }
    pushes_.assign(n, Vec3(0.0f));
    // A pair found apart is not looked at again while the bodies cannot have closed the
    // gap: clearFrom_[k] is the drift from which neighbour k may touch again, and a body
    // whose neighbours are all still clear is passed over whole. Skipping a pair that
    // cannot overlap changes nothing, so every push stays the same. The drift is how far
    // any two bodies may have closed in on each other since the first pass: twice the
    // largest push of each pass (along x plus along z, never less than its length).
    float drift = 0.0f;
    moved_.clear();
    lastPushed_.assign(n, -1);
    int lastPass = -1;  // the last pass that pushed anyone
    for (int pass = 0; pass < kPasses; ++pass) {
        if (pass > 0 && fewBodies) AddTouchedByMoved();
        pushedNow_.clear();
        float largestPush = 0.0f;
        bool unbounded = false;  // a push that is not a finite number
        for (const int a : active_) {
            const auto i = static_cast<std::size_t>(a);
            const NavBody& me = bodies[i];
            const float x = xs_[i], z = zs_[i], r = radii_[i];
            // Every neighbour still clear: nothing to look at.
            if (bodyClear_[i] > drift) continue;
            Vec3 push(0.0f);
            float weight = 0.0f;
            float nearest = std::numeric_limits<float>::infinity();
            for (int k = neighbourFrom_[i]; k < neighbourTo_[i]; ++k) {
                float& clear = clearFrom_[static_cast<std::size_t>(k)];
                if (clear > drift) {
                    nearest = std::min(nearest, clear);
                    continue;
                }
                const auto j = static_cast<std::size_t>(neighbours_[static_cast<std::size_t>(k)]);
                Vec3 away(x - xs_[j], 0.0f, z - zs_[j]);
                const float reach = r + radii_[j];
                const float distSq = away.x * away.x + away.z * away.z;
                if (distSq >= reach * reach) {
                    // Clear by a margin far above the rounding of positions and distances.
                    clear = drift + (std::sqrt(distSq) - reach) - kClearMargin;
                    // Not a number: never skipped (nor is the body).
                    if (!(clear >= nearest)) nearest = clear;
                    continue;
                }
                nearest = -1.0f;
                const float dist = std::sqrt(distSq);
                float share;
                if (dist < 1.0e-4f) {
                    // On one spot: part sideways, each to its own side.
                    away = Vec3(me.heading.z, 0.0f, -me.heading.x);
                    if (j < i) away = -away;
                    if (glm::length(away) < 1.0e-4f) away = Vec3(j < i ? -1.0f : 1.0f, 0.0f, 0.0f);
                    share = 0.01f / glm::length(away);
                } else {
                    share = (reach - dist) * 0.5f * kResolveShare / dist;
                }
                push += away * share;
                weight += 1.0f;
            }
            bodyClear_[i] = nearest;
            if (weight > 0.0f) {
                pushedNow_.push_back(a);
                pushes_[i] = push / weight;
                const float size = std::abs(pushes_[i].x) + std::abs(pushes_[i].z);
                largestPush = std::max(largestPush, size);
                unbounded = unbounded || !std::isfinite(size);
            }
        }
        // Hashed cells may hold far-away bodies too; they fail the distance test above.
        if (pushedNow_.empty()) break;  // nobody overlaps: the later passes would find the same
        for (const int m : pushedNow_) {
            const auto i = static_cast<std::size_t>(m);
            bodies[i].position += pushes_[i];
            pushes_[i] = Vec3(0.0f);
            lastPushed_[i] = pass;
            xs_[i] = bodies[i].position.x;
            zs_[i] = bodies[i].position.z;
        }
        std::swap(moved_, pushedNow_);
        drift += 2.0f * largestPush;
        // A body thrown off to no finite place: no pair is skipped from here on.
        if (unbounded) drift = std::numeric_limits<float>::infinity();
        lastPass = pass;
    }
    // Where a pass pushed somebody, every body not pushed took a push of zero, which
    // leaves a zero coordinate positive: the same numbers to the bit.
    if (lastPass >= 0)
        for (std::size_t i = 0; i < n; ++i)
            if (lastPushed_[i] != lastPass) bodies[i].position += Vec3(0.0f);
}

}  // namespace engine
