#pragma once
// Broad phase: a hashed uniform grid rebuilt every step. The arena is flat, so the cells
// are columns: squares in x and z that reach through every height. Each box is entered in
// every cell it covers; a pair is reported from the one cell where the lower corners of both boxes'
// cell ranges meet, so every overlapping pair comes out exactly once without a set.
// Building and walking cost grows with the number of boxes, not its square, as long as the
// cells are about as large as the shapes. Boxes that span too many cells are kept aside
// and tested against all others. A handful of boxes is cheaper to test pair by pair than
// to hash, so below kDirectLimit no cells are built at all.
//
// Only pairs with at least one seed box are wanted (the world's seeds are its triggers:
// two solid colliders never make a contact), so the walk starts from seeds alone.
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/Aabb.h"

namespace engine {

class UniformGrid {
  public:
    // Cells are squares with this edge length, world units; [Limit: > 0].
    explicit UniformGrid(float cellSize = 2.0f);

    void SetCellSize(float cellSize);
    float CellSize() const { return cellSize_; }

    // Boxes are named by their position in the span, which must stay alive and unchanged
    // until the pairs have been walked, like seeds. seeds[i] != 0 marks box i a seed; an
    // empty span makes every box one. Boxes with non-finite corners are left out.
    void Build(std::span<const Aabb> boxes, std::span<const std::uint8_t> seeds = {});

    // Calls visit(i, j) with i < j for every pair of built boxes that overlap and hold at
    // least one seed. Pairs come in a fixed order for the same input.
    template <class Visit>
    void ForEachOverlappingPair(Visit&& visit) const;

    // Boxes spanning more cells than this are tested against all others.
    static constexpr std::uint32_t kMaxCellsPerBox = 64;
    // Up to this many boxes, every seed is tested against every other box directly.
    static constexpr std::uint32_t kDirectLimit = 32;

  private:
    struct CellRange {  // x and z cell coordinates, inclusive
        std::int32_t lo[2];
        std::int32_t hi[2];
    };
    struct Entry {
        std::uint64_t key;
        std::uint32_t box;
        // Whether this cell is in the box's first column (x) and first row (z), and
        // whether the box is a seed: what the walk asks of an entry before its box.
        bool firstX;
        bool firstZ;
        bool seed;
    };
    enum class Placement : std::uint8_t { Grid, Large, Skipped };

    static std::uint64_t Key(std::int32_t x, std::int32_t z) {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(x + kCellLimit)) |
               (static_cast<std::uint64_t>(static_cast<std::uint32_t>(z + kCellLimit)) << 32);
    }
    std::uint32_t Bucket(std::uint64_t key) const {
        // Fibonacci hashing spreads neighbouring cells over the table.
        return static_cast<std::uint32_t>((key * 0x9E3779B97F4A7C15ull) >> bucketShift_);
    }
    bool Seed(std::uint32_t i) const { return seeds_.empty() || seeds_[i] != 0; }
    void SortByMinX();
    template <class Visit>
    void WalkDirect(Visit& visit) const;
    template <class Visit>
    void WalkCells(Visit& visit) const;

    // Cell coordinates are kept within 31 bits each so they pack into one key.
    static constexpr std::int32_t kCellLimit = (1 << 30) - 1;

    float cellSize_;
    float inverseCell_;
    bool direct_ = false;
    std::span<const Aabb> boxes_;
    std::span<const std::uint8_t> seeds_;
    std::vector<CellRange> ranges_;
    std::vector<Placement> placement_;
    std::vector<std::uint32_t> large_;
    // Direct pairing: the finite boxes by their lower x (then by position), kept from one
    // build to the next so that moving boxes re-sort in a few steps.
    std::vector<std::uint32_t> byMinX_;
    std::vector<std::uint32_t> bucketStart_;  // bucketCount + 1 offsets into entries_
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> fill_;  // scratch of Build, kept to avoid reallocating
    int bucketShift_ = 58;             // 64 - log2(bucket count): hashing keeps the top bits
};

template <class Visit>
void UniformGrid::ForEachOverlappingPair(Visit&& visit) const {
    if (direct_)
        WalkDirect(visit);
    else
        WalkCells(visit);
}

template <class Visit>
void UniformGrid::WalkDirect(Visit& visit) const {
    // Sweep along x: a box meets only those that start before it ends.
    const auto count = static_cast<std::uint32_t>(byMinX_.size());
    for (std::uint32_t a = 0; a < count; ++a) {
        const std::uint32_t i = byMinX_[a];
        const bool seed = Seed(i);
        const Aabb& bi = boxes_[i];
        for (std::uint32_t b = a + 1; b < count; ++b) {
            const std::uint32_t j = byMinX_[b];
            const Aabb& bj = boxes_[j];
            if (bj.min.x > bi.max.x) break;
            if ((seed || Seed(j)) && bi.Overlaps(bj)) visit(std::min(i, j), std::max(i, j));
        }
    }
}

template <class Visit>
void UniformGrid::WalkCells(Visit& visit) const {
    const auto count = static_cast<std::uint32_t>(boxes_.size());
    for (std::uint32_t i = 0; i < count; ++i) {
        if (placement_[i] != Placement::Grid || !Seed(i)) continue;
        const CellRange& ri = ranges_[i];
        const Aabb& bi = boxes_[i];
        for (std::int32_t x = ri.lo[0]; x <= ri.hi[0]; ++x)
            for (std::int32_t z = ri.lo[1]; z <= ri.hi[1]; ++z) {
                const std::uint64_t key = Key(x, z);
                const std::uint32_t b = Bucket(key);
                for (std::uint32_t e = bucketStart_[b]; e < bucketStart_[b + 1]; ++e) {
                    const Entry& entry = entries_[e];
                    const std::uint32_t j = entry.box;
                    // A pair of two seeds is walked from the lower one only; a box that is
                    // no seed never walks, so its pairs come from the seed whatever the order.
                    if (entry.key != key || j == i || (j < i && entry.seed)) continue;
                    // Report only from the first cell both ranges share: both start at or
                    // before this one, so it is the later start when it starts either.
                    if (!(x == ri.lo[0] || entry.firstX) || !(z == ri.lo[1] || entry.firstZ))
                        continue;
                    if (bi.Overlaps(boxes_[j])) visit(std::min(i, j), std::max(i, j));
                }
            }
    }
    for (std::uint32_t l : large_) {
        const bool seed = Seed(l);
        for (std::uint32_t k = 0; k < count; ++k) {
            if (k == l || placement_[k] == Placement::Skipped || !(seed || Seed(k))) continue;
            // A pair of two large boxes is visited from the lower one only.
            if (placement_[k] == Placement::Large && k < l) continue;
            if (boxes_[l].Overlaps(boxes_[k])) visit(std::min(l, k), std::max(l, k));
        }
    }
}

}  // namespace engine
