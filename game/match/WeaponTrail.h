#pragma once
// A trail that a swinging weapon leaves behind. The renderer draws a fading ribbon from
// the object's recent positions while `emitting` is on; the game only switches it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class WeaponTrail : public engine::Component {
  public:
    bool emitting = false;
    engine::Color color{1.0f, 1.0f, 1.0f, 0.8f};
    float width = 0.15f;  // world units at the head of the ribbon
    float time = 0.25f;   // seconds a point of the ribbon lasts

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("emitting", &WeaponTrail::emitting);
        f.Field("color", &WeaponTrail::color);
        f.Field("width", &WeaponTrail::width, {0, 100});
        f.Field("time", &WeaponTrail::time, {0, 60});
    }
};

}  // namespace game
