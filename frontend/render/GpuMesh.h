#pragma once
// A mesh uploaded to the GPU: one vertex buffer (position, normal, colour) in a vertex
// array. Needs a current GL context for its whole life.
#include "frontend/render/Mesh.h"

namespace frontend {

class GpuMesh {
  public:
    GpuMesh() = default;
    explicit GpuMesh(const Mesh& mesh);
    ~GpuMesh();
    GpuMesh(GpuMesh&& other) noexcept;
    GpuMesh& operator=(GpuMesh&& other) noexcept;
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void Draw() const;
    bool Empty() const { return count_ == 0; }
    int TriangleCount() const { return count_ / 3; }

    // Attribute slots the scene shader binds.
    static constexpr unsigned kPosition = 0;
    static constexpr unsigned kNormal = 1;
    static constexpr unsigned kColor = 2;

  private:
    void Release();
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    int count_ = 0;
};

}  // namespace frontend
