#include "game/foundation/CollectionUtil.h"

#include <limits>

#include "engine/core/Random.h"

namespace game {

namespace {
// The stream index of this generator among the generators derived from the run's seed.
constexpr std::uint64_t kIntRandomStream = 1;
}  // namespace

int CollectionUtil::RandomInt(int minNum, int maxNum) {
    std::lock_guard<std::mutex> lock(intRandomLock);
    // A reseed of the engine (a new headless run) reseeds this generator too, so one seed
    // drives the whole run.
    const std::uint64_t generation = engine::Random::SeedGeneration();
    if (!intRandomSeeded_ || generation != intRandomGeneration_) {
        intRandom.seed(engine::Random::DeriveSeed(kIntRandomStream));
        intRandomGeneration_ = generation;
        intRandomSeeded_ = true;
    }
    return engine::UniformInt(intRandom, minNum, maxNum);
}

int CollectionUtil::ShuffleIndex(int from, int toExclusive) {
    return engine::Random::Range(from, toExclusive);
}

std::string CollectionUtil::Join(const std::vector<std::string>& values,
                                 std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += separator;
        out += values[i];
    }
    return out;
}

}  // namespace game
