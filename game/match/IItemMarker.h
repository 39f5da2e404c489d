#pragma once
// A screen marker that points to an item while the item is off screen. The marker
// template (ItemID ItemUI) implements it.
#include "game/match/ItemID.h"

namespace engine {
class Transform;
}

namespace game {

class IItemMarker {
  public:
    virtual ~IItemMarker() = default;
    virtual void SetData(ItemID id, engine::Transform& target) = 0;
};

}  // namespace game
