#pragma once
// The shared collection of the live frogs' scene objects: frog roots add and remove
// themselves, the scoreboard follows it. One asset for the whole run.
#include <memory>

#include "engine/core/Cell.h"

namespace game {

inline const std::shared_ptr<engine::ObjectCollection>& SharedCharactorList() {
    static const std::shared_ptr<engine::ObjectCollection> list =
        std::make_shared<engine::ObjectCollection>();
    return list;
}

}  // namespace game
