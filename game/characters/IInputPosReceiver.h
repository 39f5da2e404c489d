#pragma once
// A module that takes the steering stick's vector (horizontal, 0, vertical) whenever it
// changes. The input module's template names the receivers by module type.
#include "engine/core/Math.h"

namespace game {

class IInputPosReceiver {
  public:
    virtual ~IInputPosReceiver() = default;
    virtual void SetInputPos(const engine::Vec3& v) = 0;
};

}  // namespace game
