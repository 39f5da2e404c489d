#include "app/SimCommand.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {

struct SimOptions {
    unsigned long long seed = 1;
    int matches = 1;
    bool json = false;
    // Longest a match may take in game seconds before the run gives up on it.
    double maxMatchSeconds = 600.0;
};

bool ParseNumber(const char* text, long long& out) {
    char* end = nullptr;
    out = std::strtoll(text, &end, 10);
    return end != text && *end == '\0';
}

}  // namespace

int RunSimCommand(int argc, char** argv) {
    SimOptions opt;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        long long n = 0;
        if (a == "--help") {
            std::printf("usage: pondbrawl sim [--seed N] [--matches M] [--json]\n");
            return 0;
        } else if (a == "--json") {
            opt.json = true;
        } else if (a == "--seed" && i + 1 < argc && ParseNumber(argv[i + 1], n) && n >= 0) {
            opt.seed = static_cast<unsigned long long>(n);
            ++i;
        } else if (a == "--matches" && i + 1 < argc && ParseNumber(argv[i + 1], n) && n >= 1) {
            opt.matches = static_cast<int>(n);
            ++i;
        } else {
            std::fprintf(stderr, "pondbrawl sim: bad option '%s' (see --help)\n", argv[i]);
            return 2;
        }
    }
    for (int m = 0; m < opt.matches; ++m) {
        engine::Engine::Reset();
        engine::Random::Seed(opt.seed + static_cast<unsigned long long>(m));
        if (!engine::SceneManager::LoadScene("GameScene")) return 1;
        const double start = engine::Time::time();
        while (engine::Time::time() - start < opt.maxMatchSeconds) engine::Engine::HeadlessFrame();
    }
    return 0;
}
