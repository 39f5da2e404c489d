#pragma once
// Handles and small value types shared by the physics world and its users.
#include <compare>
#include <cstdint>
#include <limits>

namespace engine {

// A slot in the world plus the slot's generation, so a handle kept after its collider
// was destroyed never reaches the collider that reuses the slot.
struct ColliderId {
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t index = kNone;
    std::uint32_t generation = 0;

    bool Valid() const { return index != kNone; }
    auto operator<=>(const ColliderId&) const = default;
};

struct BodyId {
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t index = kNone;
    std::uint32_t generation = 0;

    bool Valid() const { return index != kNone; }
    auto operator<=>(const BodyId&) const = default;
};

// Opaque key of the scene object a collider belongs to; 0 means "no owner". Colliders
// with the same non-zero owner never touch each other.
using OwnerKey = std::uint64_t;

// One bit per layer (0..31).
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
inline constexpr int kLayerCount = 32;
inline constexpr LayerMask LayerBit(int layer) {
    return (layer >= 0 && layer < kLayerCount) ? (LayerMask{1} << layer) : 0u;
}

// Whether a query reports trigger colliders too.
enum class QueryTriggers { Include, Ignore };

}  // namespace engine
