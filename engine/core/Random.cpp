/*
 * Draws the engine's random numbers from one shared generator. Seed restarts it, the Range and
 * Value calls advance it, and DeriveSeed reads only the stored seed.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {

struct State {
    std::uint64_t seed = 0x5eed5eedULL;
    std::uint64_t generation = 0;
    std::mt19937_64 gen{0x5eed5eedULL};
};

State& S() {
    static State s;
    return s;
}

std::uint64_t SplitMix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

}  // namespace

int UniformInt(std::mt19937_64& gen, int lo, int hi) {
    if (hi <= lo) return lo;
    // Widened to 64 bits, since hi - lo can overflow an int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
    // The largest usable multiple of span; draws at or above it are repeated, so each remainder is
    // equally likely. With span 6 the top 3 values of r are redrawn.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do {
        r = gen();
    } while (r >= limit);
    return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(r % span));
}

float UniformFloat(std::mt19937_64& gen, float lo, float hi) {
    // The top 53 bits fit a double exactly; dividing by 2^53 - 1 lets u reach 1.
    const double u = static_cast<double>(gen() >> 11) / static_cast<double>((1ULL << 53) - 1);
    return static_cast<float>(lo + (static_cast<double>(hi) - lo) * u);
}

void Random::Seed(std::uint64_t seed) {
    S().seed = seed;
    S().gen.seed(SplitMix(seed));
    ++S().generation;
}

std::uint64_t Random::CurrentSeed() {
    return S().seed;
}
std::uint64_t Random::SeedGeneration() {
    return S().generation;
}

int Random::Range(int minInclusive, int maxExclusive) {
    return UniformInt(S().gen, minInclusive, maxExclusive);
}

float Random::Range(float min, float max) {
    return UniformFloat(S().gen, min, max);
}

float Random::Value() {
    return UniformFloat(S().gen, 0.0f, 1.0f);
}

std::uint64_t Random::DeriveSeed(std::uint64_t stream) {
    // Takes no draw from the shared generator, so its sequence is undisturbed.
    return SplitMix(S().seed ^ SplitMix(stream + 1));
}

}  // namespace engine
