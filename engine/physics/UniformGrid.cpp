/*
 * Builds the tables that the pair walks in the header read. Build chooses between two layouts: up
 * to kDirectLimit boxes are only sorted by lower x, while larger sets are hashed by cell and
 * written into one entry array grouped by bucket. Non-finite boxes are marked Skipped in both
 * layouts, and boxes covering too many cells go to a separate list.
 */
#include "engine/physics/UniformGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::int32_t CellOf(float v, float inverseCell, std::int32_t limit) {
    // Floor, not truncation, keeps cells equally wide across zero: with an edge of 2, v = -0.5
    // falls in cell -1, not 0. The clamp comes before the cast because converting an out-of-range
    // float to an integer is undefined.
    const float c = std::floor(v * inverseCell);
    return static_cast<std::int32_t>(
        std::clamp(c, static_cast<float>(-limit), static_cast<float>(limit)));
}

bool Finite(const Aabb& b) {
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(b.min[i]) || !std::isfinite(b.max[i])) return false;
    return true;
}

}  // namespace

// Valid values come first because SetCellSize keeps the current ones when it rejects its argument.
UniformGrid::UniformGrid(float cellSize) : cellSize_(2.0f), inverseCell_(0.5f) {
    SetCellSize(cellSize);
}

void UniformGrid::SetCellSize(float cellSize) {
    // The negated comparison also rejects NaN.
    if (!(cellSize > 0.0f) || !std::isfinite(cellSize)) {
        Log::Warning("UniformGrid: cell size must be positive; keeping " +
                     std::to_string(cellSize_));
        return;
    }
    cellSize_ = cellSize;
    inverseCell_ = 1.0f / cellSize;
}

void UniformGrid::SortByMinX() {
    const auto count = static_cast<std::uint32_t>(boxes_.size());
    std::uint32_t finite = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (Finite(boxes_[i]))
            ++finite;
        else
            placement_[i] = Placement::Skipped;
    }
    // The last order still names the same boxes when their number and the skipped ones
    // are unchanged; otherwise start from the positions.
    bool reuse = byMinX_.size() == finite;
    // The kept indices are distinct, so if there are as many as finite boxes and none is out of
    // range or skipped, they are exactly the finite boxes. The range check must precede the
    // placement lookup.
    for (std::size_t k = 0; reuse && k < byMinX_.size(); ++k)
        reuse = byMinX_[k] < count && placement_[byMinX_[k]] != Placement::Skipped;
    if (!reuse) {
        byMinX_.clear();
        for (std::uint32_t i = 0; i < count; ++i)
            if (placement_[i] != Placement::Skipped) byMinX_.push_back(i);
    }
    auto before = [this](std::uint32_t a, std::uint32_t b) {
        const float ax = boxes_[a].min.x;
        const float bx = boxes_[b].min.x;
        // Breaking ties by index gives one possible order, whatever order the sort started from.
        return ax < bx || (ax == bx && a < b);
    };
    // Insertion sort: nearly sorted from the last step, so about one compare a box.
    for (std::size_t k = 1; k < byMinX_.size(); ++k) {
        const std::uint32_t v = byMinX_[k];
        std::size_t m = k;
        for (; m > 0 && before(v, byMinX_[m - 1]); --m) byMinX_[m] = byMinX_[m - 1];
        byMinX_[m] = v;
    }
}

void UniformGrid::Build(std::span<const Aabb> boxes, std::span<const std::uint8_t> seeds) {
    boxes_ = boxes;
    // Seeds of a different length are dropped, and Seed then counts each box as a seed.
    seeds_ = seeds.size() == boxes.size() ? seeds : std::span<const std::uint8_t>{};
    const auto count = static_cast<std::uint32_t>(boxes_.size());
    placement_.assign(count, Placement::Grid);
    large_.clear();
    direct_ = count <= kDirectLimit;
    if (direct_) {
        SortByMinX();
        return;
    }
    ranges_.resize(count);

    std::uint64_t cellEntries = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!Finite(boxes_[i])) {
            placement_[i] = Placement::Skipped;
            continue;
        }
        CellRange& r = ranges_[i];
        // With an edge of 2, a box from 1 to 5 in x and 0.5 to 1.5 in z covers columns 0 to 2 and
        // row 0, so 3 cells.
        std::uint64_t cells = 1;
        for (int a = 0; a < 2; ++a) {
            const int axis = a == 0 ? 0 : 2;  // x, then z
            r.lo[a] = CellOf(boxes_[i].min[axis], inverseCell_, kCellLimit);
            r.hi[a] = CellOf(boxes_[i].max[axis], inverseCell_, kCellLimit);
            cells *= static_cast<std::uint64_t>(r.hi[a] - r.lo[a] + 1);
        }
        if (cells > kMaxCellsPerBox) {
            placement_[i] = Placement::Large;
            large_.push_back(i);
            continue;
        }
        cellEntries += cells;
    }

    // At least 64 buckets keep the shift at 58 or less, and a power of two lets the top bits serve
    // as the index. For 100 entries, 200 rounds up to 256 buckets and the shift is 56.
    const std::uint64_t wanted = std::max<std::uint64_t>(64, cellEntries * 2);
    const std::uint32_t bucketCount = static_cast<std::uint32_t>(std::bit_ceil(wanted));
    bucketShift_ = 64 - std::countr_zero(bucketCount);
    bucketStart_.assign(bucketCount + 1, 0);
    entries_.resize(cellEntries);

    auto forEachCell = [this](std::uint32_t i, auto&& fn) {
        const CellRange& r = ranges_[i];
        for (std::int32_t x = r.lo[0]; x <= r.hi[0]; ++x)
            for (std::int32_t z = r.lo[1]; z <= r.hi[1]; ++z) fn(Key(x, z));
    };
    // Counting sort into buckets; boxes enter each bucket in ascending order.
    for (std::uint32_t i = 0; i < count; ++i) {
        if (placement_[i] != Placement::Grid) continue;
        // Counting one slot ahead lets the running sum leave each bucket's start in its own slot:
        // counts 2, 0, 3 become 0, 2, 2, 5.
        forEachCell(i, [this](std::uint64_t key) { ++bucketStart_[Bucket(key) + 1]; });
    }
    for (std::uint32_t b = 0; b < bucketCount; ++b) bucketStart_[b + 1] += bucketStart_[b];
    std::vector<std::uint32_t>& fill = fill_;
    // Write cursors advance in a copy, since the walk still needs the starts.
    fill.assign(bucketStart_.begin(), bucketStart_.end() - 1);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (placement_[i] != Placement::Grid) continue;
        const CellRange& r = ranges_[i];
        const bool seed = Seed(i);
        for (std::int32_t x = r.lo[0]; x <= r.hi[0]; ++x)
            for (std::int32_t z = r.lo[1]; z <= r.hi[1]; ++z) {
                const std::uint64_t key = Key(x, z);
                entries_[fill[Bucket(key)]++] = Entry{key, i, x == r.lo[0], z == r.lo[1], seed};
            }
    }
}

}  // namespace engine
