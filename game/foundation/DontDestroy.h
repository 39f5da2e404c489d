#pragma once
// Keeps its scene object alive across scene changes, from its first frame on.
#include "engine/core/Component.h"

namespace game {

class DontDestroy : public engine::Component {
  public:
    void Start() override;
};

}  // namespace game
