#include "engine/navigation/NavSeparation.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {

namespace {

constexpr int kPasses = 4;
// Share of an overlap one pass undoes (each body takes half of it).
constexpr float kResolveShare = 0.7f;

long long CellOf(float v, float size) {
    return static_cast<long long>(std::floor(v / size));
}

// Up to this many bodies, looking at every pair is cheaper than building the grid.
constexpr std::size_t kPairCheckLimit = 48;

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

// Whether any body that keeps apart overlaps another, by the test Resolve makes. Every
// pair is looked at without a branch, so the compiler checks several at once.
bool NavSeparation::AnyOverlap(const std::vector<NavBody>& bodies) {
    const std::size_t n = bodies.size();
    CopyPositions(bodies);
    const float* xs = xs_.data();
    const float* zs = zs_.data();
    const float* radii = radii_.data();
    // Overlapping, by Resolve's test (a position that is not a number overlaps too).
    const auto overlaps = [&](std::size_t from, std::size_t to, float x, float z, float r) {
        int hit = 0;
        for (std::size_t j = from; j < to; ++j) {
            const float dx = x - xs[j];
            const float dz = z - zs[j];
            const float reach = r + radii[j];
            hit |= static_cast<int>(!(dx * dx + dz * dz >= reach * reach));
        }
        return hit != 0;
    };
    for (std::size_t i = 0; i < n; ++i) {
        if (!bodies[i].keepsApart) continue;
        if (overlaps(0, i, xs[i], zs[i], radii[i]) || overlaps(i + 1, n, xs[i], zs[i], radii[i]))
            return true;
    }
    return false;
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
    heads_.assign(std::bit_ceil(std::max<std::size_t>(2 * bodies.size(), 16)), -1);
    nexts_.assign(bodies.size(), -1);
    around_.clear();
    aroundStart_.assign(bodies.size() + 1, 0);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const long long cx = CellOf(bodies[i].position.x, cellSize_);
        const long long cz = CellOf(bodies[i].position.z, cellSize_);
        const std::size_t c = Cell(cx, cz);
        nexts_[i] = heads_[c];
        heads_[c] = static_cast<int>(i);
        aroundStart_[i] = static_cast<int>(around_.size());
        if (!bodies[i].keepsApart) continue;
        const std::size_t first = around_.size();
        for (long long dz = -1; dz <= 1; ++dz)
            for (long long dx = -1; dx <= 1; ++dx) {
                const std::size_t n = Cell(cx + dx, cz + dz);
                if (std::find(around_.begin() + static_cast<std::ptrdiff_t>(first), around_.end(),
                              n) == around_.end())
                    around_.push_back(n);
            }
    }
    aroundStart_[bodies.size()] = static_cast<int>(around_.size());
}

void NavSeparation::Resolve(std::vector<NavBody>& bodies) {
    if (std::none_of(bodies.begin(), bodies.end(), [](const NavBody& b) { return b.keepsApart; }))
        return;
    // Most frames nobody overlaps, and the first pass would find just that.
    if (bodies.size() <= kPairCheckLimit && !AnyOverlap(bodies)) return;
    // The grid is built once: a pass moves a body by a fraction of its radius, and a pair
    // that drifts apart across a cell border no longer overlaps anyway.
    BuildGrid(bodies);
    // Each body's neighbours from the grid, in the grid's order (the order of the pushes'
    // sum), laid out flat for the passes.
    const std::size_t n = bodies.size();
    neighbours_.clear();
    neighbourStart_.assign(n + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        neighbourStart_[i] = static_cast<int>(neighbours_.size());
        for (int k = aroundStart_[i]; k < aroundStart_[i + 1]; ++k)
            for (int j = heads_[around_[static_cast<std::size_t>(k)]]; j >= 0;
                 j = nexts_[static_cast<std::size_t>(j)])
                if (static_cast<std::size_t>(j) != i) neighbours_.push_back(j);
    }
    neighbourStart_[n] = static_cast<int>(neighbours_.size());
    CopyPositions(bodies);
    pushes_.resize(n);
    for (int pass = 0; pass < kPasses; ++pass) {
        bool pushed = false;
        for (std::size_t i = 0; i < n; ++i) {
            pushes_[i] = Vec3(0.0f);
            const NavBody& me = bodies[i];
            if (!me.keepsApart) continue;
            const float x = xs_[i], z = zs_[i], r = radii_[i];
            Vec3 push(0.0f);
            float weight = 0.0f;
            for (int k = neighbourStart_[i]; k < neighbourStart_[i + 1]; ++k) {
                const auto j = static_cast<std::size_t>(neighbours_[static_cast<std::size_t>(k)]);
                Vec3 away(x - xs_[j], 0.0f, z - zs_[j]);
                const float reach = r + radii_[j];
                const float distSq = away.x * away.x + away.z * away.z;
                if (distSq >= reach * reach) continue;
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
            if (weight > 0.0f) {
                pushes_[i] = push / weight;
                pushed = true;
            }
        }
        // Hashed cells may hold far-away bodies too; they fail the distance test above.
        if (!pushed) return;  // nobody overlaps: the later passes would find the same
        for (std::size_t i = 0; i < n; ++i) {
            bodies[i].position += pushes_[i];
            xs_[i] = bodies[i].position.x;
            zs_[i] = bodies[i].position.z;
        }
    }
}

}  // namespace engine
