#pragma once
// Broad phase: a hashed uniform grid rebuilt every step. The arena is flat, so the cells
// are columns: squares in x and z that reach through every height. Each box is entered in
// every cell it covers; a pair is reported from the one cell where the lower corners of both boxes'
// cell ranges meet, so every overlapping pair comes out exactly once without a set.
// Building and walking cost grows with the number of boxes, not its square, as long as the
// cells are about as large as the shapes. Boxes that span too many cells are kept aside
// and tested against all others.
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
    // until the pairs have been walked. Boxes with non-finite corners are left out.
    void Build(std::span<const Aabb> boxes);

    // Calls visit(i, j) with i < j for every pair of built boxes that overlap. Pairs come
    // in a fixed order for the same input.
    template <class Visit>
    void ForEachOverlappingPair(Visit&& visit) const;

    // Boxes spanning more cells than this are tested against all others.
    static constexpr std::uint32_t kMaxCellsPerBox = 64;

  private:
    struct CellRange {  // x and z cell coordinates, inclusive
        std::int32_t lo[2];
        std::int32_t hi[2];
    };
    struct Entry {
        std::uint64_t key;
        std::uint32_t box;
    };
    enum class Placement : std::uint8_t { Grid, Large, Skipped };

    static std::uint64_t Key(std::int32_t x, std::int32_t z);
    std::uint32_t Bucket(std::uint64_t key) const;

    float cellSize_;
    float inverseCell_;
    std::span<const Aabb> boxes_;
    std::vector<CellRange> ranges_;
    std::vector<Placement> placement_;
    std::vector<std::uint32_t> large_;
    std::vector<std::uint32_t> bucketStart_;  // bucketCount + 1 offsets into entries_
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> fill_;  // scratch of Build, kept to avoid reallocating
    int bucketShift_ = 58;             // 64 - log2(bucket count): hashing keeps the top bits
};

template <class Visit>
void UniformGrid::ForEachOverlappingPair(Visit&& visit) const {
    const auto count = static_cast<std::uint32_t>(boxes_.size());
    for (std::uint32_t i = 0; i < count; ++i) {
        if (placement_[i] != Placement::Grid) continue;
        const CellRange& ri = ranges_[i];
        for (std::int32_t x = ri.lo[0]; x <= ri.hi[0]; ++x)
            for (std::int32_t z = ri.lo[1]; z <= ri.hi[1]; ++z) {
                const std::uint64_t key = Key(x, z);
                const std::uint32_t b = Bucket(key);
                for (std::uint32_t e = bucketStart_[b]; e < bucketStart_[b + 1]; ++e) {
                    const Entry& entry = entries_[e];
                    if (entry.key != key || entry.box <= i) continue;
                    const CellRange& rj = ranges_[entry.box];
                    // Report only from the first cell both ranges share.
                    if (x != std::max(ri.lo[0], rj.lo[0]) || z != std::max(ri.lo[1], rj.lo[1]))
                        continue;
                    if (boxes_[i].Overlaps(boxes_[entry.box])) visit(i, entry.box);
                }
            }
    }
    for (std::uint32_t l : large_) {
        for (std::uint32_t k = 0; k < count; ++k) {
            if (k == l || placement_[k] == Placement::Skipped) continue;
            // A pair of two large boxes is visited from the lower one only.
            if (placement_[k] == Placement::Large && k < l) continue;
            if (boxes_[l].Overlaps(boxes_[k])) visit(std::min(l, k), std::max(l, k));
        }
    }
}

}  // namespace engine
