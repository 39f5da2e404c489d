#pragma once
// Builders for everything that is not a frog: weapons (grip at the origin, the length
// along +Y), foods (resting on y = 0, about 0.5 m across at size 1) and crowns (sitting
// on y = 0).
#include "frontend/models/Looks.h"
#include "frontend/render/Mesh.h"

namespace frontend {

Mesh BuildWeapon(const WeaponLook& look);
Mesh BuildFood(const FoodLook& look);
Mesh BuildCrown(const CrownLook& look);

}  // namespace frontend
