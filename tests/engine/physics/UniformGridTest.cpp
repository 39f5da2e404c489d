#include "engine/physics/UniformGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

namespace engine {
namespace {

using Pairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

Pairs GridPairs(const UniformGrid& grid) {
    Pairs out;
    grid.ForEachOverlappingPair(
        [&out](std::uint32_t i, std::uint32_t j) { out.emplace_back(i, j); });
    return out;
}

// Every overlapping pair exactly once (no sort before comparing the counts, so a pair
// reported twice shows), across cell borders, negative cells and boxes too big for cells.
TEST(UniformGridTest, ReportsEveryOverlappingPairOnce) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> pos(-12.0f, 12.0f);
    std::uniform_real_distribution<float> size(0.05f, 1.5f);
    std::vector<Aabb> boxes;
    for (int i = 0; i < 400; ++i) {
        const Vec3 c(pos(rng), pos(rng) * 0.2f, pos(rng));
        const Vec3 h(size(rng), size(rng), size(rng));
        boxes.push_back({c - h, c + h});
    }
    boxes.push_back({Vec3(-30, -1, -30), Vec3(30, 0.1f, 30)});  // a floor spanning the world
    boxes.push_back({Vec3(-5, -5, -5), Vec3(5, 5, 5)});
    boxes.push_back({Vec3(1, 1, 1), Vec3(1, 1, 1)});  // a point
    boxes.push_back({Vec3(std::nanf("")), Vec3(1)});  // broken: left out

    UniformGrid grid(2.0f);
    grid.Build(boxes);
    Pairs found = GridPairs(grid);
    const std::size_t reported = found.size();
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    EXPECT_EQ(found.size(), reported) << "a pair came out twice";

    Pairs expected;
    for (std::uint32_t i = 0; i + 1 < boxes.size(); ++i)
        for (std::uint32_t j = i + 1; j + 1 < boxes.size(); ++j)
            if (boxes[i].Overlaps(boxes[j])) expected.emplace_back(i, j);
    EXPECT_EQ(found, expected);
    EXPECT_GT(expected.size(), 400u);
}

// Only pairs holding a seed come out, each once, whether the boxes are few enough to be
// paired directly or go through the cells (a large box included), also when the grid was
// built before from other boxes.
TEST(UniformGridTest, ReportsOnlyPairsWithASeed) {
    struct Case {
        int boxes;
        int seedEvery;  // 0: no seeds given (all boxes are seeds)
        float spread;   // boxes lie within +-spread in x and z
    };
    for (const Case& c : {Case{30, 0, 4.0f}, Case{30, 3, 4.0f}, Case{300, 0, 6.0f},
                          Case{300, 3, 6.0f}, Case{300, 1, 6.0f}}) {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> pos(-c.spread, c.spread);
        std::uniform_real_distribution<float> size(0.1f, 1.2f);
        std::vector<Aabb> boxes;
        std::vector<std::uint8_t> seeds;
        for (int i = 0; i < c.boxes; ++i) {
            const Vec3 at(pos(rng), 0.0f, pos(rng));
            const Vec3 h(size(rng));
            boxes.push_back({at - h, at + h});
            seeds.push_back(c.seedEvery > 0 && i % c.seedEvery == 0);
        }
        boxes.back() = {Vec3(-40, -1, -40), Vec3(40, 0, 40)};  // spans too many cells
        if (c.seedEvery == 0) seeds.clear();

        // Built first from the same boxes in other places, so an order kept from that
        // build is scrambled for this one.
        std::vector<Aabb> elsewhere(boxes.begin() + 1, boxes.end());
        elsewhere.push_back(boxes.front());
        UniformGrid grid(1.0f);
        grid.Build(elsewhere, seeds);
        GridPairs(grid);
        grid.Build(boxes, seeds);
        Pairs found = GridPairs(grid);
        const std::size_t reported = found.size();
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        EXPECT_EQ(found.size(), reported) << c.boxes << " boxes: a pair came out twice";

        Pairs expected;
        auto seed = [&](std::uint32_t i) { return seeds.empty() || seeds[i] != 0; };
        for (std::uint32_t i = 0; i < boxes.size(); ++i)
            for (std::uint32_t j = i + 1; j < boxes.size(); ++j)
                if ((seed(i) || seed(j)) && boxes[i].Overlaps(boxes[j]))
                    expected.emplace_back(i, j);
        EXPECT_EQ(found, expected) << c.boxes << " boxes, a seed every " << c.seedEvery;
        EXPECT_FALSE(expected.empty());
    }
}

TEST(UniformGridTest, RebuildingWithTheSameBoxesGivesTheSameOrder) {
    std::vector<Aabb> boxes;
    for (int i = 0; i < 50; ++i) {
        const Vec3 c(static_cast<float>((i * 37) % 11), 0, static_cast<float>((i * 17) % 7));
        boxes.push_back({c - Vec3(0.8f), c + Vec3(0.8f)});
    }
    UniformGrid a(1.0f);
    a.Build(boxes);
    UniformGrid b(1.0f);
    b.Build(boxes);
    b.Build(boxes);
    EXPECT_EQ(GridPairs(a), GridPairs(b));
}

}  // namespace
}  // namespace engine
