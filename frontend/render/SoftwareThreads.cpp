#include "frontend/render/SoftwareThreads.h"

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "frontend/render/Gl.h"

namespace frontend {
namespace {

// The processors this process may run on, in order.
std::vector<int> AllowedProcessors() {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    if (sched_getaffinity(0, sizeof cpus, &cpus) != 0) return {};
    std::vector<int> out;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &cpus)) out.push_back(c);
    return out;
}

struct RasterThread {
    int tid;
    int index;  // the N of "llvmpipe-N"
};

// The software rasteriser's threads of every context, known by their names.
std::vector<RasterThread> RasterThreads() {
    std::vector<RasterThread> out;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::FILE* f = std::fopen((task.path() / "comm").c_str(), "r");
        if (f == nullptr) continue;
        int index = -1;
        if (std::fscanf(f, "llvmpipe-%d", &index) == 1 && index >= 0)
            out.push_back({std::atoi(task.path().filename().c_str()), index});
        std::fclose(f);
    }
    return out;
}

// Each rasteriser thread names itself once it runs, so just after a context is made some
// may still carry the process's name, and a busy machine may take milliseconds to start
// them. Waits, briefly, until every context's set of threads has its names.
std::vector<RasterThread> NamedRasterThreads(std::size_t perContext) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point giveUp = Clock::now() + std::chrono::milliseconds(500);
    std::vector<RasterThread> threads = RasterThreads();
    while ((threads.empty() || threads.size() % perContext != 0) && Clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        threads = RasterThreads();
    }
    return threads;
}

bool OnSoftwareRenderer() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name != nullptr && std::string(name).find("llvmpipe") != std::string::npos;
}

}  // namespace

int SetSoftwareRendererThreads() {
    if (const char* set = std::getenv("LP_NUM_THREADS"); set != nullptr && *set != '\0')
        return std::atoi(set);
    const auto count = static_cast<int>(AllowedProcessors().size());
    if (count <= 0) return 0;
    setenv("LP_NUM_THREADS", std::to_string(count).c_str(), 0);
    return count;
}

int SpreadSoftwareRendererThreads() {
    const std::vector<int> cpus = AllowedProcessors();
    if (cpus.empty() || !OnSoftwareRenderer()) return 0;
    // Threads set to another count are left where the kernel puts them, without waiting.
    if (const char* set = std::getenv("LP_NUM_THREADS");
        set != nullptr && *set != '\0' && std::atoi(set) != static_cast<int>(cpus.size()))
        return 0;
    const std::vector<RasterThread> threads = NamedRasterThreads(cpus.size());
    int perContext = 0;
    for (const RasterThread& t : threads) perContext = std::max(perContext, t.index + 1);
    if (threads.empty() || perContext != static_cast<int>(cpus.size())) return 0;
    int placed = 0;
    for (const RasterThread& t : threads) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpus[static_cast<size_t>(t.index)], &one);
        if (sched_setaffinity(t.tid, sizeof one, &one) == 0) ++placed;
    }
    engine::Log::Info("Software renderer: " + std::to_string(placed) +
                      " rasteriser threads, one per processor");
    return placed;
}

}  // namespace frontend
