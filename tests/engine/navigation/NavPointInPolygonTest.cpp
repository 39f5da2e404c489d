#include "engine/navigation/NavPointInPolygon.h"

#include <gtest/gtest.h>
#include <recastnavigation/DetourCommon.h>

#include <random>
#include <vector>

using namespace engine;

namespace {

// Slides decide by this test whether a step stays on its polygon, so it must answer as
// Detour does everywhere, borders and corners included: points on and just off every
// corner and edge of a few polygons (a level edge, a slanted one, a sliver), and random
// points around them.
TEST(NavPointInPolygon, AnswersAsDetourDoes) {
    const std::vector<std::vector<float>> polygons = {
        {0, 0, 0, 0, 0, 2, 2, 0, 2, 2, 0, 0},                           // square
        {0.3f, 0, 0.1f, -1.7f, 0, 2.9f, 4.1f, 0, 3.3f},                 // triangle
        {-1, 0, -1, -1.5f, 0, 0.5f, 0, 0, 2, 1.5f, 0, 0.5f, 1, 0, -1},  // pentagon
        {0, 0, 0, 1e-3f, 0, 5, 2e-3f, 0, 0},                            // sliver
    };
    std::mt19937 rng(11);
    for (const std::vector<float>& poly : polygons) {
        const int n = static_cast<int>(poly.size() / 3);
        std::vector<float> points;
        for (int i = 0, j = n - 1; i < n; j = i++)
            for (const float t : {0.0f, 0.5f, 1.0f / 3.0f, 1.0f})
                for (const float nudge : {0.0f, 1e-6f, -1e-6f}) {
                    points.push_back(poly[3 * j] + t * (poly[3 * i] - poly[3 * j]) + nudge);
                    points.push_back(0.0f);
                    points.push_back(poly[3 * j + 2] + t * (poly[3 * i + 2] - poly[3 * j + 2]));
                }
        std::uniform_real_distribution<float> around(-2.0f, 5.0f);
        for (int k = 0; k < 2000; ++k) points.insert(points.end(), {around(rng), 0, around(rng)});
        int inside = 0;
        for (std::size_t p = 0; p < points.size(); p += 3) {
            const bool expected = dtPointInPolygon(&points[p], poly.data(), n);
            inside += expected;
            ASSERT_EQ(NavPointInPolygon(&points[p], poly.data(), n), expected)
                << "polygon of " << n << " at " << points[p] << ", " << points[p + 2];
        }
        EXPECT_GT(inside, 0);
    }
}

}  // namespace
