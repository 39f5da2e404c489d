#pragma once
// A component that plays sounds by logical name declares the names here, so that the
// mapping of its object's ContentSound can be filled in. Elements may be nested lists.
#include "game/foundation/CollectionUtil.h"

namespace game {

class ISounded {
  public:
    virtual ~ISounded() = default;
    virtual AnyList GetSoundNames() const = 0;
};

}  // namespace game
