#pragma once
// Removes its scene object, when created, unless the registry has every feature symbol it
// requires.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class SDSMask : public engine::Component {
  public:
    std::vector<std::string> requirements;

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("requirements", &SDSMask::requirements);
    }

    void Awake() override;
};

}  // namespace game
