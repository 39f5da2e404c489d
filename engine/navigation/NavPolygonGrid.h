#pragma once
// Which polygons of a mesh may lie under a ground point: a grid over the mesh's ground
// plane whose cells list every polygon whose box (x and z) touches them. A point's cell
// then names every polygon that can hold it, so "which polygon is this point on" needs a
// few box tests instead of a search of the whole mesh.
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class NavPolygonGrid {
  public:
    struct Entry {
        std::uint32_t polygon = 0;  // the mesh's reference of the polygon
        float minX = 0.0f, minZ = 0.0f, maxX = 0.0f, maxZ = 0.0f;
        float flatHeight = 0.0f;  // the height of every point of a level polygon, else NaN

        bool Holds(float x, float z) const {
            return x >= minX && x <= maxX && z >= minZ && z <= maxZ;
        }
    };

    // Cells are about as many as the polygons, so one holds only a few.
    void Build(std::vector<Entry> polygons);
    // The polygons whose boxes touch the cell of (x, z); empty off the grid.
    std::span<const Entry> Near(float x, float z) const;

  private:
    float minX_ = 0.0f, minZ_ = 0.0f;
    float inverseCell_ = 0.0f;
    int columns_ = 0, rows_ = 0;
    std::vector<int> cellStart_;  // entries_[cellStart_[c] .. cellStart_[c + 1]] lie in cell c
    std::vector<Entry> entries_;
};

}  // namespace engine
