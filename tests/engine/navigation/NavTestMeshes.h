#pragma once
// Small arenas baked for the navigation tests. With the default settings the walkable
// area ends 0.4 inside the geometry's border (agent radius 0.3 rounded up to cells, plus
// Recast's border cell).
#include <gtest/gtest.h>

#include "engine/navigation/NavMeshBuilder.h"

namespace navtest {

inline constexpr float kErosion = 0.4f;

// 10 x 10 around the origin: walkable from -4.6 to 4.6.
inline engine::NavGeometry Square() {
    engine::NavGeometry g;
    g.AddQuad(-5, -5, 5, 5);
    return g;
}

// A ring around the origin between radius 3 and 6: the middle is water.
inline engine::NavGeometry Ring() {
    engine::NavGeometry g;
    g.AddRing(0, 0, 3, 6, 48);
    return g;
}

// Two 6 x 6 islands (x from -9 to -3 and from 3 to 9), optionally joined by a bridge 1.6
// wide along the x axis.
inline engine::NavGeometry Islands(bool withBridge) {
    engine::NavGeometry g;
    g.AddQuad(-9, -3, -3, 3);
    g.AddQuad(3, -3, 9, 3);
    if (withBridge) g.AddQuad(-3, -0.8f, 3, 0.8f);
    return g;
}

inline std::shared_ptr<const engine::NavMeshData> Bake(const engine::NavGeometry& g) {
    auto result = engine::NavMeshBuilder::Build(g);
    EXPECT_TRUE(result) << result.error;
    return result.mesh;
}

}  // namespace navtest
