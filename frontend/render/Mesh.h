#pragma once
// A triangle list on the CPU with a colour per vertex. Every triangle carries its own
// face normal (vertices are not shared), which gives the flat low-poly look.
#include <vector>

#include "engine/core/Math.h"

namespace frontend {

struct MeshVertex {
    engine::Vec3 position;
    engine::Vec3 normal;
    engine::Color color;
};

class Mesh {
  public:
    void AddTriangle(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& c,
                     const engine::Color& color);
    void AddTriangle(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& c,
                     const engine::Color& ca, const engine::Color& cb, const engine::Color& cc);
    // a, b, c, d counter-clockwise seen from the front.
    void AddQuad(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& c,
                 const engine::Vec3& d, const engine::Color& color);
    // Appends another mesh moved by the transform (normals follow the rotation).
    void Append(const Mesh& other, const engine::Mat4& transform = engine::Mat4(1.0f));

    const std::vector<MeshVertex>& Vertices() const { return vertices_; }
    std::vector<MeshVertex>& Vertices() { return vertices_; }
    bool Empty() const { return vertices_.empty(); }
    size_t TriangleCount() const { return vertices_.size() / 3; }

  private:
    std::vector<MeshVertex> vertices_;
};

}  // namespace frontend
