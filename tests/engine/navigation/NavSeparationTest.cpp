#include "engine/navigation/NavSeparation.h"

#include <gtest/gtest.h>

#include <algorithm>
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

}  // namespace
