// The 3D scene of a match alone, drawn offscreen and waited for: a seeded match is
// played headless and its scene read at several moments (every 5 s by default); then
// each moment is drawn again and again, the moments taken in turn so the machine's
// load falls on all alike. Prints, per moment and over all, the wall time and the CPU
// time of all threads (llvmpipe's rasteriser among them) per drawing, with the
// triangles and draw calls. The same frames every run, so two builds compare fairly.
// With --shots DIR it writes each moment's picture there as well.
//   bench_scene_frame [--seed N] [--every S] [--repeat R] [--size WxH] [--cores N]
//                     [--shots DIR]
#include <sched.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/platform/Storage.h"
#include "frontend/binding/SceneBinding.h"
#include "frontend/models/ArtCatalog.h"
#include "frontend/platform/OffscreenContext.h"
#include "frontend/render/Gl.h"
#include "frontend/render/PngWriter.h"
#include "frontend/render/RenderTarget.h"
#include "frontend/render/SceneRenderer.h"
#include "game/match/GameManager.h"
#include "game/match/MatchRun.h"

namespace {

struct Options {
    unsigned long long seed = 1;
    double every = 5.0;
    int repeat = 30;
    int width = 1080;
    int height = 1920;
    int cores = 2;
    std::string shots;
};

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool more = i + 1 < argc;
        if (a == "--seed" && more) {
            o.seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (a == "--every" && more) {
            o.every = std::max(0.5, std::atof(argv[++i]));
        } else if (a == "--repeat" && more) {
            o.repeat = std::max(3, std::atoi(argv[++i]));
        } else if (a == "--size" && more) {
            if (std::sscanf(argv[++i], "%dx%d", &o.width, &o.height) != 2 || o.width <= 0 ||
                o.height <= 0)
                return false;
        } else if (a == "--cores" && more) {
            o.cores = std::atoi(argv[++i]);
        } else if (a == "--shots" && more) {
            o.shots = argv[++i];
        } else {
            return false;
        }
    }
    return true;
}

void LimitCores(int cores) {
    if (cores <= 0) return;
    setenv("LP_NUM_THREADS", std::to_string(cores).c_str(), 0);
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int c = 0; c < cores; ++c) CPU_SET(c, &set);
    sched_setaffinity(0, sizeof set, &set);
}

double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0.0;
    const auto k = static_cast<size_t>(q * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
    return v[k];
}

struct Moment {
    double second = 0.0;
    frontend::FrameDescription frame;
    std::vector<double> wall, cpu;
    frontend::SceneStats stats;
};

// The match's scene every `every` seconds of game time, on a scratch profile.
std::vector<Moment> Record(const Options& o) {
    std::string error;
    auto folder = engine::ScratchFolder::Make("bench", &error);
    if (!folder) {
        std::fprintf(stderr, "bench_scene_frame: %s\n", error.c_str());
        return {};
    }
    engine::Storage::SetDataDirOverride(folder->path());
    game::MatchRun::LoadScratchProfile(-1, 10);
    game::GameManager::neverDie = true;
    engine::Screen::SetSize(o.width, o.height);
    std::vector<Moment> moments;
    game::MatchRun session;
    game::MatchRunOptions mo;
    mo.seed = o.seed;
    mo.autopilot = true;
    if (!session.Start(mo)) return {};
    frontend::SceneBinding binding;
    double next = o.every;
    while (!session.Over() && session.Seconds() < 600.0) {
        session.StepHeadless();
        frontend::FrameDescription frame;
        binding.Describe(frame, o.width, o.height);
        if (session.Seconds() + 1e-6 < next) continue;
        Moment m;
        m.second = session.Seconds();
        m.frame = std::move(frame);
        m.frame.canvases.clear();
        m.frame.previews.clear();
        moments.push_back(std::move(m));
        next += o.every;
    }
    session.End();
    game::GameManager::neverDie = false;
    engine::Storage::SetDataDirOverride("");
    return moments;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: bench_scene_frame [--seed N] [--every S] [--repeat R] [--size WxH] "
                     "[--cores N] [--shots DIR]\n");
        return 2;
    }
    LimitCores(o.cores);
    auto context = frontend::OffscreenContext::Create();
    if (!context) {
        std::fprintf(stderr, "bench_scene_frame: no OpenGL ES 3.0 context here\n");
        return 1;
    }
    std::vector<Moment> moments = Record(o);
    if (moments.empty()) return 1;
    frontend::ArtCatalog art;
    frontend::SceneRenderer scene(art);
    if (!scene.Init()) return 1;
    frontend::RenderTarget target;
    if (!target.Create(o.width, o.height, 0)) return 1;
    target.Bind();

    // First sight builds the meshes; then every moment in turn, `repeat` rounds.
    for (Moment& m : moments) {
        scene.Render(m.frame, o.width, o.height);
        glFinish();
        if (!o.shots.empty()) {
            std::vector<uint8_t> pixels = target.ReadPixels();
            for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
            char name[64];
            std::snprintf(name, sizeof name, "/scene_%02d.png", static_cast<int>(m.second + 0.5));
            frontend::WritePng(o.shots + name, o.width, o.height, pixels);
            target.Bind();
        }
    }
    for (int r = 0; r < o.repeat; ++r) {
        for (Moment& m : moments) {
            const auto start = std::chrono::steady_clock::now();
            const double cpu = CpuMs();
            scene.Render(m.frame, o.width, o.height);
            glFinish();
            m.cpu.push_back(CpuMs() - cpu);
            m.wall.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
            m.stats = scene.Stats();
        }
    }

    std::printf("bench_scene_frame: seed %llu, %zu moments, %d rounds at %dx%d on %s, %d cores\n",
                o.seed, moments.size(), o.repeat, o.width, o.height, context->Renderer().c_str(),
                o.cores);
    // The median, and the fastest tenth: other work on the same cores only ever adds
    // time, so the low end is the steadier figure on a loaded machine.
    std::printf("  moment   wall median  wall low   cpu median  cpu low  triangles  draws\n");
    double sum[4] = {0, 0, 0, 0}, worst[4] = {0, 0, 0, 0};
    for (const Moment& m : moments) {
        const double f[4] = {Quantile(m.wall, 0.5), Quantile(m.wall, 0.1), Quantile(m.cpu, 0.5),
                             Quantile(m.cpu, 0.1)};
        for (int k = 0; k < 4; ++k) {
            sum[k] += f[k];
            worst[k] = std::max(worst[k], f[k]);
        }
        std::printf("  %5.1f s  %11.2f  %8.2f  %10.2f  %7.2f  %9d  %5d\n", m.second, f[0], f[1],
                    f[2], f[3], m.stats.triangles, m.stats.drawCalls);
    }
    const auto n = static_cast<double>(moments.size());
    std::printf("  mean      %11.2f  %8.2f  %10.2f  %7.2f\n", sum[0] / n, sum[1] / n, sum[2] / n,
                sum[3] / n);
    std::printf("  worst     %11.2f  %8.2f  %10.2f  %7.2f   (ms)\n", worst[0], worst[1], worst[2],
                worst[3]);
    return 0;
}
