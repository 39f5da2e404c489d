#pragma once
// Mesa's software rasteriser starts one thread per processor of the machine, not per
// processor this process may use: pinned to two cores of a big machine it would start
// many threads fighting over two. Call before the first GL context is made; it sets
// LP_NUM_THREADS to the processors this process may run on, unless it is set already.
// Hardware drivers ignore the variable.

namespace frontend {

// Returns the thread count now in force (0 when it could not be told).
int SetSoftwareRendererThreads();

// Call once a context is made. With one rasteriser thread per processor the process may
// use, each thread is kept on a processor of its own: left to the kernel, the threads,
// woken together at each flush, often start on the same core while the other sits idle
// and are moved apart only milliseconds later, which made one frame in ten take half
// as long again. Returns the threads placed (0 on other drivers, or with more or fewer
// threads than processors).
int SpreadSoftwareRendererThreads();

}  // namespace frontend
