#pragma once
// A component that plays animations by logical name declares the names here, so that the
// mapping of its object's ContentAnimation can be filled in. Elements may be nested lists.
#include "game/foundation/CollectionUtil.h"

namespace game {

class IAnimated {
  public:
    virtual ~IAnimated() = default;
    virtual AnyList GetAnimationNames() const = 0;
};

}  // namespace game
