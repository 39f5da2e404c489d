/*
 * Raises negative or NaN sizes of a shape to 0 and reports whether it did; the center and the type
 * are not checked.
 */
#include "engine/physics/ColliderShape.h"

namespace engine {

bool ColliderShape::Sanitize() {
    bool changed = false;
    auto fix = [&changed](float& v) {
        if (!(v >= 0.0f)) {  // also catches NaN
            v = 0.0f;
            changed = true;
        }
    };
    fix(radius);
    fix(height);
    fix(halfExtents.x);
    fix(halfExtents.y);
    fix(halfExtents.z);
    return changed;
}

}  // namespace engine
