#pragma once
// The engine's random ranges. One seed per run: Seed() resets this generator and every
// generator derived from it (DeriveSeed), so a seeded headless run is reproducible.
#include <cstdint>
#include <random>

namespace engine {

class Random {
  public:
    static void Seed(std::uint64_t seed);
    static std::uint64_t CurrentSeed();

    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range
    // is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform float in [0, 1].
    static float Value();

    // A seed for another generator of the run (for example the locked integer generator of
    // the game's collection helpers), different for every stream index.
    static std::uint64_t DeriveSeed(std::uint64_t stream);

    // How many times Seed() has been called; generators derived from the seed use it to
    // notice a reseed.
    static std::uint64_t SeedGeneration();
};

// Uniform integer in [lo, hi) from any 64-bit generator; unbiased.
int UniformInt(std::mt19937_64& gen, int lo, int hi);
// Uniform float in [lo, hi].
float UniformFloat(std::mt19937_64& gen, float lo, float hi);

}  // namespace engine
