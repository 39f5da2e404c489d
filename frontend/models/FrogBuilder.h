#pragma once
// Builds a frog from its look as separate parts that poses move: body, head (with eyes,
// mouth and the feature that tells the frog apart) and four legs. Frog space: standing
// on y = 0, facing +Z, right is +X, about one metre wide at size 1.
#include <array>

#include "frontend/models/Looks.h"
#include "frontend/render/Mesh.h"

namespace frontend {

enum FrogLeg { kFrontLeft = 0, kFrontRight = 1, kBackLeft = 2, kBackRight = 3 };

struct FrogMeshes {
    Mesh body;
    Mesh head;
    std::array<Mesh, 4> legs;
    engine::Vec3 headPivot{0.0f};
    std::array<engine::Vec3, 4> legPivots{};
    engine::Vec3 rightHand{0.0f};   // where a held weapon's grip sits
    engine::Vec3 crownPoint{0.0f};  // top of the head
};

FrogMeshes BuildFrog(const FrogLook& look);

}  // namespace frontend
