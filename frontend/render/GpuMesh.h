#pragma once
// A mesh uploaded to the GPU as indexed triangles: one vertex buffer (position, normal,
// colour) and one index buffer in a vertex array. Needs a current GL context for its
// whole life.
//
// A mesh whose every triangle has one colour is flat: its colour and light are the
// triangle's last vertex's (the provoking vertex), so corners of other triangles
// share vertices wherever they meet, and the vertex shader runs about once per
// triangle instead of three times. Other meshes (colour fades) share only vertices
// that are the same in every attribute.
#include <cstdint>
#include <vector>

#include "frontend/render/Mesh.h"

namespace frontend {

// The indexed form of a triangle list, before upload (kept apart for the tests).
struct IndexedMesh {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    bool flat = false;
};
IndexedMesh IndexMesh(const Mesh& mesh);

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
    int VertexCount() const { return vertices_; }
    // Drawn with the flat-shading program (see above).
    bool Flat() const { return flat_; }

    // Attribute slots the scene shader binds.
    static constexpr unsigned kPosition = 0;
    static constexpr unsigned kNormal = 1;
    static constexpr unsigned kColor = 2;

  private:
    void Release();
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    unsigned ibo_ = 0;
    int count_ = 0;  // indices
    int vertices_ = 0;
    bool flat_ = false;
    bool shortIndices_ = false;
};

}  // namespace frontend
