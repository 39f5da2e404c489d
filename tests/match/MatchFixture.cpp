/*
 * Registers FakeMap as a component type, so template JSON can name it.
 */
#include "match/MatchFixture.h"

#include "engine/core/ComponentType.h"

namespace game::testing {

PB_COMPONENT(FakeMap);

}  // namespace game::testing
