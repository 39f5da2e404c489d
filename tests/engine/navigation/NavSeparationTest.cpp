#include "engine/navigation/NavSeparation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

using namespace engine;

namespace {

float Gap(const NavBody& a, const NavBody& b) {
    return glm::length(Vec3(a.position.x - b.position.x, 0, a.position.z - b.position.z)) -
           a.radius - b.radius;
}

NavBody Body(float x, float z, bool keepsApart = true) {
    NavBody b;
    b.position = {x, 0, z};
    b.radius = 0.5f;
    b.keepsApart = keepsApart;
    return b;
}

// Overlapping bodies are pushed apart over a few frames; one that does not keep apart
// stays put and the other steps out of its way; bodies far apart are left alone.
TEST(NavSeparation, PushesOverlapsApart) {
    struct Case {
        const char* name;
        NavBody a, b;
        bool aMoves, bMoves;
    };
    const Case cases[] = {
        {"both keep apart", Body(0, 0), Body(0.6f, 0), true, true},
        {"b does not", Body(0, 0), Body(0.6f, 0, false), true, false},
        {"on one spot", Body(2, 2), Body(2, 2), true, true},
        {"far apart", Body(0, 0), Body(3, 0), false, false},
    };
    NavSeparation separation;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<NavBody> bodies{c.a, c.b};
        for (int frame = 0; frame < 30; ++frame) separation.Resolve(bodies);
        EXPECT_EQ(bodies[0].position != c.a.position, c.aMoves);
        EXPECT_EQ(bodies[1].position != c.b.position, c.bMoves);
        EXPECT_GT(Gap(bodies[0], bodies[1]), -0.05f);
    }
}

float TotalOverlap(const std::vector<NavBody>& bodies) {
    float total = 0.0f;
    for (std::size_t i = 0; i < bodies.size(); ++i)
        for (std::size_t j = i + 1; j < bodies.size(); ++j)
            total += std::max(0.0f, -Gap(bodies[i], bodies[j]));
    return total;
}

// A packed crowd spreads out, and the same crowd gives the same result every time.
TEST(NavSeparation, APackedCrowdSpreadsTheSameWayEveryTime) {
    std::vector<NavBody> first;
    for (int i = 0; i < 200; ++i) {
        const int column = i % 20, row = i / 20;
        NavBody b = Body(static_cast<float>(column) * 0.3f, static_cast<float>(row) * 0.3f,
                         column % 5 != 0 || row % 5 != 0);  // a few stand firm
        b.radius = 0.2f;
        first.push_back(b);
    }
    const float before = TotalOverlap(first);
    std::vector<NavBody> second = first;
    NavSeparation a, b;
    for (int frame = 0; frame < 60; ++frame) {
        a.Resolve(first);
        b.Resolve(second);
    }
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].position, second[i].position);
    EXPECT_LT(TotalOverlap(first), 0.25f * before);
}

