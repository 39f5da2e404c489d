// On the software renderer with one rasteriser thread per processor the process may
// use, every such thread of the shared context runs on a processor of its own.
#include <gtest/gtest.h>
#include <sched.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "SharedGlContext.h"
#include "frontend/render/Gl.h"

namespace frontend {
namespace {

std::vector<int> Processors(pid_t tid) {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    std::vector<int> out;
    if (sched_getaffinity(tid, sizeof cpus, &cpus) != 0) return out;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &cpus)) out.push_back(c);
    return out;
}

TEST(SoftwareThreadsTest, EachRasteriserThreadKeepsToAProcessorOfItsOwn) {
    if (SharedGlContext() == nullptr) GTEST_SKIP() << "no EGL context for OpenGL ES 3.0";
    ASSERT_TRUE(SharedGlContext()->MakeCurrent());
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (name == nullptr || std::string(name).find("llvmpipe") == std::string::npos)
        GTEST_SKIP() << "not the software renderer";
    const std::vector<int> allowed = Processors(0);
    const char* threads = std::getenv("LP_NUM_THREADS");
    if (threads == nullptr || std::atoi(threads) != static_cast<int>(allowed.size()))
        GTEST_SKIP() << "rasteriser threads not one per processor here";

    std::set<int> used;
    int found = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::FILE* f = std::fopen((task.path() / "comm").c_str(), "r");
        ASSERT_NE(f, nullptr);
        int index = -1;
        const bool raster = std::fscanf(f, "llvmpipe-%d", &index) == 1;
        std::fclose(f);
        if (!raster) continue;
        ++found;
        const std::vector<int> own = Processors(std::atoi(task.path().filename().c_str()));
        ASSERT_EQ(own.size(), 1u) << "llvmpipe-" << index;
        EXPECT_EQ(own[0], allowed[static_cast<size_t>(index)]);
        used.insert(own[0]);
    }
    // One set of threads per context made so far.
    EXPECT_GT(found, 0);
    EXPECT_EQ(found % static_cast<int>(allowed.size()), 0);
    EXPECT_EQ(used.size(), allowed.size());
    // The thread that issues the drawing may still run anywhere it could.
    EXPECT_EQ(Processors(0), allowed);
}

}  // namespace
}  // namespace frontend
