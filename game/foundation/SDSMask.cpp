/*
 * On Awake, destroys its object at the first required symbol the registry lacks; an empty
 * requirement list keeps it.
 */
#include "game/foundation/SDSMask.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/foundation/Content.h"

namespace game {

PB_COMPONENT(SDSMask);

void SDSMask::Awake() {
    Content* registry = Content::main();
    if (registry == nullptr) {
        // Without a registry no symbol can be checked, so the object stays.
        engine::Log::Error("Content manager is not found");
        return;
    }
    const auto& symbols = registry->SDSymbols;
    for (const std::string& required : requirements)
        if (std::find(symbols.begin(), symbols.end(), required) == symbols.end()) {
            engine::GameObject::Destroy(gameObject());
            return;
        }
}

}  // namespace game