// The passes without any shortcut: every body looks at every body in the hashed cells
// around it (in the grid's order), four times, as the separation is meant to work.
void PlainResolve(std::vector<NavBody>& bodies) {
    const std::size_t n = bodies.size();
    if (std::none_of(bodies.begin(), bodies.end(), [](const NavBody& b) { return b.keepsApart; }))
        return;
    float largest = 0.0f;
    for (const NavBody& b : bodies) largest = std::max(largest, b.radius);
    const float size = std::max(2.0f * largest, 1.0e-3f);
    std::vector<int> heads(std::bit_ceil(std::max<std::size_t>(2 * n, 16)), -1), nexts(n, -1);
    const auto cell = [&](long long cx, long long cz) {
        const auto h = static_cast<std::uint64_t>(cx) * 73856093ULL ^
                       static_cast<std::uint64_t>(cz) * 19349663ULL;
        return static_cast<std::size_t>(h & (heads.size() - 1));
    };
    const auto cellOf = [&](float v) { return static_cast<long long>(std::floor(v / size)); };
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t c = cell(cellOf(bodies[i].position.x), cellOf(bodies[i].position.z));
        nexts[i] = heads[c];
        heads[c] = static_cast<int>(i);
    }
    std::vector<std::vector<int>> near(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (!bodies[i].keepsApart) continue;
        std::vector<std::size_t> cells;
        for (long long dz = -1; dz <= 1; ++dz)
            for (long long dx = -1; dx <= 1; ++dx) {
                const std::size_t c =
                    cell(cellOf(bodies[i].position.x) + dx, cellOf(bodies[i].position.z) + dz);
                if (std::find(cells.begin(), cells.end(), c) == cells.end()) cells.push_back(c);
            }
        for (std::size_t c : cells)
            for (int j = heads[c]; j >= 0; j = nexts[static_cast<std::size_t>(j)])
                if (static_cast<std::size_t>(j) != i) near[i].push_back(j);
    }
    std::vector<Vec3> pushes(n);
    for (int pass = 0; pass < 4; ++pass) {
        bool pushed = false;
        for (std::size_t i = 0; i < n; ++i) {
            pushes[i] = Vec3(0.0f);
            if (!bodies[i].keepsApart) continue;
            Vec3 push(0.0f);
            float weight = 0.0f;
            for (int jj : near[i]) {
                const auto j = static_cast<std::size_t>(jj);
                Vec3 away(bodies[i].position.x - bodies[j].position.x, 0.0f,
                          bodies[i].position.z - bodies[j].position.z);
                const float reach = bodies[i].radius + bodies[j].radius;
                const float distSq = away.x * away.x + away.z * away.z;
                if (distSq >= reach * reach) continue;
                const float dist = std::sqrt(distSq);
                float share;
                if (dist < 1.0e-4f) {
                    away = Vec3(bodies[i].heading.z, 0.0f, -bodies[i].heading.x);
                    if (j < i) away = -away;
                    if (glm::length(away) < 1.0e-4f) away = Vec3(j < i ? -1.0f : 1.0f, 0.0f, 0.0f);
                    share = 0.01f / glm::length(away);
                } else {
                    share = (reach - dist) * 0.5f * 0.7f / dist;
                }
                push += away * share;
                weight += 1.0f;
            }
            if (weight > 0.0f) {
                pushes[i] = push / weight;
                pushed = true;
            }
        }
        if (!pushed) return;
        for (std::size_t i = 0; i < n; ++i) bodies[i].position += pushes[i];
    }
}

// The passes skip pairs that cannot have closed their gap and, in small crowds, bodies
// that overlap nobody until a push reaches them; the bodies still end exactly where the
// plain passes put them, for sparse and packed crowds, small and large, with bodies that
// stand firm, bodies on one spot and bodies of several sizes, frame after frame.
TEST(NavSeparation, ShortcutsMoveNobodyDifferently) {
    struct Case {
        int bodies;
        float side;  // of the square they stand in
    };
    const Case cases[] = {{5, 2.0f},  {20, 3.0f},  {40, 12.0f},
                          {60, 4.0f}, {200, 6.0f}, {400, 20.0f}};
    std::mt19937 random(17);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bodies);
        std::uniform_real_distribution<float> where(0.0f, c.side), size(0.15f, 0.6f),
            turn(-1.0f, 1.0f);
        std::vector<NavBody> bodies;
        for (int i = 0; i < c.bodies; ++i) {
            NavBody b = Body(where(random), where(random), i % 7 != 3);
            b.radius = size(random);
            b.heading = glm::normalize(Vec3(turn(random), 0.0f, turn(random)) + Vec3(1e-3f));
            bodies.push_back(b);
        }
        bodies[1].position = bodies[0].position;  // two on one spot
        std::vector<NavBody> plain = bodies;
        NavSeparation separation;
        for (int frame = 0; frame < 20; ++frame) {
            separation.Resolve(bodies);
            PlainResolve(plain);
            for (std::size_t i = 0; i < bodies.size(); ++i)
                ASSERT_EQ(bodies[i].position, plain[i].position)
                    << "frame " << frame << " body " << i;
            // They walk on a little between frames, into each other.
            for (std::size_t i = 0; i < bodies.size(); ++i) {
                const Vec3 step = 0.05f * bodies[i].heading;
                bodies[i].position += step;
                plain[i].position += step;
            }
        }
    }
}

}  // namespace
