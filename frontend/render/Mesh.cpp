/*
 * Builds an unindexed triangle list, three vertices per triangle, in which every corner carries
 * its face's normal. The quad and single-colour forms all go through the three-colour
 * AddTriangle(), so its degenerate check covers them too.
 */
#include "frontend/render/Mesh.h"

#include <glm/gtc/matrix_inverse.hpp>

namespace frontend {

using engine::Color;
using engine::Vec3;

void Mesh::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, const Color& color) {
    AddTriangle(a, b, c, color, color, color);
}

void Mesh::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, const Color& ca,
                       const Color& cb, const Color& cc) {
    // The corner order sets the facing: (0,0,0), (1,0,0), (0,1,0) gives the normal (0,0,1). The
    // length is twice the triangle's area.
    Vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    if (len < 1e-12f) return;  // degenerate triangles only cost fill and break normals
    n /= len;
    vertices_.push_back({a, n, ca});
    vertices_.push_back({b, n, cb});
    vertices_.push_back({c, n, cc});
}

void Mesh::AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Color& color) {
    // The corners must run around the edge, as the split is along a-c; each half gets its own
    // normal.
    AddTriangle(a, b, c, color);
    AddTriangle(a, c, d, color);
}

void Mesh::Append(const Mesh& other, const engine::Mat4& transform) {
    // Under uneven scaling the plain matrix would tilt normals off their faces. Stretching x by 2
    // turns (1,1,0) into (0.5,1,0) before normalising.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(transform));
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    const auto& src = other.vertices_;
    vertices_.reserve(vertices_.size() + src.size());
    for (size_t i = 0; i + 2 < src.size(); i += 3) {
        MeshVertex tri[3];
        for (int k = 0; k < 3; ++k) {
            tri[k].position = Vec3(transform * engine::Vec4(src[i + k].position, 1.0f));
            tri[k].normal = glm::normalize(normalMatrix * src[i + k].normal);
            tri[k].color = src[i + k].color;
        }
        // A mirroring transform flips the winding; swap to keep front faces outward.
        if (mirrored) std::swap(tri[1], tri[2]);
        vertices_.insert(vertices_.end(), tri, tri + 3);
    }
}

}  // namespace frontend
