#pragma once
// Keeps the name tags of frogs that stand close from covering each other: tags are taken
// in order of precedence (a tag that must stay on its frog first, then the lower on the
// screen, which is the nearer to the camera), and each one that overlaps a tag already
// placed moves up until it clears them all. A tag only ever moves up, so a crowd becomes
// a column of names over it.
#include <vector>

#include "engine/core/Math.h"

namespace game {

class TagStack {
  public:
    struct Box {
        engine::Vec2 min{0.0f};  // bottom-left corner, screen pixels (y up)
        engine::Vec2 size{0.0f};
        bool first = false;  // keeps its place before every other tag
    };
    // Moves boxes up (min.y only) so that no two overlap; `gap` pixels between stacked
    // tags. Boxes of equal precedence keep their list order.
    static void Stack(std::vector<Box>& boxes, float gap);
    static bool Overlap(const Box& a, const Box& b);
};

}  // namespace game
