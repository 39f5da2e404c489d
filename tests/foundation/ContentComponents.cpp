// Registers the test components of ContentFixture once for the whole test program.
#include "engine/core/ComponentType.h"
#include "tests/foundation/ContentFixture.h"

namespace game::testing {

PB_COMPONENT(TestSnack);
PB_COMPONENT(TestDecor);
PB_COMPONENT(TestPlain);

}  // namespace game::testing
