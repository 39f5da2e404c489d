#pragma once
// Keeps the camera at a fixed offset from the followed frog, looking down at a fixed angle.
// Runs in the late frame, after the frogs have moved.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class CameraFollow : public engine::Component {
  public:
    engine::Weak<engine::GameObject> role;  // the followed object; set by the scene
    engine::Vec3 offset{0.0f, 10.1f, -13.1f};
    engine::Vec3 rotation{35.0f, 0.0f, 0.0f};  // Euler angles, degrees

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("offset", &CameraFollow::offset);
        f.Field("rotation", &CameraFollow::rotation);
    }

    void LateUpdate() override;
};

}  // namespace game
