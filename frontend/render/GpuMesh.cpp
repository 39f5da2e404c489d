/*
 * Turns a plain triangle list into indexed vertices and owns the GL objects that hold them.
 * IndexMesh() picks one of two ways to share vertices, depending on whether each triangle has a
 * single colour, and the constructor uploads the result with the smallest index type that fits.
 * Ownership moves with the object: a moved-from or empty mesh holds zero handles, so drawing or
 * releasing it does nothing.
 */
#include "frontend/render/GpuMesh.h"

#include <cstddef>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "frontend/render/Gl.h"

namespace frontend {
namespace {

template <typename T>
void Mix(uint64_t& h, const T& value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    // Multiplying after each byte makes the result depend on byte order, so swapped coordinates
    // hash differently.
    for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
}

struct PositionHash {
    size_t operator()(const engine::Vec3& p) const {
        uint64_t h = 14695981039346656037ull;
        Mix(h, p);
        return static_cast<size_t>(h);
    }
};

struct VertexKey {
    MeshVertex v;
    bool operator==(const VertexKey& o) const {
        return v.position == o.v.position && v.normal == o.v.normal && v.color == o.v.color;
    }
};
struct VertexHash {
    size_t operator()(const VertexKey& k) const {
        uint64_t h = 14695981039346656037ull;
        Mix(h, k.v.position);
        Mix(h, k.v.normal);
        Mix(h, k.v.color);
        return static_cast<size_t>(h);
    }
};

// An empty mesh counts as one colour per triangle and is marked flat.
bool OneColourPerTriangle(const std::vector<MeshVertex>& v) {
    for (size_t i = 0; i + 2 < v.size(); i += 3)
        if (v[i].color != v[i + 1].color || v[i].color != v[i + 2].color) return false;
    return true;
}

// Every triangle gets a provoking (last) vertex of its own carrying its normal and
// colour; its other two corners take any vertex at their place. A vertex first made as
// another triangle's corner can still become this one's provoking vertex, so most
// triangles cost one vertex.
IndexedMesh IndexFlat(const std::vector<MeshVertex>& src) {
    IndexedMesh out;
    out.flat = true;
    // Marks, by vertex index, those that already carry some triangle's normal and colour and so
    // must not be overwritten.
    std::vector<bool> claimed;
    // A multimap, because several triangles meeting at one place may each need a provoking vertex
    // there.
    std::unordered_multimap<engine::Vec3, uint32_t, PositionHash> at;
    auto make = [&](const MeshVertex& v) {
        const auto index = static_cast<uint32_t>(out.vertices.size());
        out.vertices.push_back(v);
        claimed.push_back(false);
        at.emplace(v.position, index);
        return index;
    };
    // Only the position of a non-provoking corner matters in flat shading, so even a claimed
    // vertex with another colour will do.
    auto any = [&](const MeshVertex& v) {
        auto it = at.find(v.position);
        return it != at.end() ? it->second : make(v);
    };
    // The signed 64-bit result leaves -1 free to mean none, whatever the 32-bit index.
    auto unclaimed = [&](const engine::Vec3& p) -> int64_t {
        auto [first, last] = at.equal_range(p);
        for (auto it = first; it != last; ++it)
            if (!claimed[it->second]) return it->second;
        return -1;
    };
    // For a quad a, b, c, d split into abc and acd, the first triangle makes c = 0, a = 1, b = 2
    // and claims 0. The second finds nothing at d and c already claimed, so it leads with a,
    // claims 1, and makes only d = 3. The indices are 1 2 0 and 0 3 1: four vertices instead of
    // six.
    for (size_t i = 0; i + 2 < src.size(); i += 3) {
        const MeshVertex* tri = &src[i];
        // Pick the corner to lead with: one whose place already has a free vertex.
        int last = 2;
        int64_t reuse = -1;
        for (int k = 2; k >= 0 && reuse < 0; --k)
            if ((reuse = unclaimed(tri[k].position)) >= 0) last = k;
        uint32_t provoking = 0;
        if (reuse >= 0) {
            provoking = static_cast<uint32_t>(reuse);
            // Overwriting is allowed because an unclaimed vertex has so far lent other triangles
            // only its position.
            out.vertices[provoking].normal = tri[last].normal;
            out.vertices[provoking].color = tri[last].color;
        } else {
            provoking = make(tri[last]);
        }
        claimed[provoking] = true;
        // Keep the winding: rotate so the chosen corner comes last.
        const MeshVertex& a = tri[(last + 1) % 3];
        // With last = 0 the order becomes corners 1, 2, 0, a rotation of 0, 1, 2 that faces the
        // same way; a plain swap would flip the triangle.
        const MeshVertex& b = tri[(last + 2) % 3];
        const uint32_t ia = any(a);
        const uint32_t ib = any(b);
        out.indices.insert(out.indices.end(), {ia, ib, provoking});
    }
    return out;
}

IndexedMesh IndexShared(const std::vector<MeshVertex>& src) {
    IndexedMesh out;
    std::unordered_map<VertexKey, uint32_t, VertexHash> seen;
    out.indices.reserve(src.size());
    for (const MeshVertex& v : src) {
        // Offers the next free index: a new vertex keeps it and is appended, while a repeated one
        // gets back the index stored the first time.
        auto [it, fresh] =
            seen.try_emplace(VertexKey{v}, static_cast<uint32_t>(out.vertices.size()));
        if (fresh) out.vertices.push_back(v);
        out.indices.push_back(it->second);
    }
    return out;
}

}  // namespace

// Sharing by position alone would smear colours in a mesh with fades, so those take the
// exact-match path.
IndexedMesh IndexMesh(const Mesh& mesh) {
    const auto& v = mesh.Vertices();
    return OneColourPerTriangle(v) ? IndexFlat(v) : IndexShared(v);
}

GpuMesh::GpuMesh(const Mesh& mesh) {
    const IndexedMesh indexed = IndexMesh(mesh);
    count_ = static_cast<int>(indexed.indices.size());
    vertices_ = static_cast<int>(indexed.vertices.size());
    flat_ = indexed.flat;
    // An empty mesh makes no GL objects, and its zero count turns Draw() into a no-op.
    if (count_ == 0) return;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indexed.vertices.size() * sizeof(MeshVertex)),
                 indexed.vertices.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it has to be made while vao_ is bound, and the
    // buffer must stay bound until the array is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    // With 65535 vertices the highest index is 65534. That fits 16 bits and stays clear of 65535,
    // which OpenGL ES treats as a restart marker for short indices when primitive restart is on.
    shortIndices_ = indexed.vertices.size() <= 65535;
    if (shortIndices_) {
        const std::vector<uint16_t> small(indexed.indices.begin(), indexed.indices.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(small.size() * sizeof(uint16_t)), small.data(),
                     GL_STATIC_DRAW);
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indexed.indices.size() * sizeof(uint32_t)),
                     indexed.indices.data(), GL_STATIC_DRAW);
    }
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(kPosition);
    // Each attribute pointer captures the buffer bound to GL_ARRAY_BUFFER at the call, so vbo_
    // must still be bound here.
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, color)));
    // Unbinding keeps later index buffer bindings from changing this vertex array.
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    Release();
}

