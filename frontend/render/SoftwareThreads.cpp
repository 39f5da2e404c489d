#include "frontend/render/SoftwareThreads.h"

#include <sched.h>

#include <cstdlib>
#include <string>

namespace frontend {

int SetSoftwareRendererThreads() {
    if (const char* set = std::getenv("LP_NUM_THREADS"); set != nullptr && *set != '\0')
        return std::atoi(set);
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    if (sched_getaffinity(0, sizeof cpus, &cpus) != 0) return 0;
    const int count = CPU_COUNT(&cpus);
    if (count <= 0) return 0;
    setenv("LP_NUM_THREADS", std::to_string(count).c_str(), 0);
    return count;
}

}  // namespace frontend
