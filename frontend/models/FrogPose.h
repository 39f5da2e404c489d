#pragma once
// The named poses as transforms of a frog's parts over time. Each pose is a small
// closed-form motion (bobs, swings, flips), enough to read the frog's mood at a glance.
#include <array>
#include <cstdint>

#include "engine/core/Math.h"
#include "frontend/models/FrogBuilder.h"
#include "frontend/scene/FrameDescription.h"

namespace frontend {

struct FrogPose {
    engine::Mat4 root{1.0f};  // the whole frog, in frog space
    engine::Mat4 body{1.0f};
    engine::Mat4 head{1.0f};  // applied after body
    std::array<engine::Mat4, 4> legs{engine::Mat4(1.0f), engine::Mat4(1.0f), engine::Mat4(1.0f),
                                     engine::Mat4(1.0f)};
    engine::Mat4 weapon{1.0f};  // frog-space place of a held weapon's grip
    engine::Mat4 crown{1.0f};   // frog-space place of a crown
};

// `time` is seconds since the pose began; `seed` shifts idle motion so a crowd of frogs
// does not breathe in step.
FrogPose SampleFrogPose(const FrogMeshes& frog, PoseName pose, float time, uint32_t seed);

}  // namespace frontend
