#pragma once
// Mesa's software rasteriser starts one thread per processor of the machine, not per
// processor this process may use: pinned to two cores of a big machine it would start
// many threads fighting over two. Call before the first GL context is made; it sets
// LP_NUM_THREADS to the processors this process may run on, unless it is set already.
// Hardware drivers ignore the variable.

namespace frontend {

// Returns the thread count now in force (0 when it could not be told).
int SetSoftwareRendererThreads();

}  // namespace frontend
