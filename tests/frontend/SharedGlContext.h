// The frontend tests' one OpenGL ES context.
#pragma once

#include "frontend/platform/OffscreenContext.h"

namespace frontend {

// One context for the whole test program: the driver stays loaded until exit, as in the
// game, instead of being loaded and unloaded per test. It is kept to the end of the
// process on purpose: unloading the driver at exit would turn its one-time allocations
// into leak reports. Null where no EGL context for OpenGL ES 3.0 can be made.
inline OffscreenContext* SharedGlContext() {
    static OffscreenContext* context = OffscreenContext::Create().release();
    return context;
}

}  // namespace frontend
