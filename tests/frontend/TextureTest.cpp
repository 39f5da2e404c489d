// The smaller copies of a picture: an icon's edge must not darken where it meets the
// clear texels around it (their colour is black).
#include <gtest/gtest.h>

#include <vector>

#include "frontend/ui/Texture.h"

namespace frontend {
namespace {

TEST(TextureTest, HalvedWeighsColoursByAlpha) {
    struct Case {
        const char* what;
        std::vector<uint8_t> rgba;  // 2x2
        std::vector<uint8_t> want;  // 1x1
    };
    const Case cases[] = {
        {"one red texel among clear black ones keeps its colour",
         {255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {255, 0, 0, 64}},
        {"half see-through texels weigh half",
         {0, 0, 255, 255, 0, 0, 255, 255, 255, 255, 255, 128, 255, 255, 255, 128},
         {85, 85, 255, 192}},
        {"all clear stays clear", std::vector<uint8_t>(16, 0), {0, 0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(Texture::Halved(c.rgba, 2, 2), c.want) << c.what;
}

TEST(TextureTest, HalvedKeepsOddAndThinPicturesAtLeastOneTexel) {
    // 3x1: the third column falls off (a box filter of pairs), nothing reads past the row.
    const std::vector<uint8_t> row = {10, 10, 10, 255, 30, 30, 30, 255, 200, 200, 200, 255};
    EXPECT_EQ(Texture::Halved(row, 3, 1), (std::vector<uint8_t>{20, 20, 20, 255}));
    const std::vector<uint8_t> one = {1, 2, 3, 4};
    EXPECT_EQ(Texture::Halved(one, 1, 1), one);
}

}  // namespace
}  // namespace frontend
