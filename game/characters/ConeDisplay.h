#pragma once
// The drawing of a frog's item-targeting cone: where it starts, how wide and how long it
// is, and whether it is drawn. The game sets these; the renderer draws the cone flat on
// the ground in front of the object while its object is active and the cone is enabled.
#include "engine/core/Component.h"

namespace game {

class ConeDisplay : public engine::Component {
  public:
    float startDistance = 0.5f;  // units in front of the object where the cone begins
    float viewAngle = 45.0f;     // half-angle, degrees
    float length = 1.0f;         // units from the object to the cone's far edge
    bool coneEnabled = true;

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("startDistance", &ConeDisplay::startDistance, {0, 100});
        f.Field("viewAngle", &ConeDisplay::viewAngle, {0, 360});
        f.Field("length", &ConeDisplay::length, {0, 100});
        f.Field("coneEnabled", &ConeDisplay::coneEnabled);
    }

    void EnableCone() { coneEnabled = true; }
    void DisableCone() { coneEnabled = false; }
};

}  // namespace game
