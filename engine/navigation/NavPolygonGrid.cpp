/*
 * Buckets polygon boxes into a uniform grid stored as one flat entry array plus an offset per
 * cell. Build replaces the whole grid, copying a polygon into each cell its box touches; Near maps
 * a point to a cell with the same origin and scale and returns that cell's slice. Before a Build,
 * or after one with no polygons, Near finds nothing.
 */
#include "engine/navigation/NavPolygonGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kMostCellsPerSide = 256;

}  // namespace

void NavPolygonGrid::Build(std::vector<Entry> polygons) {
    entries_.clear();
    cellStart_.assign(1, 0);
    columns_ = rows_ = 0;
    if (polygons.empty()) return;
    float maxX = polygons.front().maxX, maxZ = polygons.front().maxZ;
    minX_ = polygons.front().minX;
    minZ_ = polygons.front().minZ;
    for (const Entry& e : polygons) {
        minX_ = std::min(minX_, e.minX);
        minZ_ = std::min(minZ_, e.minZ);
        maxX = std::max(maxX, e.maxX);
        maxZ = std::max(maxZ, e.maxZ);
    }
    // The floor keeps a mesh without extent on an axis from causing a division by zero below.
    const float width = std::max(maxX - minX_, 1.0e-3f);
    const float depth = std::max(maxZ - minZ_, 1.0e-3f);
    // 100 polygons over 40 by 10 give a cell of 2, so 20 columns and 5 rows.
    const float cell = std::sqrt(width * depth / static_cast<float>(polygons.size()));
    columns_ = std::clamp(static_cast<int>(std::ceil(width / cell)), 1, kMostCellsPerSide);
    rows_ = std::clamp(static_cast<int>(std::ceil(depth / cell)), 1, kMostCellsPerSide);
    // The smaller ratio keeps cells square and both axes inside the grid, even when a side was
    // clamped.
    inverseCell_ =
        std::min(static_cast<float>(columns_) / width, static_cast<float>(rows_) / depth);
    // A box may stick out of the cells' span by rounding: clamp into it.
    const auto column = [&](float x) {
        return std::clamp(static_cast<int>((x - minX_) * inverseCell_), 0, columns_ - 1);
    };
    const auto row = [&](float z) {
        return std::clamp(static_cast<int>((z - minZ_) * inverseCell_), 0, rows_ - 1);
    };
    const std::size_t cells = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
    std::vector<int> counts(cells + 1, 0);
    // The first pass counts entries per cell, the second places them. Counts 2, 0, 3 become starts
    // 0, 2, 2, 5; counts is then zeroed to serve as each cell's write position.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Entry& e : polygons)
            for (int r = row(e.minZ); r <= row(e.maxZ); ++r)
                for (int c = column(e.minX); c <= column(e.maxX); ++c) {
                    const std::size_t at = static_cast<std::size_t>(r) * columns_ + c;
                    if (pass == 0)
                        ++counts[at + 1];
                    else
                        entries_[static_cast<std::size_t>(cellStart_[at] + counts[at]++)] = e;
                }
        if (pass == 0) {
            cellStart_.assign(cells + 1, 0);
            for (std::size_t i = 0; i < cells; ++i)
                cellStart_[i + 1] = cellStart_[i] + counts[i + 1];
            entries_.resize(static_cast<std::size_t>(cellStart_.back()));
            std::fill(counts.begin(), counts.end(), 0);
        }
    }
}

std::span<const NavPolygonGrid::Entry> NavPolygonGrid::Near(float x, float z) const {
    if (columns_ == 0) return {};
    // Range-checked as floats, since casting an out-of-range float to int is undefined.
    const float fx = (x - minX_) * inverseCell_;
    const float fz = (z - minZ_) * inverseCell_;
    // Also refuses NaN.
    if (!(fx >= 0.0f && fz >= 0.0f && fx < static_cast<float>(columns_) &&
          fz < static_cast<float>(rows_)))
        return {};
    const std::size_t at =
        static_cast<std::size_t>(static_cast<int>(fz)) * columns_ + static_cast<int>(fx);
    // The span points into entries_, so the next Build invalidates it.
    return {entries_.data() + cellStart_[at],
            static_cast<std::size_t>(cellStart_[at + 1] - cellStart_[at])};
}

}  // namespace engine
