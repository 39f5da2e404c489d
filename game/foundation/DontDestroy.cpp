/*
 * Marks the owning object to survive scene loads once Start has run.
 */
#include "game/foundation/DontDestroy.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"

namespace game {

PB_COMPONENT(DontDestroy);

void DontDestroy::Start() {
    gameObject()->DontDestroyOnLoad();
}

}  // namespace game