// Zeroing the source's handles leaves this object the sole owner, so the source's destructor
// deletes nothing.
GpuMesh::GpuMesh(GpuMesh&& other) noexcept
    : vao_(std::exchange(other.vao_, 0u)),
      vbo_(std::exchange(other.vbo_, 0u)),
      ibo_(std::exchange(other.ibo_, 0u)),
      count_(std::exchange(other.count_, 0)),
      vertices_(std::exchange(other.vertices_, 0)),
      flat_(other.flat_),
      shortIndices_(other.shortIndices_) {}

GpuMesh& GpuMesh::operator=(GpuMesh&& other) noexcept {
    if (this != &other) {
        // The old buffers go first, since their handles are about to be overwritten; the
        // self-check keeps an object from deleting what it is about to keep.
        Release();
        vao_ = std::exchange(other.vao_, 0u);
        vbo_ = std::exchange(other.vbo_, 0u);
        ibo_ = std::exchange(other.ibo_, 0u);
        count_ = std::exchange(other.count_, 0);
        vertices_ = std::exchange(other.vertices_, 0);
        flat_ = other.flat_;
        shortIndices_ = other.shortIndices_;
    }
    return *this;
}

void GpuMesh::Release() {
    if (ibo_ != 0) glDeleteBuffers(1, &ibo_);
    if (vbo_ != 0) glDeleteBuffers(1, &vbo_);
    if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
    // Cleared handles make a second call do nothing.
    vao_ = vbo_ = ibo_ = 0;
    count_ = vertices_ = 0;
}

void GpuMesh::Draw() const {
    if (count_ == 0) return;
    glBindVertexArray(vao_);
    // With an index buffer bound, the null pointer is a byte offset of zero into it. The vertex
    // array stays bound afterwards.
    glDrawElements(GL_TRIANGLES, count_, shortIndices_ ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                   nullptr);
}

}  // namespace frontend
