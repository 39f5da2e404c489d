#pragma once
// A baked navigation mesh: the bytes of one Detour tile plus figures about the bake. It is
// plain data (copyable, shareable) and does nothing until loaded into a NavMesh.
#include <cstdint>
#include <vector>

namespace engine {

struct NavBuildStats {
    int polygonCount = 0;
    int vertexCount = 0;
    double buildMilliseconds = 0.0;  // wall-clock time of the bake
};

class NavMeshData {
  public:
    NavMeshData(std::vector<std::uint8_t> tileBytes, NavBuildStats stats)
        : tileBytes_(std::move(tileBytes)), stats_(stats) {}

    const std::vector<std::uint8_t>& tileBytes() const { return tileBytes_; }
    const NavBuildStats& stats() const { return stats_; }
    int polygonCount() const { return stats_.polygonCount; }

  private:
    std::vector<std::uint8_t> tileBytes_;
    NavBuildStats stats_;
};

}  // namespace engine
